// KorDSO_GetScreenImage: the screen's bitmap handed out as a list of its bytes, the
// header bytes as "%d;" (signed) by the platform's list writer, the pixel bytes as "%u;"
// from a table of their texts.
#include <cstring>
#include <span>

#include "platform/number_list.h"
#include "wrappers/tkdpo2k/byte_list.h"
#include "wrappers/tkdpo2k/capacity.h"
#include "wrappers/tkdpo2k/screen_capture.h"

namespace zn::tk {

namespace {

// At most five characters a byte ("-128;"): a full 800 x 480 screen at three bytes a pixel
// with its 54 header bytes needs this many.
constexpr int64_t kCharsPerByte = 5;
constexpr int32_t kFullScreenText = (kHeaders + 800 * 480 * 3) * kCharsPerByte;

}  // namespace

int Tkdpo2kScope::KorDSO_GetScreenImage(char* image, char* count) {
  if (!Ready()) return StatusNotReady;
  if (!image || !count) return Refuse();
  const Capacity capacity = ReadCapacity(image);
  auto tooSmall = [&](int64_t needed) {
    AnswerSize(image, capacity, needed);
    Answer(count, "20");
    return Store(StatusBufferTooSmall);
  };
  if (capacity.declared < kFullScreenText) {
    WriteLogFormatFixedSource(2, L"BuffIn = %d, BuffNeed = %d.", capacity.declared, kFullScreenText);
    return tooSmall(kFullScreenText);
  }
  image[0] = '\0';
  count[0] = '\0';
  if (int32_t status = CaptureSequence(); status != 0) return status;

  SetSerialBinaryMode(0);
  uint8_t headers[kHeaders];
  if (!ReadExactly(headers, kFileHeader) || !ReadExactly(headers + kFileHeader, kInfoHeader)) {
    SetSerialBinaryMode(1);
    return Refuse();
  }
  const int64_t total = ImageSize(headers) + kHeaders;
  const int64_t pixels = total - kHeaders;
  // A larger screen than the capacity covers: its size in place of any of it, the bitmap
  // read to its end so that nothing of it is left for the next exchange.
  const int64_t needed = std::max<int64_t>(total, kHeaders) * kCharsPerByte;
  if (needed > capacity.declared) {
    if (pixels > 0) ReadPixels(pixels, [](const uint8_t*, size_t) { return true; });
    SetSerialBinaryMode(1);
    return tooSmall(needed);
  }

  SetFileSize(headers, total);
  NumberList headerList(image, static_cast<size_t>(capacity.declared));
  headerList.AddAll(std::span<const signed char>(reinterpret_cast<const signed char*>(headers), kHeaders));
  ByteList pixelList(image, static_cast<size_t>(capacity.declared));
  Transfer transfer = Transfer::Complete;
  int32_t failed = 0;
  if (pixels > 0 && !IsFailure(m_status)) {
    transfer = ReadPixels(pixels, [&](const uint8_t* data, size_t n) { return pixelList.Add(data, n); });
    if (transfer == Transfer::Failed) failed = m_status;
  }
  SetSerialBinaryMode(1);
  Answer(count, std::to_string(static_cast<int32_t>(total)));  // the bitmap's size, whatever was appended
  if (transfer == Transfer::Stalled) return Store(StatusRejected);
  if (failed) return Store(failed);
  return Store(m_status < 0 ? m_status : StatusSuccess);
}

}  // namespace zn::tk
