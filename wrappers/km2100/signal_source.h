// KmSignalSource: the KM2100 / KM3300 arbitrary-waveform source (kind 8). "TRIG:ARB"
// and "ARB:" commands; the general waveform settings keep the interface's 500.
#pragma once
#include "framework/bases/sig_wrapper_base.h"
#include "wrappers/km2100/km_wrapper.h"

namespace zn::km {

class KmSignalSource : public KmWrapper<newer::CSigWrapperBase> {
 public:
  using KmWrapper::KmWrapper;

  // Session: the shared bodies, and a preset that has nothing to do.
  int32_t ZnPreConfig() override;

  int KorSig_RemoteMode() override;
  int KorSig_SystemError(char* answer) override;

  int KorSig_Trigger() override;
  int KorSig_SetTriggerSource(const char* source) override;
  int KorSig_GetArbState(char* answer) override;
  int KorSig_SetArbFunction(const char* function) override;
  int KorSig_SetArbType(const char* type) override;
  int KorSig_SetArbZoomCofficient(const char* coefficient) override;
  int KorSig_SetArbTermStatus(const char* state) override;
  int KorSig_SetArbRepeat(const char* count) override;
  int KorSig_SetArbSave(const char* memory) override;
  int KorSig_SetArbRecall(const char* memory) override;
  int KorSig_BeginSendingArbFile(intptr_t unused, const char* name) override;
  int KorSig_WaitForArbFileSending(intptr_t unused1, intptr_t unused2) override;
  int KorSig_BeginRestoringArbFile() override;

  // The class's own slot after the interface's; nothing calls it.
  virtual int Reserved(int value);
};

}  // namespace zn::km
