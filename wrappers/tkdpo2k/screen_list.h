// The screen's bitmap as KorDSO_GetScreenImage hands it out: its bytes as decimal texts
// in the caller's buffer, under the capacity protocol.
#pragma once
#include <cstdint>

#include "wrappers/tkdpo2k/bitmap_reader.h"
#include "wrappers/tkdpo2k/capacity.h"

namespace zn::tk {

// At most five characters a byte ("-128;").
inline constexpr int64_t kCharsPerByte = 5;

struct ScreenList {
  enum class Outcome { ShortHeader, TooSmall, Listed };
  Outcome outcome = Outcome::ShortHeader;
  int64_t total = 0;                      // the bitmap's size: image size and the 54 header bytes
  Transfer transfer = Transfer::Complete;  // of the pixels, when listed
  int32_t failed = 0;                     // the status of a failing pixel read
};

// Both headers from reader (ShortHeader when either came short, nothing written). A list
// that could need more characters than image declares: the bitmap read to its end and
// the needed size into image in place of any of it (TooSmall). Otherwise image holds the
// header bytes as "%d;" with the size field rewritten to the total, then the pixel bytes
// as "%u;", as many as came (Listed).
ScreenList ListScreen(BitmapReader& reader, char* image, const Capacity& capacity);

}  // namespace zn::tk
