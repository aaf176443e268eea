// The load's readings: single MEAS and FETC queries, none of them cached.
#include "platform/debug_output.h"
#include "platform/shell_strings.h"
#include "wrappers/km2100/load.h"

namespace zn::km {

namespace {

// A reading name of the kind-2 KorDMM_Measure and KorDMM_Fetch, its query suffix, and
// whether KorDMM_Measure knows it (KorDMM_Fetch knows every row).
struct ReadingName {
  // Up to four spellings of one reading. A row that gives fewer leaves the rest null, which the
  // lookup has to skip.
  const char* names[4];
  // Goes between the head and the question mark, so it starts with its own colon.
  const char* suffix;
  bool measure;
};

constexpr ReadingName kReadingNames[] = {
    {{"VOLT"}, ":VOLT", true},
    {{"VMin"}, ":VOLT:MIN", true},
    {{"VMax"}, ":VOLT:MAX", true},
    {{"VLow"}, ":VOLT:LOW", true},
    {{"VHigh"}, ":VOLT:HIGH", true},
    {{"CURR"}, ":CURR", true},
    {{"IMin"}, ":CURR:MIN", true},
    {{"IMax"}, ":CURR:MAX", true},
    {{"ILow"}, ":CURR:LOW", true},
    {{"IHigh"}, ":CURR:HIGH", true},
    {{"POW"}, ":POW", true},
    {{"PMin"}, ":POW:MIN", true},
    {{"PMax"}, ":POW:MAX", true},
    {{"Cap"}, ":CAP", true},
    {{"Ener", "Energy"}, ":ENER", true},
    {{"AH", "AHO", "AHOur"}, ":AHO", true},
    {{"WH", "WHO", "WHOur"}, ":WHO", true},
    {{"VLOC", "VOLTLOC", "LOCV", "LOCVOLT"}, ":LOC:VOLT", false},
    {{"VREM", "VOLTREM", "REMV", "REMVOLT"}, ":REM:VOLT", false},
};

// Finds the suffix by the first row with a matching name, ignoring case. An unknown name gives an
// empty suffix rather than an error, so the query becomes the bare head, such as "MEAS?".
const char* ReadingSuffix(const char* name, bool fetch) {
  for (const ReadingName& row : kReadingNames) {
    // Measuring passes over the fetch-only rows: "VLOC" gives ":LOC:VOLT" for a fetch but an empty
    // suffix for a measurement.
    if (!fetch && !row.measure) continue;
    for (const char* n : row.names)
      if (n && StrCmpIA(name, n) == 0) return row.suffix;
  }
  return "";
}

}  // namespace

// Shared by the voltage, current and power readings. The caller's four names must stand in the
// order minimum, maximum, low, high, because the index of the match picks the tail: "IMax" with
// head "MEAS:CURR" asks "MEAS:CURR:MAX?". A name that matches none asks for the plain reading,
// "MEAS:CURR?".
int KmLoad::MeasureOne(const char* head, const char* name, const char* const names[4], char* answer) {
  if (!Ready() || !m_kmc.QuerySingle) return StatusNotReady;  // the last status stays
  m_status = StatusSuccess;
  // The order is tied to the names arrays of the callers; reordering one side alone would query
  // the wrong quantity.
  static const char* const kTails[4] = {":MIN", ":MAX", ":LOW", ":HIGH"};
  std::string query = head;
  for (int i = 0; i < 4; ++i)
    if (StrCmpIA(name, names[i]) == 0) query += kTails[i];
  query += "?";
  float value = 0;
  const int32_t status = QuerySingle(query, &value);
  if (status < 0) value = 0;  // a failed query answers 0, whatever the driver left
  AnswerFormat(answer, "%f", static_cast<double>(value));
  return status;
}

int KmLoad::KorLoad_MeasureVoltage(const char* name, char* answer) {
  static const char* const kNames[4] = {"VMin", "VMax", "VLow", "VHigh"};
  return MeasureOne("MEAS:VOLT", name, kNames, answer);
}

int KmLoad::KorLoad_MeasureCurrent(const char* name, char* answer) {
  static const char* const kNames[4] = {"IMin", "IMax", "ILow", "IHigh"};
  return MeasureOne("MEAS:CURR", name, kNames, answer);
}

int KmLoad::KorLoad_MeasurePower(const char* name, char* answer) {
  static const char* const kNames[4] = {"PMin", "PMax", "PLow", "PHigh"};
  return MeasureOne("MEAS:POW", name, kNames, answer);
}

int KmLoad::KorPM_Measure(const char* name, char* answer) { return KorLoad_MeasurePower(name, answer); }

int KmLoad::KorLoad_MeasureCapability(const char*, char* answer) {
  if (!Ready()) return StatusNotReady;
  float value = 0;
  const int32_t status = QuerySingle("MEAS:CAP?", &value);
  // Only a missing driver entry leaves the answer untouched. A query that ran and failed goes on
  // and answers 0.
  if (status == StatusNotReady && !m_kmc.QuerySingle) return status;
  if (status < 0) value = 0;  // a failed query answers 0, whatever the driver left
  AnswerFormat(answer, "%f", static_cast<double>(value));
  return status;
}

// Joins head, suffix and question mark into one query, so a fetch of "AH" asks "FETC:AHO?".
int KmLoad::Reading(const char* head, const char* name, bool fetch, char* answer) {
  if (!Ready()) return StatusNotReady;
  // The debug line goes out before the query and does not depend on its outcome.
  if (fetch && Model().loadFetchDebug) OutputDebugStringA(Model().loadFetchDebug);
  float value = 0;
  const int32_t status = QuerySingle(std::string(head) + ReadingSuffix(name, fetch) + "?", &value);
  if (status == StatusNotReady && !m_kmc.QuerySingle) return status;
  if (status < 0) value = 0;  // a failed query answers 0, whatever the driver left
  AnswerFormat(answer, "%f", static_cast<double>(value));
  return status;
}

int KmLoad::KorDMM_Measure(const char* name, char* answer) { return Reading("MEAS", name, false, answer); }
// The true does two things: it opens the fetch-only names and allows the model's debug line.
int KmLoad::KorDMM_Fetch(const char* name, char* answer) { return Reading("FETC", name, true, answer); }

}  // namespace zn::km
