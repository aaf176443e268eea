// The load's commands: system, input, protection, trigger, levels, list and status words.
#include "platform/format.h"
#include "platform/shell_strings.h"
#include "wrappers/km2100/km_text.h"
#include "wrappers/km2100/load.h"
#include "wrappers/km2100/power_source.h"

namespace zn::km {


// Turns the host's calls into instrument command texts for the load. Most methods pass
// ZN_READY_OR_REFUSE and then hand one format to Write, with the host's argument texts placed in
// it as they came. The voltage, current and power setters share SetLevel, which adds an optional
// limit word. Resistance and list commands take their form from Model(), so the same call can send
// different texts on different models. The queries turn a typed reply into text in the caller's
// answer buffer and differ in when they leave that buffer untouched.
int KmLoad::KorLoad_Cls() { ZN_READY_OR_REFUSE; return Write("*CLS"); }
int KmLoad::KorLoad_Rst() { ZN_READY_OR_REFUSE; return Write("*RST"); }
int KmLoad::KorLoad_RemoteMode() { ZN_READY_OR_REFUSE; return Write("SYST:REM"); }
int KmLoad::KorLoad_LocalMode() { ZN_READY_OR_REFUSE; return Write("SYST:LOC"); }

int KmLoad::KorLoad_SystemError(char* answer) {
  ZN_READY_OR_REFUSE;
  return QuerySystemError(answer);
}

// The channel argument has no name because it is not used: a ready load accepts the call and no
// command is sent.
int KmLoad::KorLoad_SetChannelNum(const char*) { ZN_READY_OR_REFUSE; return Accept(); }

int KmLoad::KorLoad_SetInputState(const char* state) {
  ZN_READY_OR_REFUSE;
  // The state is parsed as a number, so "1" sends "INP 1", and a text that does not start with a
  // number counts as 0 and sends "INP 0".
  return Write("INP %d", StrToIntA(state));
}

int KmLoad::KorLoad_GetInputState(char* answer) {
  ZN_READY_OR_REFUSE;
  ViBoolean value = 0;
  const int32_t status = QueryBool("INP?", &value);
  // Both conditions matter. The status alone could also come from a query that did run; only with
  // the driver entry missing is the caller's answer left as it was. Any other failure still writes
  // the value, which starts at 0.
  if (status == StatusNotReady && !m_kmc.QueryBool) return status;
  AnswerFormat(answer, "%hd", static_cast<short>(value));
  return status;
}

int KmLoad::KorLoad_SetInputDelay(const char* edge, const char* delay) {
  ZN_READY_OR_REFUSE;
  // The edge is a number in text form, not a word: edge "1" with delay "0.5" sends "INP:DEL:RISE
  // 0.5", and edge "0" sends "INP:DEL:FALL 0.5".
  return Write("INP:DEL:%s %s", StrToIntA(edge) != 0 ? "RISE" : "FALL", delay);
}

int KmLoad::KorLoad_SetInputSync(const char* state) { ZN_READY_OR_REFUSE; return Write("INP:SYNC %s", state); }
int KmLoad::KorLoad_ClearProtection() { ZN_READY_OR_REFUSE; return Write("PROT:CLE"); }
int KmLoad::KorLoad_SetFuncMode(const char* mode) { ZN_READY_OR_REFUSE; return Write("FUNC:MODE %s", mode); }
int KmLoad::KorLoad_SetRemoteSense(const char* state) { ZN_READY_OR_REFUSE; return Write("SENS %s", state); }

int KmLoad::KorLoad_SetTrigger() { ZN_READY_OR_REFUSE; return Write("*TRG"); }

int KmLoad::KorLoad_SetTrigSource(const char* kind, const char* source) {
  ZN_READY_OR_REFUSE;
  // A std::string must not be built from a null pointer, so a null kind becomes the empty text
  // first.
  std::string alias = kind ? kind : "";
  // Known kinds are matched without regard to case and replaced by one spelling, so "Meter" with
  // source "BUS" sends "TRIG:ACQ:SOUR BUS". A kind that matches none of the names goes into the
  // command as given.
  if (AnyNoCase(kind, {"ACQ", "acquire", "meter"}))
    alias = "ACQ";
  else if (EqualsNoCase(kind, "ARB"))
    alias = "ARB";
  else if (EqualsNoCase(kind, "DLOG"))
    alias = "DLOG";
  else if (EqualsNoCase(kind, "ELOG"))
    alias = "ELOG";
  return Write("TRIG:%s:SOUR %s", alias.c_str(), source);
}

// The first argument of the four trigger-level setters is ignored; only the value reaches the
// command.
int KmLoad::KorLoad_SetTrigCurrent(const char*, const char* value) { ZN_READY_OR_REFUSE; return Write("CURR:TRIG %s", value); }
int KmLoad::KorLoad_SetTrigVoltage(const char*, const char* value) { ZN_READY_OR_REFUSE; return Write("VOLT:TRIG %s", value); }
int KmLoad::KorLoad_SetTrigPower(const char*, const char* value) { ZN_READY_OR_REFUSE; return Write("POW:TRIG %s", value); }
int KmLoad::KorLoad_SetTrigResistance(const char*, const char* value) { ZN_READY_OR_REFUSE; return Write("RES:TRIG %s", value); }

// Builds the commands of the three level setters below. The limit name goes through
// KmPowerSource::MapLimitName, the mapping the power source uses, so a change there also changes
// what the load sends.
int KmLoad::SetLevel(const char* head, const char* limit, const char* value) {
  ZN_READY_OR_REFUSE;
  const std::string mapped = KmPowerSource::MapLimitName(limit);
  // An empty mapping means the plain level: head "VOLT" and value "12" give "VOLT 12". Without
  // this branch the command would carry a colon with nothing after it.
  if (mapped.empty()) return Write("%s %s", head, value);
  return Write("%s:%s %s", head, mapped.c_str(), value);
}

int KmLoad::KorLoad_SetVoltage(const char* limit, const char* value) { return SetLevel("VOLT", limit, value); }
int KmLoad::KorLoad_SetCurrent(const char* limit, const char* value) { return SetLevel("CURR", limit, value); }
int KmLoad::KorLoad_SetPower(const char* limit, const char* value) { return SetLevel("POW", limit, value); }

int KmLoad::KorLoad_SetVoltRange(const char* range) { ZN_READY_OR_REFUSE; return Write("VOLT:RANG %s", range); }

int KmLoad::KorLoad_GetVoltRange(const char* argument, char* answer) {
  ZN_READY_OR_REFUSE;
  float value = 0;
  const int32_t status = QuerySingle(FormatA("VOLT:RANG? %s", argument), &value);
  if (status == 0) AnswerFormat(answer, "%f", static_cast<double>(value));
  return status;
}

int KmLoad::KorLoad_SetVoltOn(const char* value) { ZN_READY_OR_REFUSE; return Write("VOLT:ON %s", value); }
int KmLoad::KorLoad_SetVoltLatch(const char* state) { ZN_READY_OR_REFUSE; return Write("VOLT:LATC %s", state); }
int KmLoad::KorLoad_SetVoltSlewPositive(const char* value) { ZN_READY_OR_REFUSE; return Write("VOLT:SLEW:POS %s", value); }
int KmLoad::KorLoad_SetVoltSlewNegative(const char* value) { ZN_READY_OR_REFUSE; return Write("VOLT:SLEW:NEG %s", value); }

int KmLoad::KorLoad_SetCurrRange(const char* range) { ZN_READY_OR_REFUSE; return Write("CURR:RANG %s", range); }

int KmLoad::KorLoad_GetCurrRange(const char* argument, char* answer) {
  ZN_READY_OR_REFUSE;
  float value = 0;
  const int32_t status = QuerySingle(FormatA("CURR:RANG? %s", argument), &value);
  if (status == 0) AnswerFormat(answer, "%f", static_cast<double>(value));
  return status;
}

int KmLoad::KorLoad_SetCurrProtect(const char* value) { ZN_READY_OR_REFUSE; return Write("CURR:PROT %s", value); }
int KmLoad::KorLoad_SetCurrProtState(const char* state) { ZN_READY_OR_REFUSE; return Write("CURR:PROT:STAT %s", state); }
int KmLoad::KorLoad_SetCurrRiseTime(const char* time) { ZN_READY_OR_REFUSE; return Write("CURR:RISE %s", time); }
int KmLoad::KorLoad_SetCurrFallTime(const char* time) { ZN_READY_OR_REFUSE; return Write("CURR:FALL %s", time); }
int KmLoad::KorLoad_SetPowRange(const char* range) { ZN_READY_OR_REFUSE; return Write("POW:RANG %s", range); }

int KmLoad::KorLoad_SetResistance(const char* mode, const char* value) {
  ZN_READY_OR_REFUSE;
  // Models with this flag take the same limit names as SetLevel. The others skip the mapping and
  // use the words tested below.
  if (Model().loadResistanceMapped) {
    const std::string mapped = KmPowerSource::MapLimitName(mode);
    if (mapped.empty()) return Write("RES %s", value);
    return Write("RES:%s %s", mapped.c_str(), value);
  }
  // The sink words have to be tested before the general form at the end, which would otherwise
  // turn "SINK" and "2" into "RES:SINK 2" instead of "SINK:RES 2".
  if (EqualsNoCase(mode, "SINK")) return Write("SINK:RES %s", value);
  if (AnyNoCase(mode, {"STAT", "STATE"})) return Write("SINK:RES:STAT %s", value);
  // Catches a null or empty mode before it is formatted as a node name below.
  if (!mode || !*mode) return Write("RES %s", value);
  return Write("RES:%s %s", mode, value);
}

int KmLoad::KorLoad_SetResRange(const char* range) { ZN_READY_OR_REFUSE; return Write("RES:RANG %s", range); }

int KmLoad::KorLoad_SetListMode(const char* type) {
  ZN_READY_OR_REFUSE;
  // The shape command goes out first, on models that have one, and its result is dropped. The
  // caller sees only the status of the type command.
  if (Model().loadListShape) Send(Model().loadListShape);
  // The format itself comes from the model data, so each model's text must hold exactly one string
  // conversion for the type.
  return Write(Model().loadListType, type);
}

int KmLoad::KorLoad_SetListEdit(intptr_t text) {
  ZN_READY_OR_REFUSE;
  // A model without a list-edit format takes the call without sending a command.
  if (!Model().loadListEdit) return Accept();
  // The value carries a text; a host that passes 0 selects nothing rather than crashing.
  const char* sequence = reinterpret_cast<const char*>(text);
  return Write(Model().loadListEdit, sequence ? sequence : "");
}

int KmLoad::KorLoad_SetListRepeat(const char* count) { ZN_READY_OR_REFUSE; return Write("ARB:COUN %s", count); }
int KmLoad::KorLoad_SetListStep(const char* count) { ZN_READY_OR_REFUSE; return Write("ARB:UDEF:COUN %s", count); }
// Step and level travel in one command, joined by a comma: step "1" and level "5" send
// "ARB:UDEF:LEV 1,5". Width and slope follow the same pattern.
int KmLoad::KorLoad_SetListVolt(const char* step, const char* level) { ZN_READY_OR_REFUSE; return Write("ARB:UDEF:LEV %s,%s", step, level); }
int KmLoad::KorLoad_SetListWidth(const char* step, const char* width) { ZN_READY_OR_REFUSE; return Write("ARB:UDEF:DWEL %s,%s", step, width); }
int KmLoad::KorLoad_SetListSlope(const char* step, const char* slope) { ZN_READY_OR_REFUSE; return Write("ARB:UDEF:SLEW %s,%s", step, slope); }
int KmLoad::KorLoad_SetListTermStatus(const char* state) { ZN_READY_OR_REFUSE; return Write("ARB:SEQ:END %s", state); }
int KmLoad::KorLoad_SetListSave(const char* slot) { ZN_READY_OR_REFUSE; return Write("ARB:SAVE %s", slot); }
int KmLoad::KorLoad_SetListRecall(const char* slot) { ZN_READY_OR_REFUSE; return Write("ARB:REC %s", slot); }

int KmLoad::KorLoad_GetStatQuesCond(char* answer) {
  ZN_READY_OR_REFUSE;
  return QueryLongAnswer("STAT:QUES?", answer);
}

int KmLoad::KorLoad_GetStatOperCond(char* answer) {
  ZN_READY_OR_REFUSE;
  return QueryLongAnswer("STAT:OPER?", answer);
}

}  // namespace zn::km
