// KmLoad: the KM2100 / KM3300 electronic load (kind 2). Session and presets, the KorLoad_
// commands, the load function with the transient family built on it, and the readings,
// with the differences of the model row. The load has no simulation answers.
#pragma once
#include <string>

#include "framework/bases/load_wrapper_base.h"
#include "wrappers/km2100/km_wrapper.h"

namespace zn::km {

// The seven session operations that the library exports as members of its load class
// are overridden there and forward here.
class KmLoad : public KmWrapper<newer::CLoadWrapperBase> {
 public:
  using KmWrapper::KmWrapper;

  // Session and presets.
  int32_t ZnSetDeviceFunction(int function) override;
  int32_t ZnGetProductType(int* type) override;
  int32_t ZnPreConfig() override;
  void SetChannel(const wchar_t* channel) override;
  using KmWrapper::SetChannel;
  int KorLoad_QueryStatus(int lowMask, int highMask, int* out) override;

  // System, input and protection.
  int KorLoad_Cls() override;
  int KorLoad_Rst() override;
  int KorLoad_RemoteMode() override;
  int KorLoad_LocalMode() override;
  int KorLoad_SystemError(char* answer) override;
  int KorLoad_SetChannelNum(const char* channel) override;
  int KorLoad_SetInputState(const char* state) override;
  int KorLoad_GetInputState(char* answer) override;
  int KorLoad_SetInputDelay(const char* edge, const char* delay) override;
  int KorLoad_SetInputSync(const char* state) override;
  int KorLoad_ClearProtection() override;
  int KorLoad_SetFuncMode(const char* mode) override;
  int KorLoad_SetRemoteSense(const char* state) override;

  // Trigger.
  int KorLoad_SetTrigger() override;
  int KorLoad_SetTrigSource(const char* kind, const char* source) override;
  int KorLoad_SetTrigCurrent(const char* unused, const char* value) override;
  int KorLoad_SetTrigVoltage(const char* unused, const char* value) override;
  int KorLoad_SetTrigPower(const char* unused, const char* value) override;
  int KorLoad_SetTrigResistance(const char* unused, const char* value) override;

  // Voltage, current, power and resistance.
  int KorLoad_SetVoltage(const char* limit, const char* value) override;
  int KorLoad_SetVoltRange(const char* range) override;
  int KorLoad_GetVoltRange(const char* argument, char* answer) override;
  int KorLoad_SetVoltOn(const char* value) override;
  int KorLoad_SetVoltLatch(const char* state) override;
  int KorLoad_SetVoltSlewPositive(const char* value) override;
  int KorLoad_SetVoltSlewNegative(const char* value) override;
  int KorLoad_SetCurrent(const char* limit, const char* value) override;
  int KorLoad_SetCurrRange(const char* range) override;
  int KorLoad_GetCurrRange(const char* argument, char* answer) override;
  int KorLoad_SetCurrProtect(const char* value) override;
  int KorLoad_SetCurrProtState(const char* state) override;
  int KorLoad_SetCurrRiseTime(const char* time) override;
  int KorLoad_SetCurrFallTime(const char* time) override;
  int KorLoad_SetPower(const char* limit, const char* value) override;
  int KorLoad_SetPowRange(const char* range) override;
  int KorLoad_SetResistance(const char* mode, const char* value) override;
  int KorLoad_SetResRange(const char* range) override;

  // List (arbitrary waveform) and status words.
  int KorLoad_SetListMode(const char* type) override;
  int KorLoad_SetListEdit(intptr_t text) override;
  int KorLoad_SetListRepeat(const char* count) override;
  int KorLoad_SetListStep(const char* count) override;
  int KorLoad_SetListVolt(const char* step, const char* level) override;
  int KorLoad_SetListWidth(const char* step, const char* width) override;
  int KorLoad_SetListSlope(const char* step, const char* slope) override;
  int KorLoad_SetListTermStatus(const char* state) override;
  int KorLoad_SetListSave(const char* slot) override;
  int KorLoad_SetListRecall(const char* slot) override;
  int KorLoad_GetStatQuesCond(char* answer) override;
  int KorLoad_GetStatOperCond(char* answer) override;

  // The load function and the transient family that starts with it.
  int KorLoad_SetFunction(const char* function) override;
  int KorLoad_GetFunction(char* answer) override;
  int KorLoad_SetTranState(const char* value) override;
  int KorLoad_SetTranMode(const char* value) override;
  int KorLoad_SetTranLevelA(const char* value) override;
  int KorLoad_SetTranLevelB(const char* value) override;
  int KorLoad_SetTranWidthA(const char* value) override;
  int KorLoad_SetTranWidthB(const char* value) override;
  int KorLoad_SetVoltTranMode(const char* mode) override;
  int KorLoad_SetCurrTranMode(const char* mode) override;
  int KorLoad_SetPowTranMode(const char* mode) override;
  int KorLoad_SetResTranMode(const char* mode) override;

  // Readings, none of them cached.
  int KorLoad_MeasureVoltage(const char* name, char* answer) override;
  int KorLoad_MeasureCurrent(const char* name, char* answer) override;
  int KorLoad_MeasurePower(const char* name, char* answer) override;
  int KorLoad_MeasureCapability(const char* unused, char* answer) override;
  int KorPM_Measure(const char* name, char* answer) override;
  int KorDMM_Measure(const char* name, char* answer) override;
  int KorDMM_Fetch(const char* name, char* answer) override;

 private:
  int SetLevel(const char* head, const char* limit, const char* value);
  // "<function>:TRAN:<node> <value>" with the function last known (empty: ":TRAN").
  int SetTransient(const char* node, const char* value);
  int MeasureOne(const char* head, const char* name, const char* const names[4], char* answer);
  int Reading(const char* head, const char* name, bool fetch, char* answer);

  // The SCPI keyword of the load function last set or read back; empty until then.
  std::string m_strLoadFunction;
};

}  // namespace zn::km
