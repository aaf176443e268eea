// The digital I/O unit's channel selection and PWM commands. State and frequency go to
// the channel that the last accepted "IO:SELECT" chose (the root's channel number).
#include "wrappers/km2100/km_text.h"
#include "wrappers/km2100/digital_io.h"

namespace zn::km {


int KmDigitalIo::KorIO_SelectChannel(int channel) {
  ZN_READY_OR_REFUSE;
  const int32_t status = Write("IO:SELECT %d", channel);
  // The current channel follows only a selection the instrument took.
  if (status >= 0) newer::CDriverWrapperBase::SetChannel(channel);
  return status;
}

int KmDigitalIo::KorIO_SetPwmState(int state) {
  ZN_READY_OR_REFUSE;
  return Write("IO:PWM %d,%d", m_nChannel, state);
}

int KmDigitalIo::KorIO_SetPwmHighTime(int channel, const char* time) {
  if (!Model().ioPwmHighTime) return Unchanged();
  ZN_READY_OR_REFUSE;
  return Write("IO:PWM:HIGH:TIME %d,%s", channel, time);
}

int KmDigitalIo::KorIO_SetPwmFreq(const char* frequency) {
  ZN_READY_OR_REFUSE;
  return Write("IO:PWM:FREQ %d,%s", m_nChannel, frequency);
}

int KmDigitalIo::KorIO_SetPwmDuty(int channel, float duty) {
  ZN_READY_OR_REFUSE;
  return Write("IO:PWM:DUTY %d,%f", channel, static_cast<double>(duty));
}

}  // namespace zn::km
