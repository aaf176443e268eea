// KmDigitalIo: the KM2100 / KM3300 digital I/O unit (kind 3). "IO:" commands for the
// lines, their pulse and PWM functions and the slave units, with the model row's
// differences (level words, level and slave read-back, trigger settings, PWM high time).
#pragma once
#include "framework/bases/io_wrapper_base.h"
#include "wrappers/km2100/km_wrapper.h"

namespace zn::km {

class KmDigitalIo : public KmWrapper<newer::CIoWrapperBase> {
 public:
  using KmWrapper::KmWrapper;

  // Session: the shared bodies, and a preset that has nothing to do.
  int32_t ZnPreConfig() override;

  int KorIO_RemoteMode() override;
  int KorIO_SystemError(char* answer) override;

  // Lines: level, type, direction, inversion, pulse, trigger.
  int KorIO_WriteSignalOutput(int channel, int level) override;
  int KorIO_ReadSignalOutput(int channel, int* level) override;
  int KorIO_ReadSignalInput(int channel, int* level) override;
  int KorIO_GetSlaveCount(int* count) override;
  int KorIO_GetSlaveSignalInput(int slave, int channel, char* answer) override;
  int KorIO_SelectChannel(int channel) override;
  int KorIO_SetIoType(int channel, const char* type) override;
  int KorIO_GetIoType(int channel, char* answer) override;
  int KorIO_SetIoDirction(int channel, const char* direction) override;
  int KorIO_GetIoDirction(int channel, char* answer) override;
  int KorIO_SetReverseState(int channel, int state) override;
  int KorIO_GetReverseState(int channel, int* state) override;
  int KorIO_SetPulseWidth(int channel, const char* width) override;
  int KorIO_SetTrigType(int channel, const char* type) override;
  int KorIO_SetTrigSource(int channel, const char* source) override;

  // PWM: state and frequency address the channel KorIO_SelectChannel chose.
  int KorIO_SetPwmState(int state) override;
  int KorIO_SetPwmHighTime(int channel, const char* time) override;
  int KorIO_SetPwmFreq(const char* frequency) override;
  int KorIO_SetPwmDuty(int channel, float duty) override;

  // The class's own slot after the interface's; nothing calls it.
  virtual int Reserved(int value);

 private:
  // An operation that sends nothing: the last status as the previous operation left it.
  int Unchanged() const;
  // A text query with the 100-character reply of the I/O commands.
  int32_t QueryShort(const std::string& query, char (&reply)[kReplySize]);
  // A level read back: "HIGH" 1, "LOW" 0 (any case), otherwise the reply's number.
  static int LevelOf(const char* reply);
};

}  // namespace zn::km
