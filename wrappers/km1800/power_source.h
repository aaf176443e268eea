// CWrapperKM1800: the KM1800 power source (kind 1). Session, channel and device function;
// settings, lists, triggers and trace settings; readings and the trace text.
#pragma once
#include "framework/bases/power_wrapper_base.h"
#include "wrappers/km1800/km1800_settings.h"

class CWrapperKM1800 : public zn::km1800::Km1800Settings<zn::newer::CPowerWrapperBase> {
 public:
  CWrapperKM1800(const wchar_t* type, const wchar_t* driver);

  // Session, channel and device function.
  int ZnSetAttribute(int id, void* value) override;
  int ZnGetDeviceFunction() override;
  int32_t ZnPreConfig() override;
  int32_t ZnSwitchChannel(const char* channel, intptr_t value) override;
  int KorPow_SetChannelNum(const char* channel) override;

  // System, identity and factory data.
  int KorPow_Cls() override;
  int KorPow_Rst() override;
  int KorPow_RemoteMode() override;
  int KorPow_LocalMode() override;
  int KorPow_SystemError(char* answer) override;
  int KorPow_GetFactSn(char* answer) override;
  int KorPow_GetFactMac(char* answer) override;
  int KorPow_GetChanFactSn(char* answer) override;

  // Parallel operation and output.
  int KorPow_SetParallelRole(const char* role) override;
  int KorPow_GetParallelRole(char* answer) override;
  int KorPow_SetOutputState(const char* state) override;
  int KorPow_GetOutputState(char* answer) override;
  int KorPow_SetOutputDelay(const char* kind, const char* delay) override;
  int KorPow_SetOutputProtectionWatchdog(const char* state, const char* delay) override;
  int KorPow_GetOutputReverse(char* answer) override;
  int KorPow_GetOutputSdsState(char* answer) override;
  int KorPow_SetOutputSdsEnabledState(const char* state) override;
  int KorPow_GetOutputSdsEnabledState(char* answer) override;
  int KorPow_SetOutputSdsSurgeSuppress(const char* unused) override;
  int KorPow_GetOutputSdsSurgeSuppress(char* answer) override;
  int ClearProtection() override;

  // Source function and triggers.
  int KorPow_SetPriorityObject(const char* object) override;
  int KorPow_SetPriorityLevel(const char* object, const char* unused) override;
  int KorPow_SetRemoteSense(const char* state) override;
  int KorPow_SetFuncMode(const char* mode) override;
  int KorPow_SetTrigger() override;
  int KorPow_SetTrigSource(const char* kind, const char* source) override;
  int KorPow_SetTrigCurrent(const char* unused, const char* value) override;
  int KorPow_SetTrigVoltage(const char* unused, const char* value) override;
  int KorPow_SetTrigPower(const char* unused, const char* value) override;
  int KorPow_SetTrigResistance(const char* unused, const char* value) override;

  // Voltage, current, power and resistance.
  int KorPow_SetVoltage(const char* limit, const char* value) override;
  int KorPow_GetVoltage(const char* limit, char* answer) override;
  int KorPow_SetVoltRange(const char* range) override;
  int KorPow_GetVoltRange(const char* unused, char* answer) override;
  int KorPow_SetVoltProtect(const char* value) override;
  int KorPow_SetVoltProtState(const char* state) override;
  int KorPow_SetVoltSlewPositive(const char* value) override;
  int KorPow_SetVoltSlewNegative(const char* value) override;
  int KorPow_SetCurrent(const char* limit, const char* value) override;
  int KorPow_SetCurrRange(const char* range) override;
  int KorPow_GetCurrRange(const char* unused, char* answer) override;
  int KorPow_SetCurrSlewPositive(const char* value) override;
  int KorPow_SetCurrSlewNegative(const char* value) override;
  int KorPow_SetPower(const char* limit, const char* value) override;
  int KorPow_SetPowRange(const char* range) override;
  int KorPow_SetResistance(const char* kind, const char* value) override;

  // Lists.
  int KorPow_SetListStart(intptr_t unused) override;
  int KorPow_SetListEdit(intptr_t unused) override;
  int KorPow_SetListEnd(intptr_t unused) override;
  int KorPow_SetListState(const char* state) override;
  int KorPow_GetListState(char* answer) override;
  int KorPow_SetListMode(const char* mode) override;
  int KorPow_SetListRepeat(const char* count) override;
  int KorPow_SetListStep(const char* count) override;
  int KorPow_SetListRange(const char* limit, const char* value) override;
  int KorPow_SetListVolt(const char* step, const char* value) override;
  int KorPow_SetListCurr(const char* step, const char* value) override;
  int KorPow_SetListPow(const char* step, const char* value) override;
  int KorPow_SetListWidth(const char* step, const char* value) override;
  int KorPow_SetListSlope(const char* step, const char* value) override;
  int KorPow_SetListTermStatus(const char* state) override;
  int KorPow_SetListTermOutput(const char* state) override;
  int KorPow_SetListSave(const char* slot) override;
  int KorPow_SetListRecall(const char* slot) override;
  int KorPow_SetListPause(const char* state) override;

  // Readings and status.
  int KorPow_GetStatQuesCond(char* answer) override;
  int KorPow_GetStatOperCond(char* answer) override;
  int KorPow_QueryStatus(int operationMask, int questionableMask, int* out) override;
  int KorPow_GetProtTriggered(intptr_t unused) override;
  int KorPow_MeasureVoltage(const char* unused, char* answer) override;
  int KorPow_MeasureCurrent(const char* unused, char* answer) override;
  int KorPow_MeasurePower(const char* unused, char* answer) override;
  int KorPow_MeasureTemperature(const char* unused, char* answer) override;
  int KorDMM_Measure(const char* name, char* answer) override;
  int KorDMM_Fetch(const char* name, char* answer) override;
  int KorDMM_ClearCapacity() override;
  int KorDMM_GetChargeCapacity(char* answer) override;
  int KorDMM_GetDischargeCapacity(char* answer) override;

  // Trace settings and the trace text (the kind-1 KorDMM_ operations).
  int KorDMM_ClearTrace() override;
  int KorDMM_ClearTraceData() override;
  int KorDMM_ClearTraceAuto(const char* state) override;
  int KorDMM_SetTraceFeedControl(const char* control) override;
  int KorDMM_SetTraceFeedSelected(const char* feed) override;
  int KorDMM_SetTraceDelay(const char* delay) override;
  int KorDMM_SetTraceTimer(const char* timer) override;
  int KorDMM_SetTracePoints(const char* points) override;
  int KorDMM_GetTracePoints(const char* unused, char* answer) override;
  int KorDMM_GetTraceActualPoints(char* answer) override;
  int KorDMM_GetTraceData(TraceBuffers* buffers) override;

 protected:
  int FetchMarginMs() const override { return 15; }
};
