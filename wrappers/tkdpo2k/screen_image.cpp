// KorDSO_GetScreenImage: the screen's bitmap handed out as a list of its bytes
// (screen_list.h), for a caller who declares room for a full screen.
#include <string>

#include "wrappers/tkdpo2k/capacity.h"
#include "wrappers/tkdpo2k/screen_capture.h"
#include "wrappers/tkdpo2k/screen_list.h"

namespace zn::tk {

namespace {

// A full 800 x 480 screen at three bytes a pixel with its 54 header bytes needs this many.
constexpr int32_t kFullScreenText = (kHeaders + 800 * 480 * 3) * kCharsPerByte;

}  // namespace

int Tkdpo2kScope::KorDSO_GetScreenImage(char* image, char* count) {
  if (!Ready()) return StatusNotReady;
  if (!image || !count) return Refuse();
  const Capacity capacity = ReadCapacity(image);
  auto tooSmall = [&] {
    Answer(count, "20");
    return Store(StatusBufferTooSmall);
  };
  if (capacity.declared < kFullScreenText) {
    WriteLogFormatFixedSource(2, L"BuffIn = %d, BuffNeed = %d.", capacity.declared, kFullScreenText);
    AnswerSize(image, capacity, kFullScreenText);
    return tooSmall();
  }
  image[0] = '\0';
  count[0] = '\0';
  if (int32_t status = CaptureSequence(); status != 0) return status;

  SetSerialBinaryMode(0);
  BitmapSession session(*this);
  const ScreenList list = ListScreen(session, image, capacity);
  SetSerialBinaryMode(1);
  if (list.outcome == ScreenList::Outcome::ShortHeader) return Refuse();
  if (list.outcome == ScreenList::Outcome::TooSmall) return tooSmall();
  Answer(count, std::to_string(static_cast<int32_t>(list.total)));  // the bitmap's size, whatever was appended
  if (list.transfer == Transfer::Stalled) return Store(StatusRejected);
  if (list.failed) return Store(list.failed);
  return Store(m_status < 0 ? m_status : StatusSuccess);
}

}  // namespace zn::tk
