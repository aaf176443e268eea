// The capture sequence and the bitmap's headers.
#include "wrappers/tkdpo2k/screen_capture.h"

namespace zn::tk {

namespace {

uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

int64_t ImageSize(const uint8_t* headers) {
  const uint8_t* info = headers + kFileHeader;
  if (const uint32_t sizeImage = Le32(info + 20)) return sizeImage;
  const auto width = static_cast<int32_t>(Le32(info + 4));
  const auto height = static_cast<int32_t>(Le32(info + 8));
  return static_cast<int64_t>(width) * height * 3;
}

void SetFileSize(uint8_t* headers, int64_t size) {
  const auto value = static_cast<uint32_t>(size);
  for (int i = 0; i < 4; ++i) headers[2 + i] = static_cast<uint8_t>(value >> (8 * i));
}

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

bool Tkdpo2kScope::ReadExactly(uint8_t* buffer, int count) {
  int got = 0;
  Store(SharedReadData(m_vi, count, buffer, &got));
  return got >= count;
}

}  // namespace zn::tk
