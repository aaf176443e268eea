// The screen's bitmap as the instrument sends it after a hard copy: the header fields the
// capture uses, and the reads that bring its bytes in. Kept apart from the session, so
// that anything can stand for the instrument's side.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace zn::tk {

inline constexpr int kFileHeader = 14;
inline constexpr int kInfoHeader = 40;
inline constexpr int kHeaders = kFileHeader + kInfoHeader;
inline constexpr int kPixelChunk = 32768;

// No screen comes near this many bytes; sizes built on an image size (headers added,
// five characters a byte) stay within 64 bits.
inline constexpr int64_t kLargestImage = int64_t{1} << 60;

// The image size the information header gives (biSizeImage), or width x height x 3 when
// that is 0, kept within kLargestImage either way. May be 0 or negative for a header
// that describes no pixels.
int64_t ImageSize(const uint8_t* headers);
// The file header's size field (bytes 2 to 5), little-endian.
void SetFileSize(uint8_t* headers, int64_t size);

enum class Transfer { Complete, Failed, Stalled, Stopped };

// The bitmap's bytes, one read at a time; the last read's status is kept.
class BitmapReader {
 public:
  // count bytes in one read; false when fewer came.
  bool ReadExactly(uint8_t* buffer, int count);
  // Pixel data in reads of at most 32768 bytes until size bytes came; each read's bytes
  // go to take (false stops). A read that fails, or succeeds with nothing, ends it.
  template <typename Take>
  Transfer ReadPixels(int64_t size, Take&& take);
  int32_t Status() const { return m_status; }

 protected:
  ~BitmapReader() = default;
  // One read of at most ask bytes into buffer, how many came in *got; its status.
  virtual int32_t Read(int ask, uint8_t* buffer, int* got) = 0;

 private:
  int32_t ReadOnce(int ask, uint8_t* buffer, int* got) { return m_status = Read(ask, buffer, got); }
  int32_t m_status = 0;
};

template <typename Take>
Transfer BitmapReader::ReadPixels(int64_t size, Take&& take) {
  uint8_t chunk[kPixelChunk];
  for (int64_t left = size; left > 0;) {
    const int ask = static_cast<int>(std::min<int64_t>(left, kPixelChunk));
    int got = 0;
    if (ReadOnce(ask, chunk, &got) < 0) return Transfer::Failed;
    // A read that succeeds with nothing would be asked again without end.
    if (got <= 0) return Transfer::Stalled;
    const int n = std::min(got, ask);
    if (!take(chunk, static_cast<size_t>(n))) return Transfer::Stopped;
    left -= n;
  }
  return Transfer::Complete;
}

}  // namespace zn::tk
