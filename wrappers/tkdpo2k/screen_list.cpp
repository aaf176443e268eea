// The header bytes as "%d;" (signed) by the platform's list writer, the pixel bytes as
// "%u;" from a table of their texts.
#include "wrappers/tkdpo2k/screen_list.h"

#include <algorithm>
#include <span>

#include "platform/number_list.h"
#include "wrappers/tkdpo2k/byte_list.h"

namespace zn::tk {

ScreenList ListScreen(BitmapReader& reader, char* image, const Capacity& capacity) {
  ScreenList result;
  uint8_t headers[kHeaders];
  if (!reader.ReadExactly(headers, kFileHeader) || !reader.ReadExactly(headers + kFileHeader, kInfoHeader))
    return result;
  result.total = ImageSize(headers) + kHeaders;
  const int64_t pixels = result.total - kHeaders;
  // A larger screen than the capacity covers: its size in place of any of it, the bitmap
  // read to its end so that nothing of it is left for the next exchange.
  const int64_t needed = std::max<int64_t>(result.total, kHeaders) * kCharsPerByte;
  if (needed > capacity.declared) {
    if (pixels > 0) reader.ReadPixels(pixels, [](const uint8_t*, size_t) { return true; });
    AnswerSize(image, capacity, needed);
    result.outcome = ScreenList::Outcome::TooSmall;
    return result;
  }

  result.outcome = ScreenList::Outcome::Listed;
  SetFileSize(headers, result.total);
  image[0] = '\0';
  NumberList headerList(image, static_cast<size_t>(capacity.declared));
  headerList.AddAll(std::span<const signed char>(reinterpret_cast<const signed char*>(headers), kHeaders));
  ByteList pixelList(image, static_cast<size_t>(capacity.declared));
  if (pixels > 0 && reader.Status() >= 0) {
    result.transfer = reader.ReadPixels(pixels, [&](const uint8_t* data, size_t n) { return pixelList.Add(data, n); });
    if (result.transfer == Transfer::Failed) result.failed = reader.Status();
  }
  return result;
}

}  // namespace zn::tk
