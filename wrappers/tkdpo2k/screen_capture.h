// What the two screen-capture operations share: the bitmap's header fields and the pixel
// transfer.
#pragma once
#include <algorithm>
#include <cstdint>

#include "framework/shared_library_client.h"
#include "wrappers/tkdpo2k/scope.h"

namespace zn::tk {

inline constexpr int kFileHeader = 14;
inline constexpr int kInfoHeader = 40;
inline constexpr int kHeaders = kFileHeader + kInfoHeader;
inline constexpr int kPixelChunk = 32768;

// The image size the information header gives (biSizeImage), or width x height x 3 when
// that is 0. May be 0 or negative for a header that describes no pixels.
int64_t ImageSize(const uint8_t* headers);
// The file header's size field (bytes 2 to 5), little-endian.
void SetFileSize(uint8_t* headers, int64_t size);

template <typename Take>
Tkdpo2kScope::Transfer Tkdpo2kScope::ReadPixels(int64_t size, Take&& take) {
  uint8_t chunk[kPixelChunk];
  for (int64_t left = size; left > 0;) {
    const int ask = static_cast<int>(std::min<int64_t>(left, kPixelChunk));
    int got = 0;
    if (IsFailure(Store(SharedReadData(m_vi, ask, chunk, &got)))) return Transfer::Failed;
    // A read that succeeds with nothing would be asked again without end.
    if (got <= 0) return Transfer::Stalled;
    const int n = std::min(got, ask);
    if (!take(chunk, static_cast<size_t>(n))) return Transfer::Stopped;
    left -= n;
  }
  return Transfer::Complete;
}

}  // namespace zn::tk
