// The capture sequence: the instrument set up for a bitmap hard copy and the copy started.
#include "wrappers/tkdpo2k/screen_capture.h"

namespace zn::tk {

int32_t Tkdpo2kScope::CaptureSequence() {
  struct Step {
    bool query;
    const char* text;
  };
  static constexpr Step kSteps[] = {
      {false, "HEAD OFF\n"},
      {true, "SAVe:IMAGe:FILEFormat?\n"},
      {true, "HARDCopy:LAYout?\n"},
      {false, "SAV:IMAG:FILEF BMP\n"},
      {false, "HARDC:LAY PORTRait\n"},
      {false, "HARDC START\n"},
  };
  for (const Step& step : kSteps) {
    int32_t status;
    if (step.query) {
      // The replies are read and left: the instrument stays in bitmap format and portrait
      // layout. No reply-length variable goes with them.
      char reply[kSharedReplyRoom] = {};
      status = Store(SharedRead(m_vi, step.text, 0, reply, nullptr));
    } else {
      status = Store(SharedWrite(m_vi, step.text, 0));
    }
    if (status != 0) return status;
  }
  return StatusSuccess;
}

}  // namespace zn::tk
