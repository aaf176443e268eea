// The meter's settings, triggers and states: one command or query each.
#include <cctype>
#include <cstdarg>

#include "framework/shared_library_client.h"
#include "platform/c_locale.h"
#include "platform/format.h"
#include "platform/shell_strings.h"
#include "wrappers/km2100/km_text.h"
#include "wrappers/km2100/meter.h"

namespace zn::km {

namespace {


// An optional minus sign and the digits after it; 0 when there are none.
int MarkIndex(const char* text) {
  // Null, a leading plus or a leading blank all give 0, and parsing stops at the first non-digit,
  // so "12ab" gives 12.
  if (!text) return 0;
  const bool negative = *text == '-';
  if (negative) ++text;
  // Unsigned arithmetic makes a long run of digits wrap around instead of overflowing a signed
  // int, and it lets 0u - value turn "-5" into -5.
  uint32_t value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) value = value * 10 + static_cast<uint32_t>(*text - '0');
  return static_cast<int>(negative ? 0u - value : value);
}

// Simulated extremes of the logs.
constexpr double kVoltLow = 14.0, kVoltHigh = 14.2;
// Only simulation uses these ranges. The data log and the energy log share them, whichever extreme
// is asked for.
constexpr double kCurrLow = 3.0, kCurrHigh = 3.2;

}  // namespace

// A name that matches neither list gives the empty suffix, so the query asks for the plain value:
// "min" leads to "DLOG:VOLT:MIN?", "" to "DLOG:VOLT?".
const char* KmMeter::ExtremeSuffix(const char* which) {
  // The second spellings are the instrument family's own.
  if (AnyNoCase(which, {"MIN", "MINinum"})) return ":MIN";
  if (AnyNoCase(which, {"MAX", "MAXinum"})) return ":MAX";
  return "";
}

// The arguments pass through C varargs, so they must match the format exactly; hand over const
// char* or numbers, not std::string. There is no simulation branch here, unlike in the two query
// helpers, because Send receives the command in either case.
int KmMeter::Command(const char* format, ...) {
  if (!Ready()) return StatusNotReady;
  va_list args;
  va_start(args, format);
  const std::string command = VFormatA(format, args);
  va_end(args);
  return Send(command);
}

// The answer is written only in simulation or when the status is zero or positive. After a
// negative status the caller's buffer keeps its old content.
int KmMeter::StateQuery(const std::string& query, char* answer) {
  if (!Ready()) return StatusNotReady;
  if (m_bSimulate) {
    Answer(answer, "1");
    return StatusSuccess;
  }
  ViBoolean state = 0;
  const int32_t status = QueryBool(query, &state);
  if (status >= 0) AnswerFormat(answer, "%hd", static_cast<short>(state));
  return status;
}

// The instrument's reply is passed on as text without being parsed, so its number format is the
// instrument's. low and high matter only in simulation, where a random value between them is
// written with "%g".
int KmMeter::ValueQuery(const std::string& query, char* answer, double low, double high) {
  if (!Ready()) return StatusNotReady;
  if (m_bSimulate) {
    AnswerFormat(answer, "%g", RandomDouble(low, high));
    return StatusSuccess;
  }
  char reply[kReplySize] = {};
  const int32_t status = QueryText(query, reply);
  if (status >= 0) AnswerReply(answer, reply);
  return status;
}

int KmMeter::KorDMM_SetTriggerSource(const char* group, const char* source) {
  return Command("TRIG:%s:SOUR %s", group, source);
}
int KmMeter::KorDMM_SetTriggerMode(const char* group, const char* mode) {
  return Command("TRIG:%s:MODE %s", group, mode);
}
int KmMeter::KorDMM_SendTrigger(const char* group) { return Command("TRIG:%s", group); }
int KmMeter::KorDMM_GetTriggerState(const char* group, char* answer) {
  return StateQuery(FormatA("TRIG:%s:STAT?", group), answer);
}
int KmMeter::KorDMM_Abort(const char* group) { return Command("ABOR:%s", group); }
int KmMeter::KorDMM_Initiate(const char* group, const char* argument) {
  // Only the data log takes an argument: the number of records to log.
  if (AnyNoCase(group, {"DLOG"})) return Command("INIT:%s %s", group, argument);
  // For the other groups the argument is dropped.
  return Command("INIT:%s", group);
}
// The wire form is that of the data log's branch in KorDMM_Initiate, with the state standing where
// the record count stands there.
int KmMeter::KorDMM_InitiateContinuously(const char* group, const char* state) {
  return Command("INIT:%s %s", group, state);
}
// Like the other plain setters, this one forwards the caller's text unparsed: "4096" becomes
// "SENS:ACQ:POIN 4096". Range and unit are not checked here.
int KmMeter::KorDMM_SetSamplePoints(const char* value) { return Command("SENS:ACQ:POIN %s", value); }
int KmMeter::KorDMM_SetSamplePointsOffset(const char* value) { return Command("SENS:ACQ:OFFS:POIN %s", value); }
int KmMeter::KorDMM_SetSampleInterval(const char* value) { return Command("SENS:ACQ:TINT %s", value); }

int KmMeter::KorDMM_SetDLogVoltState(const char* state) { return Command("SENS:DLOG:FUNC:VOLT %s", state); }
int KmMeter::KorDMM_SetDLogCurrState(const char* state) { return Command("SENS:DLOG:FUNC:CURR %s", state); }
int KmMeter::KorDMM_SetDLogPeakState(const char* state) { return Command("SENS:DLOG:FUNC:PEAK %s", state); }
int KmMeter::KorDMM_SetDLogPeriod(const char* value) { return Command("SENS:DLOG:PER %s", value); }
int KmMeter::KorDMM_SetDLogTime(const char* value) { return Command("SENS:DLOG:TIME %s", value); }
int KmMeter::KorDMM_GetDLogFullState(char* answer) { return StateQuery("DLOG:STAT?", answer); }
int KmMeter::KorDMM_GetDLogVoltage(const char* which, char* answer) {
  return ValueQuery(std::string("DLOG:VOLT") + ExtremeSuffix(which) + "?", answer, kVoltLow, kVoltHigh);
}
int KmMeter::KorDMM_GetDLogCurrent(const char* which, char* answer) {
  return ValueQuery(std::string("DLOG:CURR") + ExtremeSuffix(which) + "?", answer, kCurrLow, kCurrHigh);
}

int KmMeter::KorDMM_SetELogVoltState(const char* state) { return Command("SENS:ELOG:FUNC:VOLT %s", state); }
int KmMeter::KorDMM_SetELogCurrState(const char* state) { return Command("SENS:ELOG:FUNC:CURR %s", state); }
int KmMeter::KorDMM_SetELogPeakState(const char* state) { return Command("SENS:ELOG:FUNC:PEAK %s", state); }
int KmMeter::KorDMM_SetELogPeriod(const char* value) { return Command("SENS:ELOG:PER %s", value); }
int KmMeter::KorDMM_SetELogTime(const char* value) { return Command("SENS:ELOG:TIME %s", value); }
int KmMeter::KorDMM_SetELogExtMemoryState(const char* state) { return Command("SENS:ELOG:MEM %s", state); }
int KmMeter::KorDMM_SetELogMark(const char* index, const char* value) {
  // Both texts are converted before they are sent, so "3" and "1.5" give "SENS:ELOG:MARK3
  // 1.500000". The index is narrowed to 16 bits, and a null value is read like the empty text.
  return Command("SENS:ELOG:MARK%hd %f", static_cast<short>(MarkIndex(index)), StrToDoubleC(value ? value : "", nullptr));
}
int KmMeter::KorDMM_GetELogFullState(char* answer) { return StateQuery("ELOG:STAT?", answer); }
int KmMeter::KorDMM_GetELogVoltage(const char* which, char* answer) {
  return ValueQuery(std::string("ELOG:VOLT") + ExtremeSuffix(which) + "?", answer, kVoltLow, kVoltHigh);
}
int KmMeter::KorDMM_GetELogCurrent(const char* which, char* answer) {
  return ValueQuery(std::string("ELOG:CURR") + ExtremeSuffix(which) + "?", answer, kCurrLow, kCurrHigh);
}

}  // namespace zn::km
