// The power source's settings: output, source function, triggers, levels and limits,
// lists and the trace settings. Each row sends its command after the channel selection
// unless it says otherwise.
#include "platform/format.h"
#include "platform/shell_strings.h"
#include "wrappers/km1800/keyword_maps.h"
#include "wrappers/km1800/power_source.h"

using namespace zn;
using namespace zn::km1800;

int CWrapperKM1800::KorPow_SetParallelRole(const char* role) { ZN_KM1800_READY; return WriteForm("PAR:ROLE %s", role); }
int CWrapperKM1800::KorPow_GetParallelRole(char* answer) { ZN_KM1800_READY; return Get("PAR:ROLE?\n", false, 50, answer, 19); }

int CWrapperKM1800::KorPow_SetOutputState(const char* state) { ZN_KM1800_READY; return WriteForm("OUTP %s", state); }
int CWrapperKM1800::KorPow_GetOutputState(char* answer) { return StateFlag(1150012, answer, false); }

int CWrapperKM1800::KorPow_SetOutputDelay(const char* kind, const char* delay) {
  ZN_KM1800_READY;
  return WriteText(FormatA("OUTP:DEL:%s %s", StrToIntA(kind) != 0 ? "RISE" : "FALL", delay));
}

int CWrapperKM1800::KorPow_SetOutputProtectionWatchdog(const char* state, const char* delay) {
  ZN_KM1800_READY;
  SelectOwnChannel();  // one selection for both commands
  WriteUnselected(FormatA("OUTP:PROT:WDOG %s", state));
  return WriteUnselected(FormatA("OUTP:PROT:WDOG:DEL %s", delay));
}

int CWrapperKM1800::KorPow_GetOutputReverse(char* answer) { ZN_KM1800_READY; return Get("OUTPut:Reverse?\n", false, 50, answer, 9); }
int CWrapperKM1800::KorPow_GetOutputSdsState(char* answer) { ZN_KM1800_READY; return Get("OUTP:SDS?\n", false, 50, answer, 9); }
int CWrapperKM1800::KorPow_SetOutputSdsEnabledState(const char* state) { ZN_KM1800_READY; return WriteForm("OUTP:SDS:ENAB %s", state); }
int CWrapperKM1800::KorPow_GetOutputSdsEnabledState(char* answer) {
  ZN_KM1800_READY;
  return Get("OUTP:SDS:ENAB?\n", true, 100, answer, 99);
}
int CWrapperKM1800::KorPow_SetOutputSdsSurgeSuppress(const char*) { ZN_KM1800_READY; return WriteText("OUTP:SDS:SURG:SUPP"); }
int CWrapperKM1800::KorPow_GetOutputSdsSurgeSuppress(char* answer) {
  ZN_KM1800_READY;
  return Get("OUTP:SDS:SURG:SUPP?", true, 100, answer, 99);
}

int CWrapperKM1800::KorPow_SetPriorityObject(const char* object) {
  ZN_KM1800_READY;
  if (!m_ivi.lpfSetAttributeViInt32) return StatusNotReady;
  const char* keyword = FindAlias(kPriorityKeywords, object);
  return WriteUnselected(FormatA("PRI:TYPE %s", keyword ? keyword : ""));
}

int CWrapperKM1800::KorPow_SetPriorityLevel(const char* object, const char*) {
  ZN_KM1800_READY;
  using PriorityFn = ViStatus (*)(ViSession, const char*, const char*);
  auto configure = DriverFunction<PriorityFn>("KM1800PI_ConfigureSourceFunctionPriority");
  if (!m_ivi.lpfSetAttributeViInt32 || !configure) return StatusNotReady;
  const char* keyword = FindAlias(kPriorityKeywords, object);
  m_status = configure(m_vi, m_szChannel, keyword ? keyword : "");
  return m_status;
}

int CWrapperKM1800::KorPow_SetRemoteSense(const char* state) { ZN_KM1800_READY; return WriteForm("SENS:REM %s", state); }

int CWrapperKM1800::KorPow_SetFuncMode(const char* mode) {
  ZN_KM1800_READY;
  const char* keyword = FindAlias(kSourceFuncModes, mode);
  return WriteForm("FUNC:MODE %s", keyword ? keyword : "");
}

int CWrapperKM1800::KorPow_SetTrigger() { return TriggerAndTellPeers(); }
int CWrapperKM1800::KorPow_SetTrigSource(const char* kind, const char* source) { return SetTriggerSource(kind, source); }
int CWrapperKM1800::KorPow_SetTrigCurrent(const char*, const char* value) { ZN_KM1800_READY; return WriteForm("CURR:TRIG %s", value); }
int CWrapperKM1800::KorPow_SetTrigVoltage(const char*, const char* value) { ZN_KM1800_READY; return WriteForm("VOLT:TRIG %s", value); }
int CWrapperKM1800::KorPow_SetTrigPower(const char*, const char* value) { ZN_KM1800_READY; return WriteForm("POW:TRIG %s", value); }
int CWrapperKM1800::KorPow_SetTrigResistance(const char*, const char* value) { ZN_KM1800_READY; return WriteForm("RES:TRIG %s", value); }

int CWrapperKM1800::KorPow_SetVoltage(const char* limit, const char* value) { return SetLevel(limit, value, false); }
int CWrapperKM1800::KorPow_GetVoltage(const char* limit, char* answer) { return GetVoltageByName(limit, answer); }
int CWrapperKM1800::KorPow_SetVoltRange(const char* range) { ZN_KM1800_READY; return WriteForm("VOLT:RANG %s", range); }
int CWrapperKM1800::KorPow_GetVoltRange(const char*, char* answer) { return GetByRule("VOLT:RANG?", answer); }
int CWrapperKM1800::KorPow_SetVoltProtect(const char* value) { ZN_KM1800_READY; return WriteForm("VOLT:PROT %s", value); }
int CWrapperKM1800::KorPow_SetVoltProtState(const char* state) { ZN_KM1800_READY; return WriteForm("VOLT:PROT:STAT %s", state); }
int CWrapperKM1800::KorPow_SetVoltSlewPositive(const char* value) { ZN_KM1800_READY; return WriteForm("VOLT:SLEW:POS %s", value); }
int CWrapperKM1800::KorPow_SetVoltSlewNegative(const char* value) { ZN_KM1800_READY; return WriteForm("VOLT:SLEW:NEG %s", value); }
int CWrapperKM1800::KorPow_SetCurrent(const char* limit, const char* value) { return SetLevel(limit, value, true); }
int CWrapperKM1800::KorPow_SetCurrRange(const char* range) { ZN_KM1800_READY; return WriteForm("CURR:RANG %s", range); }
int CWrapperKM1800::KorPow_GetCurrRange(const char*, char* answer) { return GetByRule("CURR:RANG?", answer); }
int CWrapperKM1800::KorPow_SetCurrSlewPositive(const char* value) { ZN_KM1800_READY; return WriteForm("CURR:SLEW:POS %s", value); }
int CWrapperKM1800::KorPow_SetCurrSlewNegative(const char* value) { ZN_KM1800_READY; return WriteForm("CURR:SLEW:NEG %s", value); }

int CWrapperKM1800::KorPow_SetPower(const char* limit, const char* value) {
  ZN_KM1800_READY;
  // The KM2100 limit aliases, not the voltage and current table.
  const char* mapped = FindAlias(kLimitNames, limit);
  const char* name = mapped ? mapped : (limit ? limit : "");
  if (*name == '\0') return WriteForm("POW %s", value);
  return WriteText(FormatA("POW:%s %s", name, value));
}

int CWrapperKM1800::KorPow_SetPowRange(const char* range) { ZN_KM1800_READY; return WriteForm("POW:RANG %s", range); }

int CWrapperKM1800::KorPow_SetResistance(const char* kind, const char* value) {
  ZN_KM1800_READY;
  const char* form = FindAlias(kResistanceKinds, kind);
  return WriteForm(form ? form : kDefaultResistance, value);
}

int CWrapperKM1800::KorPow_SetListStart(intptr_t) { return AcceptWhenReady(); }
int CWrapperKM1800::KorPow_SetListEdit(intptr_t) { return AcceptWhenReady(); }
int CWrapperKM1800::KorPow_SetListEnd(intptr_t) { return StatusSuccess; }
int CWrapperKM1800::KorPow_SetListState(const char* state) { ZN_KM1800_READY; return WriteForm("LIST:STAT %s", state); }
int CWrapperKM1800::KorPow_GetListState(char* answer) { return GetByRule("LIST:STAT?", answer); }
int CWrapperKM1800::KorPow_SetListMode(const char* mode) { return SetListFunction(mode); }
int CWrapperKM1800::KorPow_SetListRepeat(const char* count) { ZN_KM1800_READY; return WriteForm("LIST:REP %s", count); }
int CWrapperKM1800::KorPow_SetListStep(const char* count) { ZN_KM1800_READY; return WriteForm("LIST:STEP:COUN %s", count); }
int CWrapperKM1800::KorPow_SetListRange(const char* limit, const char* value) { return SetListLimit(limit, value); }
int CWrapperKM1800::KorPow_SetListVolt(const char* step, const char* value) { return SetListPoint("LIST:VOLT", step, value); }
int CWrapperKM1800::KorPow_SetListCurr(const char* step, const char* value) { return SetListPoint("LIST:CURR", step, value); }
int CWrapperKM1800::KorPow_SetListPow(const char* step, const char* value) { return SetListPoint("LIST:POW", step, value); }
int CWrapperKM1800::KorPow_SetListWidth(const char* step, const char* value) { return SetListPoint("LIST:WIDT", step, value); }
int CWrapperKM1800::KorPow_SetListSlope(const char* step, const char* value) { return SetListPoint("LIST:SLEW", step, value); }
int CWrapperKM1800::KorPow_SetListTermStatus(const char* state) { ZN_KM1800_READY; return WriteForm("LIST:TERM %s", state); }
int CWrapperKM1800::KorPow_SetListTermOutput(const char* state) { ZN_KM1800_READY; return WriteForm("LIST:TOUT %s", state); }
int CWrapperKM1800::KorPow_SetListSave(const char* slot) { ZN_KM1800_READY; return WriteForm("LIST:SAVE %s", slot); }
int CWrapperKM1800::KorPow_SetListRecall(const char* slot) { ZN_KM1800_READY; return WriteForm("LIST:REC %s", slot); }
int CWrapperKM1800::KorPow_SetListPause(const char* state) { ZN_KM1800_READY; return WriteForm("LIST:PAUS %s", state); }

int CWrapperKM1800::KorDMM_ClearTrace() { ZN_KM1800_READY; return WriteText("TRAC:CLE"); }
int CWrapperKM1800::KorDMM_ClearTraceData() { ZN_KM1800_READY; return WriteText("TRAC:CLE"); }
int CWrapperKM1800::KorDMM_ClearTraceAuto(const char* state) { ZN_KM1800_READY; return WriteForm("TRAC:CLE:AUTO %s", state); }
int CWrapperKM1800::KorDMM_SetTraceFeedControl(const char* control) { return SetFeedControl(control); }
int CWrapperKM1800::KorDMM_SetTraceFeedSelected(const char* feed) { ZN_KM1800_READY; return WriteForm("TRAC:FEED:SEL %s", feed); }
int CWrapperKM1800::KorDMM_SetTraceDelay(const char* delay) { ZN_KM1800_READY; return WriteForm("TRAC:DEL %s", delay); }
int CWrapperKM1800::KorDMM_SetTraceTimer(const char* timer) { ZN_KM1800_READY; return WriteForm("TRAC:TIM %s", timer); }
int CWrapperKM1800::KorDMM_SetTracePoints(const char* points) { ZN_KM1800_READY; return WriteForm("TRAC:POIN %s", points); }
