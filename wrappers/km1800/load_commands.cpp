// The load's commands: input, load function and modes, triggers, levels, lists, status,
// readings and the trace settings.
#include <cstdlib>
#include <string>

#include "platform/format.h"
#include "platform/shell_strings.h"
#include "platform/text.h"
#include "wrappers/km1800/keyword_maps.h"
#include "wrappers/km1800/load.h"

using namespace zn;
using namespace zn::km1800;

namespace {

constexpr ViAttr kInputStateAttr = 1150013;

}  // namespace

int CWrapperKM1800L::KorLoad_SetInputState(const char* state) { ZN_KM1800_READY; return WriteForm("INP %s", state); }
int CWrapperKM1800L::KorLoad_GetInputState(char* answer) { return StateFlag(kInputStateAttr, answer, true); }
int CWrapperKM1800L::KorLoad_SetInputDelay(const char* edge, const char* value) {
  ZN_KM1800_READY;
  return WriteText(FormatA("INP:DEL:%s %s", StrToIntA(edge) != 0 ? "RISE" : "FALL", value));
}
int CWrapperKM1800L::KorLoad_SetInputShort(const char* state) { ZN_KM1800_READY; return WriteForm("INP:SHOR %s", state); }
int CWrapperKM1800L::KorLoad_GetInputReverse(char* answer) { ZN_KM1800_READY; return Get("INP:REV?", false, 100, answer, 99); }
int CWrapperKM1800L::KorLoad_GetInputSdsState(char* answer) { ZN_KM1800_READY; return Get("INP:SDS?\n", false, 50, answer, 9); }
int CWrapperKM1800L::KorLoad_SetInputSdsEnabledState(const char* state) {
  ZN_KM1800_READY;
  return WriteForm("INP:SDS:ENAB %s", state);
}
int CWrapperKM1800L::KorLoad_GetInputSdsEnabledState(char* answer) {
  ZN_KM1800_READY;
  return Get("INP:SDS:ENAB?", false, 100, answer, 99);
}
int CWrapperKM1800L::KorLoad_SetInputSdsSurgeSuppress(const char*) { ZN_KM1800_READY; return WriteText("INP:SDS:SURG:SUPP"); }
int CWrapperKM1800L::KorLoad_GetInputSdsSurgeSuppress(char* answer) {
  ZN_KM1800_READY;
  return Get("INP:SDS:SURG:SUPP?", true, 100, answer, 99);
}
int CWrapperKM1800L::KorLoad_ClearProtection() { ZN_KM1800_READY; return WriteText("PROT:CLE"); }
int CWrapperKM1800L::KorLoad_SetRemoteSense(const char* state) { ZN_KM1800_READY; return WriteForm("SENS:REM %s", state); }

int CWrapperKM1800L::KorLoad_SetFunction(const char* function) {
  ZN_KM1800_READY;
  using ConfigureFn = ViStatus (*)(ViSession, const char*, const char*);
  auto configure = DriverFunction<ConfigureFn>("KM1800PI_ConfigureLoadFunction");
  if (!configure) return StatusNotReady;
  const char* mapped = FindAlias(kLoadFunctions, function);
  m_status = configure(m_vi, m_szChannel, mapped ? mapped : (function ? function : ""));
  return m_status;
}

int CWrapperKM1800L::KorLoad_GetFunction(char* answer) {
  ZN_KM1800_READY;
  char reply[kReplySize];
  const int status = Read("FUNC?\n", false, 50, reply);
  // Copied whatever the read gave: a failed read leaves an empty reply.
  const char* code = FindAlias(kLoadFunctionCodes, TrimmedWhiteSpace(reply).c_str());
  Answer(answer, code ? code : reply, 49);
  return status;
}

int CWrapperKM1800L::KorLoad_SetFuncMode(const char* mode) {
  ZN_KM1800_READY;
  using ModeFn = ViStatus (*)(ViSession, const char*, ViInt32);
  auto configure = DriverFunction<ModeFn>("KM1800PI_ConfigureLoadFuncMode");
  if (!configure) return StatusNotReady;
  const char* code = FindAlias(kLoadFuncModes, mode);
  m_status = configure(m_vi, m_szChannel, code ? std::atoi(code) : 0);
  return m_status;
}

int CWrapperKM1800L::KorLoad_SetTrigger() { return TriggerAndTellPeers(); }
int CWrapperKM1800L::KorLoad_SetTrigSource(const char* kind, const char* source) {
  return SetTriggerSource(kind, source);
}

int CWrapperKM1800L::KorLoad_SetVoltage(const char* limit, const char* value) { return SetLevel(limit, value, false); }
int CWrapperKM1800L::KorLoad_SetVoltRange(const char* range) { ZN_KM1800_READY; return WriteForm("VOLT:RANG %s", range); }
int CWrapperKM1800L::KorLoad_SetVoltRangeAuto(const char*) { ZN_KM1800_READY; return StatusNotSupported; }
int CWrapperKM1800L::KorLoad_SetVoltOn(const char* value) { ZN_KM1800_READY; return WriteForm("VOLT:ON %s", value); }
int CWrapperKM1800L::KorLoad_SetVoltLatch(const char* state) { ZN_KM1800_READY; return WriteForm("VOLT:LATC %s", state); }
int CWrapperKM1800L::KorLoad_SetVoltSlewPositive(const char* value) { ZN_KM1800_READY; return WriteForm("VOLT:SLEW:POS %s", value); }
int CWrapperKM1800L::KorLoad_SetVoltSlewNegative(const char* value) { ZN_KM1800_READY; return WriteForm("VOLT:SLEW:NEG %s", value); }
int CWrapperKM1800L::KorLoad_SetCurrent(const char* limit, const char* value) { return SetLevel(limit, value, true); }
int CWrapperKM1800L::KorLoad_SetCurrRange(const char* range) { ZN_KM1800_READY; return WriteForm("CURR:RANG %s", range); }
int CWrapperKM1800L::KorLoad_SetCurrProtect(const char* value) { ZN_KM1800_READY; return WriteForm("CURR:PROT %s", value); }
int CWrapperKM1800L::KorLoad_SetCurrProtState(const char* state) {
  ZN_KM1800_READY;
  return WriteUnselected(FormatA("CURR:PROT:STAT %s", state));
}
int CWrapperKM1800L::KorLoad_SetCurrSlewState(const char*) { ZN_KM1800_READY; return StatusNotSupported; }
int CWrapperKM1800L::KorLoad_SetCurrSlewPositive(const char* value) { ZN_KM1800_READY; return WriteForm("CURR:SLEW:POS %s\n", value); }
int CWrapperKM1800L::KorLoad_SetCurrSlewNegative(const char* value) { ZN_KM1800_READY; return WriteForm("CURR:SLEW:NEG %s\n", value); }
int CWrapperKM1800L::KorLoad_SetCurrSlew(const char* value) { ZN_KM1800_READY; return WriteForm("CURR:SLEW %s\n", value); }
int CWrapperKM1800L::KorLoad_SetPower(const char*, const char* value) { ZN_KM1800_READY; return WriteForm("POW %s", value); }
int CWrapperKM1800L::KorLoad_SetPowRange(const char* range) { ZN_KM1800_READY; return WriteForm("POW:RANG %s", range); }
int CWrapperKM1800L::KorLoad_SetResistance(const char*, const char* value) { ZN_KM1800_READY; return WriteForm("RES %s", value); }
int CWrapperKM1800L::KorLoad_SetResRange(const char* range) { ZN_KM1800_READY; return WriteForm("RES:RANG %s", range); }

int CWrapperKM1800L::KorLoad_SetListState(const char* state) { ZN_KM1800_READY; return WriteForm("LIST:STAT %s", state); }
int CWrapperKM1800L::KorLoad_GetListState(char* answer) { return GetByRule("LIST:STAT?", answer); }
int CWrapperKM1800L::KorLoad_SetListMode(const char* mode) { return SetListFunction(mode); }
int CWrapperKM1800L::KorLoad_SetListRepeat(const char* count) { ZN_KM1800_READY; return WriteForm("LIST:REP %s", count); }
int CWrapperKM1800L::KorLoad_SetListRange(const char* limit, const char* value) { return SetListLimit(limit, value); }
int CWrapperKM1800L::KorLoad_SetListStep(const char* count) { ZN_KM1800_READY; return WriteForm("LIST:STEP:COUN %s", count); }
int CWrapperKM1800L::KorLoad_SetListVolt(const char* step, const char* value) { return SetListPoint("LIST:VOLT", step, value); }
int CWrapperKM1800L::KorLoad_SetListCurr(const char* step, const char* value) { return SetListPoint("LIST:CURR", step, value); }
int CWrapperKM1800L::KorLoad_SetListPow(const char* step, const char* value) { return SetListPoint("LIST:POW", step, value); }
int CWrapperKM1800L::KorLoad_SetListRes(const char* step, const char* value) { return SetListPoint("LIST:RES", step, value); }
int CWrapperKM1800L::KorLoad_SetListWidth(const char* step, const char* value) { return SetListPoint("LIST:WIDT", step, value); }
int CWrapperKM1800L::KorLoad_SetListSlope(const char* step, const char* value) { return SetListPoint("LIST:SLEW", step, value); }
int CWrapperKM1800L::KorLoad_SetListTermStatus(const char* state) { ZN_KM1800_READY; return WriteForm("LIST:TERM %s", state); }
int CWrapperKM1800L::KorLoad_SetListTermOutput(const char* state) { ZN_KM1800_READY; return WriteForm("LIST:TOUT %s", state); }
int CWrapperKM1800L::KorLoad_SetListSave(const char* slot) { ZN_KM1800_READY; return WriteForm("LIST:SAVE %s", slot); }
int CWrapperKM1800L::KorLoad_SetListRecall(const char* slot) { ZN_KM1800_READY; return WriteForm("LIST:REC %s", slot); }

int CWrapperKM1800L::KorLoad_GetStatQuesCond(char* answer) {
  return ConditionRegister("KM1800PI_QueryStatusQuestionableCondition", answer);
}
int CWrapperKM1800L::KorLoad_GetStatOperCond(char* answer) {
  return ConditionRegister("KM1800PI_QueryStationOperCOND", answer);
}
int CWrapperKM1800L::KorLoad_GetStatQuesCondEx(char* answer) { return m_status = KorLoad_GetStatQuesCond(answer); }
int CWrapperKM1800L::KorLoad_GetStatOperCondEx(char* answer) { return m_status = KorLoad_GetStatOperCond(answer); }
int CWrapperKM1800L::KorLoad_QueryStatus(int operationMask, int questionableMask, int* out) {
  return StatusWord(operationMask, questionableMask, out);
}
int CWrapperKM1800L::KorLoad_MeasureVoltage(const char*, char* answer) { return DriverReading(1, answer); }
int CWrapperKM1800L::KorLoad_MeasureCurrent(const char*, char* answer) { return DriverReading(0, answer); }
int CWrapperKM1800L::KorLoad_MeasurePower(const char*, char* answer) { return DriverReading(2, answer); }
int CWrapperKM1800L::KorLoad_MeasureCapability(const char*, char* answer) { return DriverReading(4, answer); }
int CWrapperKM1800L::KorLoad_MeasureTime(const char*, char*) { return StatusNotReady; }
int CWrapperKM1800L::KorDMM_Measure(const char* name, char* answer) { return TakeReading(name, answer, false); }
int CWrapperKM1800L::KorDMM_Fetch(const char* name, char* answer) { return TakeReading(name, answer, true); }
int CWrapperKM1800L::KorDMM_ClearCapacity() { return StatusNotReady; }
int CWrapperKM1800L::KorDMM_GetChargeCapacity(char*) { return StatusNotReady; }
int CWrapperKM1800L::KorDMM_GetDischargeCapacity(char*) { return StatusNotReady; }

int CWrapperKM1800L::KorDMM_ClearTrace() { ZN_KM1800_READY; return WriteText("TRAC:CLE"); }
int CWrapperKM1800L::KorDMM_ClearTraceData() { ZN_KM1800_READY; return WriteText("TRAC:CLE"); }
int CWrapperKM1800L::KorDMM_ClearTraceAuto(const char* state) { ZN_KM1800_READY; return WriteForm("TRAC:CLE:AUTO %s", state); }
int CWrapperKM1800L::KorDMM_SetTraceFilter(const char*) { return AcceptWhenReady(); }
int CWrapperKM1800L::KorDMM_SetTraceFeedControl(const char* control) { return SetFeedControl(control); }
int CWrapperKM1800L::KorDMM_SetTraceFeedSelected(const char* feed) { ZN_KM1800_READY; return WriteForm("TRAC:FEED:SEL %s", feed); }
int CWrapperKM1800L::KorDMM_SetTraceDelay(const char* delay) { ZN_KM1800_READY; return WriteForm("TRAC:DEL %s", delay); }
int CWrapperKM1800L::KorDMM_SetTraceTimer(const char* timer) { ZN_KM1800_READY; return WriteForm("TRAC:TIM %s", timer); }
int CWrapperKM1800L::KorDMM_SetTracePoints(const char* points) { ZN_KM1800_READY; return WriteForm("TRAC:POIN %s", points); }
int CWrapperKM1800L::KorDMM_GetTracePoints(const char*, char* answer) {
  ZN_KM1800_READY;
  return TracePointsAnswer("TRAC:POIN?\n", answer);
}
int CWrapperKM1800L::KorDMM_GetTraceActualPoints(char* answer) {
  ZN_KM1800_READY;
  return TracePointsAnswer("TRAC:POIN:ACT?\n", answer);
}
int CWrapperKM1800L::KorDMM_GetTraceData(TraceBuffers* buffers) { return HandOutTraceText(buffers); }
