// The power source's commands: system, output, trigger, levels, list and status words.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/clock.h"
#include "platform/format.h"
#include "platform/shell_strings.h"
#include "wrappers/km2100/km_text.h"
#include "wrappers/km2100/power_source.h"

namespace zn::km {

namespace {



// True when the whole text is a decimal integer below 1 (the empty text counts).
bool IsIntegerBelowOne(const char* text) {
  // Null counts as empty here, which lets a caller omit the number altogether.
  if (!text || !*text) return true;
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // All three tests are needed: digits were found, nothing follows them, and the value is below 1.
  // "0" and "-3" pass; "0.5" fails because parsing stops at the point, and "abc" fails because
  // nothing was parsed.
  return end != text && *end == '\0' && value < 1;
}

}  // namespace


// Translates the many spellings of a limit into the command node that SetLevel puts behind its
// head. An unknown name comes back unchanged, so a caller can pass a node of its own, and null
// becomes the empty text.
std::string KmPowerSource::MapLimitName(const char* name) {
  if (AnyNoCase(name, {"LLim", "LLimit", "LoLim", "LoLimit", "LowLim", "LowLimit", "MinLim", "MinLimit"}))
    return "LIM:NEG";
  if (AnyNoCase(name, {"HLim", "HLimit", "HiLim", "HiLimit", "HighLim", "HighLimit", "MaxLim", "MaxLimit"}))
    return "LIM:POS";
  if (AnyNoCase(name, {"Lim", "Limit"})) return "LIM";
  return name ? name : "";
}

// Shared body of the voltage, current and power setters. With the head "VOLT", the limit "HiLim"
// and the value "12" it sends "VOLT:LIM:POS 12".
int KmPowerSource::SetLevel(const char* head, const char* limit, const char* value) {
  ZN_READY_OR_REFUSE;
  const std::string mapped = MapLimitName(limit);
  // Without a limit the colon must go too, so that the level itself is set: "VOLT 5".
  if (mapped.empty()) return Write("%s %s", head, value);
  return Write("%s:%s %s", head, mapped.c_str(), value);
}

int KmPowerSource::KorPow_Cls() { ZN_READY_OR_REFUSE; return Write("*CLS"); }
int KmPowerSource::KorPow_Rst() { ZN_READY_OR_REFUSE; return Write("*RST"); }
int KmPowerSource::KorPow_RemoteMode() { ZN_READY_OR_REFUSE; return Write("SYST:REM"); }
int KmPowerSource::KorPow_LocalMode() { ZN_READY_OR_REFUSE; return Write("SYST:LOC"); }

int KmPowerSource::KorPow_SystemError(char* answer) {
  ZN_READY_OR_REFUSE;
  return QuerySystemError(answer);
}

int KmPowerSource::KorPow_SetChannelNum(const char*) { ZN_READY_OR_REFUSE; return Accept(); }

int KmPowerSource::KorPow_SetOutputState(const char* state) {
  ZN_READY_OR_REFUSE;
  // The state is read as a number, so "1" sends "OUTP 1", while a word such as "ON" has no digits
  // and sends "OUTP 0".
  return Write("OUTP %d", StrToIntA(state));
}

int KmPowerSource::KorPow_GetOutputState(char* answer) {
  ZN_READY_OR_REFUSE;
  if (m_bSimulate) {
    AnswerFormat(answer, "%g", 1.0);
    return StatusSuccess;
  }
  ViBoolean value = 0;
  const int32_t status = QueryBool("OUTP?", &value);
  // Both conditions are needed to recognise a missing driver entry, the one case in which the
  // answer stays untouched. After any other failure the answer is still written, so the caller has
  // to look at the status.
  if (status == StatusNotReady && !m_kmc.QueryBool) return status;
  AnswerFormat(answer, "%hd", static_cast<short>(value));
  return status;
}

int KmPowerSource::KorPow_SetOutputDelay(const char* edge, const char* delay) {
  ZN_READY_OR_REFUSE;
  // Any non-zero number selects the rising edge; "0" or text without a number selects the falling
  // one.
  return Write("OUTP:DEL:%s %s", StrToIntA(edge) != 0 ? "RISE" : "FALL", delay);
}

int KmPowerSource::KorPow_SetOutputSync(const char* state) {
  ZN_READY_OR_REFUSE;
  // Models without this command take the call through Accept() instead of a write, so a caller
  // need not know the model.
  return Model().outputSyncWrites ? Write("OUTP:SYNC %s", state) : Accept();
}

int KmPowerSource::KorPow_SetOutputProtectionWatchdog(const char* state, const char* delay) {
  ZN_READY_OR_REFUSE;
  int32_t status = Write("OUTP:PROT:WDOG %s", state);
  // The delay is sent only when it is not an integer below 1, so "0" or an empty text leaves the
  // instrument's delay alone while "5" and "0.5" are sent. When it is sent, its status replaces
  // that of the state write.
  if (!IsIntegerBelowOne(delay)) status = Write("OUTP:PROT:WDOG:DEL %s", delay);
  return status;
}

int KmPowerSource::KorPow_GetOutputReverse(char* answer) {
  ZN_READY_OR_REFUSE;
  if (m_bSimulate) {
    AnswerFormat(answer, "%g", 0.0);
    return StatusSuccess;
  }
  ViInt32 value = 0;
  const int32_t status = QueryLong("STAT:QUES?", &value);
  if (status == StatusNotReady && !m_kmc.QueryLong) return status;
  // Only bit 10 of the questionable status word is reported: a word of 1024 gives 1, a word of
  // 1023 gives 0.
  AnswerFormat(answer, "%ld", static_cast<int32_t>((value >> 10) & 1));
  return status;
}

int KmPowerSource::KorPow_SetPriorityObject(const char* object) { ZN_READY_OR_REFUSE; return Write("PRI:TYPE %s", object); }
int KmPowerSource::KorPow_SetPriorityLevel(const char* object, const char* level) {
  ZN_READY_OR_REFUSE;
  return Write("%s:PRI %s", object, level);
}
int KmPowerSource::KorPow_SetRemoteSense(const char* state) { ZN_READY_OR_REFUSE; return Write("SENS %s", state); }
int KmPowerSource::KorPow_SetFuncMode(const char* mode) { ZN_READY_OR_REFUSE; return Write("FUNC:MODE %s", mode); }

int KmPowerSource::KorPow_SetMasterSlaveMode(const char* role, const char* number) {
  ZN_READY_OR_REFUSE;
  int32_t status = Write("PAR:ROLE %s", role);
  // The number follows the role for the master, or for every role on models that ask for it. In
  // the other cases the number is ignored and the status of the role write is returned.
  if (Model().slaveNumberForEveryRole || AnyNoCase(role, {"MAST", "MASTer"})) {
    // The 10 ms pause separates the two writes; the status returned afterwards is that of the
    // number alone.
    Sleep(10);
    status = Write("PAR:NUM %s", number);
  }
  return status;
}

int KmPowerSource::KorPow_GetMasterSlaveMode(char* role, char* number) {
  ZN_READY_OR_REFUSE;
  if (m_bSimulate) {
    AnswerReply(role, "");
    AnswerFormat(number, "%d", 1);
    return StatusSuccess;
  }
  // The role answer is the driver's reply buffer (256 characters).
  QueryIntoCaller("PAR:ROLE?", role);
  // The status of the role query is dropped, so the result speaks only for the number.
  return QueryLongAnswer("PAR:NUM?", number);
}

int KmPowerSource::KorPow_SetTrigger() { ZN_READY_OR_REFUSE; return Write("*TRG"); }

// The known kinds are brought to one spelling, so "meter" with source "BUS" sends "TRIG:ACQ:SOUR
// BUS". A kind that is not in the list is used as it stands.
int KmPowerSource::KorPow_SetTrigSource(const char* kind, const char* source) {
  ZN_READY_OR_REFUSE;
  std::string alias = kind ? kind : "";
  if (AnyNoCase(kind, {"ACQ", "acquire", "meter"}))
    alias = "ACQ";
  else if (EqualsNoCase(kind, "ARB"))
    alias = "ARB";
  else if (EqualsNoCase(kind, "DLOG"))
    alias = "DLOG";
  else if (EqualsNoCase(kind, "ELOG"))
    alias = "ELOG";
  // An empty kind gets past this line only on models without trigSourceAlwaysOne.
  if (!alias.empty() || Model().trigSourceAlwaysOne) return Write("TRIG:%s:SOUR %s", alias.c_str(), source);
  int32_t status = 0;
  // With no kind named, the source goes to all four groups in turn. A failure does not stop the
  // loop, and the status returned is that of the last group, ELOG.
  for (const char* group : {"ACQ", "ARB", "DLOG", "ELOG"}) status = Write("TRIG:%s:SOUR %s", group, source);
  return status;
}

// The first parameter of the four trigger level setters is unnamed and has no effect; only the
// value is sent.
int KmPowerSource::KorPow_SetTrigCurrent(const char*, const char* value) { ZN_READY_OR_REFUSE; return Write("CURR:TRIG %s", value); }
int KmPowerSource::KorPow_SetTrigVoltage(const char*, const char* value) { ZN_READY_OR_REFUSE; return Write("VOLT:TRIG %s", value); }
int KmPowerSource::KorPow_SetTrigPower(const char*, const char* value) {
  ZN_READY_OR_REFUSE;
  return Model().trigPowerResWrite ? Write("POW:TRIG %s", value) : Accept();
}
int KmPowerSource::KorPow_SetTrigResistance(const char*, const char* value) {
  ZN_READY_OR_REFUSE;
  return Model().trigPowerResWrite ? Write("RES:TRIG %s", value) : Accept();
}

int KmPowerSource::KorPow_SetVoltage(const char* limit, const char* value) { return SetLevel("VOLT", limit, value); }
int KmPowerSource::KorPow_SetCurrent(const char* limit, const char* value) { return SetLevel("CURR", limit, value); }
int KmPowerSource::KorPow_SetPower(const char* limit, const char* value) { return SetLevel("POW", limit, value); }

int KmPowerSource::KorPow_SetVoltRange(const char* range) { ZN_READY_OR_REFUSE; return Write("VOLT:RANG %s", range); }

int KmPowerSource::KorPow_GetVoltRange(const char* argument, char* answer) {
  ZN_READY_OR_REFUSE;
  if (m_bSimulate) {
    AnswerFormat(answer, "%f", 100.0);
    return StatusSuccess;
  }
  float value = 0;
  const int32_t status = QuerySingle(FormatA("VOLT:RANG? %s", argument), &value);
  if (status == 0) AnswerFormat(answer, "%f", value);
  return status;
}

int KmPowerSource::KorPow_SetVoltProtect(const char* value) { ZN_READY_OR_REFUSE; return Write("VOLT:PROT %s", value); }
int KmPowerSource::KorPow_SetVoltProtState(const char* state) { ZN_READY_OR_REFUSE; return Write("VOLT:PROT:STAT %s", state); }
int KmPowerSource::KorPow_SetVoltRiseTime(const char* time) { ZN_READY_OR_REFUSE; return Write("VOLT:RISE %s", time); }
int KmPowerSource::KorPow_SetVoltFallTime(const char* time) { ZN_READY_OR_REFUSE; return Write("VOLT:FALL %s", time); }
int KmPowerSource::KorPow_SetVoltSlewPositive(const char* value) { ZN_READY_OR_REFUSE; return Write("VOLT:SLEW:POS %s", value); }
int KmPowerSource::KorPow_SetVoltSlewNegative(const char* value) { ZN_READY_OR_REFUSE; return Write("VOLT:SLEW:NEG %s", value); }

int KmPowerSource::KorPow_SetCurrRange(const char* value) {
  ZN_READY_OR_REFUSE;
  // The command head comes from the model table, and KorPow_GetCurrRange builds its query from the
  // same entry, so changing the entry changes both.
  return Write("%s %s", Model().currRange, value);
}

int KmPowerSource::KorPow_GetCurrRange(const char* argument, char* answer) {
  ZN_READY_OR_REFUSE;
  if (m_bSimulate) {
    AnswerFormat(answer, "%g", 20.0);
    return StatusSuccess;
  }
  float value = 0;
  const int32_t status = QuerySingle(FormatA("%s? %s", Model().currRange, argument), &value);
  if (status == 0) AnswerFormat(answer, "%f", value);
  return status;
}

int KmPowerSource::KorPow_SetCurrSlewPositive(const char* value) { ZN_READY_OR_REFUSE; return Write("CURR:SLEW:POS %s", value); }
int KmPowerSource::KorPow_SetCurrSlewNegative(const char* value) { ZN_READY_OR_REFUSE; return Write("CURR:SLEW:NEG %s", value); }
int KmPowerSource::KorPow_SetPowRange(const char* value) { ZN_READY_OR_REFUSE; return Write("%s %s", Model().powRange, value); }
int KmPowerSource::KorPow_SetPowSlewPositive(const char* value) { ZN_READY_OR_REFUSE; return Write("POW:SLEW:POS %s", value); }
int KmPowerSource::KorPow_SetPowSlewNegative(const char* value) { ZN_READY_OR_REFUSE; return Write("POW:SLEW:NEG %s", value); }

int KmPowerSource::KorPow_SetResistance(const char* mode, const char* value) {
  ZN_READY_OR_REFUSE;
  // The order of the tests decides the command. "SINK" is handled first on every model; after that
  // a sink-only model ignores the mode and sends plain "RES".
  if (EqualsNoCase(mode, "SINK")) return Write("SINK:RES %s", value);
  if (Model().resistanceSinkOnly) return Write("RES %s", value);
  if (AnyNoCase(mode, {"STAT", "STATE"})) return Write("SINK:RES:STAT %s", value);
  if (!mode || !*mode) return Write("RES %s", value);
  // Any other mode becomes a node of the command, so it must be a name the instrument knows.
  return Write("RES:%s %s", mode, value);
}

int KmPowerSource::KorPow_SetFrequency(const char*) { ZN_READY_OR_REFUSE; return Accept(); }

// Prepares a voltage list with one step. The parameter is not used, and the statuses of the steps
// in between are dropped; the result is that of the closing KorPow_SystemError.
int KmPowerSource::KorPow_SetListStart(intptr_t) {
  ZN_READY_OR_REFUSE;
  char reply[kReplySize] = {};
  KorPow_SetListMode("VOLT");
  // Reading the error here, before the list is set up further, keeps it apart from the read at the
  // end. The text goes to a local buffer and is discarded.
  KorPow_SystemError(reply);
  KorPow_SetListEdit(reinterpret_cast<intptr_t>("1"));
  KorPow_SetListStep("1");
  // "NORMAL" is not among the words KorPow_SetListTermStatus maps to 1, so this sends
  // "ARB:TERM:LAST 0".
  KorPow_SetListTermStatus("NORMAL");
  return KorPow_SystemError(reply);
}

// Closes what KorPow_SetListStart began, so the steps must have been written by then. The list is
// saved to slot 1 before "INIT:ARB" is sent, and the result is that of the final error read.
int KmPowerSource::KorPow_SetListEnd(intptr_t) {
  ZN_READY_OR_REFUSE;
  char reply[kReplySize] = {};
  KorPow_SetListSave("1");
  Write("INIT:ARB");
  return KorPow_SystemError(reply);
}

int KmPowerSource::KorPow_SetListState(const char*) { ZN_READY_OR_REFUSE; return Accept(); }
int KmPowerSource::KorPow_GetListState(char*) { ZN_READY_OR_REFUSE; return Accept(); }

// The user-defined shape is chosen before its trigger and type are set. The first two statuses are
// dropped, so only the type write can report a failure.
int KmPowerSource::KorPow_SetListMode(const char* type) {
  ZN_READY_OR_REFUSE;
  Write("ARB:FUNC:SHAP UDEF\n");
  Write("ARB:UDEF:TRI 0\n");
  return Write("ARB:FUNC:TYPE %s", type);
}

int KmPowerSource::KorPow_SetListEdit(intptr_t) { ZN_READY_OR_REFUSE; return Accept(); }
// The model's entry is itself the format string, so it must hold exactly one "%s" for the count.
int KmPowerSource::KorPow_SetListRepeat(const char* count) { ZN_READY_OR_REFUSE; return Write(Model().listRepeat, count); }
int KmPowerSource::KorPow_SetListStep(const char* count) { ZN_READY_OR_REFUSE; return Write("ARB:UDEF:COUN %s", count); }
// Step and level travel as one pair, so "0" and "5" give "ARB:UDEF:LEV 0,5". Width and slope use
// the same pairing, and the three calls for a step must name the same step.
int KmPowerSource::KorPow_SetListVolt(const char* step, const char* level) { ZN_READY_OR_REFUSE; return Write("ARB:UDEF:LEV %s,%s", step, level); }
int KmPowerSource::KorPow_SetListWidth(const char* step, const char* width) { ZN_READY_OR_REFUSE; return Write("ARB:UDEF:DWEL %s,%s", step, width); }
int KmPowerSource::KorPow_SetListSlope(const char* step, const char* slope) { ZN_READY_OR_REFUSE; return Write("ARB:UDEF:SLEW %s,%s", step, slope); }

int KmPowerSource::KorPow_SetListTermStatus(const char* state) {
  ZN_READY_OR_REFUSE;
  // "1", "ON" and "LAST" in any case give 1; every other text gives 0.
  return Write("ARB:TERM:LAST %d", AnyNoCase(state, {"1", "ON", "LAST"}) ? 1 : 0);
}

int KmPowerSource::KorPow_SetListSave(const char* slot) { ZN_READY_OR_REFUSE; return Write("ARB:SAVE %s", slot); }
int KmPowerSource::KorPow_SetListRecall(const char* slot) { ZN_READY_OR_REFUSE; return Write("ARB:REC %s", slot); }

int KmPowerSource::KorPow_GetStatQuesCond(char* answer) {
  ZN_READY_OR_REFUSE;
  // Hands out the whole word as a number, from the same query out of which KorPow_GetOutputReverse
  // picks a single bit.
  return QueryLongAnswer("STAT:QUES?", answer);
}

int KmPowerSource::KorPow_GetStatOperCond(char* answer) {
  ZN_READY_OR_REFUSE;
  return QueryLongAnswer("STAT:OPER?", answer);
}

}  // namespace zn::km
