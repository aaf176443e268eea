// The load function (CC, CV, CP, CR) and the transient commands that start with it.
#include "platform/shell_strings.h"
#include "platform/text.h"
#include "wrappers/km2100/km_text.h"
#include "wrappers/km2100/load.h"

namespace zn::km {

namespace {

// Keyword, its two-letter alias, and how many leading letters of a "FUNC?" reply name it.
struct FunctionRow {
  const char* keyword;
  const char* alias;
  int replyPrefix;
};

constexpr FunctionRow kFunctions[] = {
    {"VOLT", "CV", 4}, {"CURR", "CC", 4}, {"POW", "CP", 3}, {"RES", "CR", 3}};

// The two-letter answer of a "FUNC?" reply, or null for a reply of the instrument's own.
const char* TwoLetterAnswer(const char* reply) {
  for (const FunctionRow& f : kFunctions)
    if (StrCmpNIA(reply, f.keyword, f.replyPrefix) == 0 || StrCmpIA(reply, f.alias) == 0) return f.alias;
  return nullptr;
}

// The function's SCPI keyword for an alias ("cc" -> "CURR"); other texts as given.
std::string FunctionKeyword(const char* function) {
  for (const FunctionRow& f : kFunctions)
    if (StrCmpIA(function, f.keyword) == 0 || StrCmpIA(function, f.alias) == 0) return f.keyword;
  return function ? function : "";
}

}  // namespace


int KmLoad::KorLoad_SetFunction(const char* function) {
  ZN_READY_OR_REFUSE;
  const std::string keyword = FunctionKeyword(function);
  // Kept also when the command fails: the transient commands follow what was asked for.
  if (Model().loadTracksFunction) m_strLoadFunction = keyword;
  return Write("FUNC %s", keyword.c_str());
}

int KmLoad::KorLoad_GetFunction(char* answer) {
  ZN_READY_OR_REFUSE;
  if (!m_kmc.QueryString) return StatusNotReady;  // a missing entry leaves the last status
  m_status = StatusSuccess;
  char reply[kReplySize] = {};
  const int32_t status = QueryText("FUNC?", reply);
  // What a failed query left in the reply is not the instrument's answer.
  if (status < 0) reply[0] = '\0';
  if (!answer) return status;
  if (const char* two = TwoLetterAnswer(reply))
    CopyTruncated(answer, 10, two);
  else
    CopyTruncated(answer, 50, reply);
  return status;
}

int KmLoad::SetTransient(const char* node, const char* value) {
  ZN_READY_OR_REFUSE;
  return Write("%s:TRAN:%s %s", m_strLoadFunction.c_str(), node, value);
}

// Without the function member (KM3300) the whole family keeps the base default.
#define ZN_TRANSIENT_OR_DEFAULT(op, argument) \
  if (!Model().loadTracksFunction) return CLoadWrapperBase::op(argument)

int KmLoad::KorLoad_SetTranState(const char* value) {
  ZN_TRANSIENT_OR_DEFAULT(KorLoad_SetTranState, value);
  return SetTransient("STAT", value);
}

int KmLoad::KorLoad_SetTranMode(const char* value) {
  ZN_TRANSIENT_OR_DEFAULT(KorLoad_SetTranMode, value);
  return SetTransient("MODE", value);
}

int KmLoad::KorLoad_SetTranLevelA(const char* value) {
  ZN_TRANSIENT_OR_DEFAULT(KorLoad_SetTranLevelA, value);
  return SetTransient("ALEV", value);
}

int KmLoad::KorLoad_SetTranLevelB(const char* value) {
  ZN_TRANSIENT_OR_DEFAULT(KorLoad_SetTranLevelB, value);
  return SetTransient("BLEV", value);
}

int KmLoad::KorLoad_SetTranWidthA(const char* value) {
  ZN_TRANSIENT_OR_DEFAULT(KorLoad_SetTranWidthA, value);
  return SetTransient("AWID", value);
}

int KmLoad::KorLoad_SetTranWidthB(const char* value) {
  ZN_TRANSIENT_OR_DEFAULT(KorLoad_SetTranWidthB, value);
  return SetTransient("BWID", value);
}

int KmLoad::KorLoad_SetVoltTranMode(const char* mode) {
  ZN_TRANSIENT_OR_DEFAULT(KorLoad_SetVoltTranMode, mode);
  ZN_READY_OR_REFUSE;
  return Write("VOLT:TRAN:MODE %s", mode);
}

int KmLoad::KorLoad_SetCurrTranMode(const char* mode) {
  ZN_TRANSIENT_OR_DEFAULT(KorLoad_SetCurrTranMode, mode);
  ZN_READY_OR_REFUSE;
  return Write("CURR:TRAN:MODE %s", mode);
}

int KmLoad::KorLoad_SetPowTranMode(const char* mode) {
  ZN_TRANSIENT_OR_DEFAULT(KorLoad_SetPowTranMode, mode);
  ZN_READY_OR_REFUSE;
  return Write("POW:TRAN:MODE %s", mode);
}

int KmLoad::KorLoad_SetResTranMode(const char* mode) {
  ZN_TRANSIENT_OR_DEFAULT(KorLoad_SetResTranMode, mode);
  ZN_READY_OR_REFUSE;
  return Write("RES:TRAN:MODE %s", mode);
}

}  // namespace zn::km
