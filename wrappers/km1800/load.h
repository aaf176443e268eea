// CWrapperKM1800L: the KM1800 electronic load (kind 2). It shares its session, channel
// selection, readings, trace text and most setting bodies with the power source; the
// load function, its modes, remote mode and the input are its own.
#pragma once
#include "framework/bases/load_wrapper_base.h"
#include "wrappers/km1800/km1800_settings.h"

class CWrapperKM1800L : public zn::km1800::Km1800Settings<zn::newer::CLoadWrapperBase> {
 public:
  CWrapperKM1800L(const wchar_t* type, const wchar_t* driver);

  // Session, identity and channel.
  int ZnGetDeviceFunction() override;
  int32_t ZnPreConfig() override;
  int KorLoad_Cls() override;
  int KorLoad_Rst() override;
  int KorLoad_RemoteMode() override;
  int KorLoad_LocalMode() override;
  int KorLoad_SystemError(char* answer) override;
  int KorLoad_GetFactSn(char* answer) override;
  int KorLoad_GetFactMac(char* answer) override;
  int KorLoad_GetChanFactSn(char* answer) override;
  int KorLoad_GetChanId(char* id, char* name) override;
  int KorLoad_SetChannelNum(const char* channel) override;
  int KorLoad_SetParallelRole(const char* role) override;
  int KorLoad_GetParallelRole(char* answer) override;

  // Input.
  int KorLoad_SetInputState(const char* state) override;
  int KorLoad_GetInputState(char* answer) override;
  int KorLoad_SetInputDelay(const char* edge, const char* value) override;
  int KorLoad_SetInputShort(const char* state) override;
  int KorLoad_GetInputReverse(char* answer) override;
  int KorLoad_GetInputSdsState(char* answer) override;
  int KorLoad_SetInputSdsEnabledState(const char* state) override;
  int KorLoad_GetInputSdsEnabledState(char* answer) override;
  int KorLoad_SetInputSdsSurgeSuppress(const char* unused) override;
  int KorLoad_GetInputSdsSurgeSuppress(char* answer) override;
  int KorLoad_ClearProtection() override;
  int KorLoad_SetRemoteSense(const char* state) override;

  // Load function, triggers and levels.
  int KorLoad_SetFunction(const char* function) override;
  int KorLoad_GetFunction(char* answer) override;
  int KorLoad_SetFuncMode(const char* mode) override;
  int KorLoad_SetTrigger() override;
  int KorLoad_SetTrigSource(const char* kind, const char* source) override;
  int KorLoad_SetVoltage(const char* limit, const char* value) override;
  int KorLoad_SetVoltRange(const char* range) override;
  int KorLoad_SetVoltRangeAuto(const char* state) override;
  int KorLoad_SetVoltOn(const char* value) override;
  int KorLoad_SetVoltLatch(const char* state) override;
  int KorLoad_SetVoltSlewPositive(const char* value) override;
  int KorLoad_SetVoltSlewNegative(const char* value) override;
  int KorLoad_SetCurrent(const char* limit, const char* value) override;
  int KorLoad_SetCurrRange(const char* range) override;
  int KorLoad_SetCurrProtect(const char* value) override;
  int KorLoad_SetCurrProtState(const char* state) override;
  int KorLoad_SetCurrSlewState(const char* state) override;
  int KorLoad_SetCurrSlewPositive(const char* value) override;
  int KorLoad_SetCurrSlewNegative(const char* value) override;
  int KorLoad_SetCurrSlew(const char* value) override;
  int KorLoad_SetPower(const char* unused, const char* value) override;
  int KorLoad_SetPowRange(const char* range) override;
  int KorLoad_SetResistance(const char* unused, const char* value) override;
  int KorLoad_SetResRange(const char* range) override;

  // Lists.
  int KorLoad_SetListState(const char* state) override;
  int KorLoad_GetListState(char* answer) override;
  int KorLoad_SetListMode(const char* mode) override;
  int KorLoad_SetListRepeat(const char* count) override;
  int KorLoad_SetListRange(const char* limit, const char* value) override;
  int KorLoad_SetListStep(const char* count) override;
  int KorLoad_SetListVolt(const char* step, const char* value) override;
  int KorLoad_SetListCurr(const char* step, const char* value) override;
  int KorLoad_SetListPow(const char* step, const char* value) override;
  int KorLoad_SetListRes(const char* step, const char* value) override;
  int KorLoad_SetListWidth(const char* step, const char* value) override;
  int KorLoad_SetListSlope(const char* step, const char* value) override;
  int KorLoad_SetListTermStatus(const char* state) override;
  int KorLoad_SetListTermOutput(const char* state) override;
  int KorLoad_SetListSave(const char* slot) override;
  int KorLoad_SetListRecall(const char* slot) override;

  // Status and readings.
  int KorLoad_GetStatQuesCond(char* answer) override;
  int KorLoad_GetStatOperCond(char* answer) override;
  int KorLoad_GetStatQuesCondEx(char* answer) override;
  int KorLoad_GetStatOperCondEx(char* answer) override;
  int KorLoad_QueryStatus(int operationMask, int questionableMask, int* out) override;
  int KorLoad_MeasureVoltage(const char* unused, char* answer) override;
  int KorLoad_MeasureCurrent(const char* unused, char* answer) override;
  int KorLoad_MeasurePower(const char* unused, char* answer) override;
  int KorLoad_MeasureCapability(const char* unused, char* answer) override;
  int KorLoad_MeasureTime(const char* a, char* b) override;
  int KorDMM_Measure(const char* name, char* answer) override;
  int KorDMM_Fetch(const char* name, char* answer) override;
  int KorDMM_ClearCapacity() override;
  int KorDMM_GetChargeCapacity(char* answer) override;
  int KorDMM_GetDischargeCapacity(char* answer) override;

  // Trace settings and the trace text (the kind-2 KorDMM_ operations).
  int KorDMM_ClearTrace() override;
  int KorDMM_ClearTraceData() override;
  int KorDMM_ClearTraceAuto(const char* state) override;
  int KorDMM_SetTraceFilter(const char* unused) override;
  int KorDMM_SetTraceFeedControl(const char* control) override;
  int KorDMM_SetTraceFeedSelected(const char* feed) override;
  int KorDMM_SetTraceDelay(const char* delay) override;
  int KorDMM_SetTraceTimer(const char* timer) override;
  int KorDMM_SetTracePoints(const char* points) override;
  int KorDMM_GetTracePoints(const char* unused, char* answer) override;
  int KorDMM_GetTraceActualPoints(char* answer) override;
  int KorDMM_GetTraceData(TraceBuffers* buffers) override;

 protected:
  // The load compares with the fetch expiry itself.
  int FetchMarginMs() const override { return 0; }
};
