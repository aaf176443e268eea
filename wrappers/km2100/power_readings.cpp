// The power source's readings: cached "FETC?" values, single FETC and MEAS queries, and
// the three KorPow_Measure operations.
#include <cstring>

#include "framework/shared_library_client.h"
#include "platform/debug_output.h"
#include "platform/format.h"
#include "platform/shell_strings.h"
#include "platform/text.h"
#include "wrappers/km2100/km_text.h"
#include "wrappers/km2100/power_source.h"

namespace zn::km {

namespace {

// The names refer to a temporary array that lasts only for the call that builds the rows, so a row
// must not be stored. The suffix points to a string literal and may be returned.
struct NameRow {
  std::initializer_list<const char*> names;
  const char* suffix;
};

// Compares without regard to case and returns the suffix of the first row that holds the name. An
// unknown name yields none, so with the default a caller's query falls back to its bare head, such
// as "FETC?".
const char* FindSuffix(const char* name, std::initializer_list<NameRow> rows, const char* none = "") {
  for (const NameRow& row : rows)
    for (const char* n : row.names)
      if (StrCmpIA(name, n) == 0) return row.suffix;
  return none;
}


}  // namespace

// Serves two groups of names in different ways: five go through the m_fetch cache, and the rest
// become a single "FETC" query of their own.
int KmPowerSource::KorDMM_Fetch(const char* name, char* answer) {
  if (!Ready()) return StatusNotReady;
  // The status is kept because it is overwritten on the next line, before it is known whether a
  // query can be made at all.
  const int32_t previous = m_status;
  m_status = StatusSuccess;

  // Only the address is chosen here. It is read after FetchAll returns, so a value stored by that
  // call is the one handed out.
  const float* cached = nullptr;
  if (AnyNoCase(name, {"VOLT"})) cached = &m_fetch.volt;
  else if (AnyNoCase(name, {"CURR"})) cached = &m_fetch.curr;
  else if (AnyNoCase(name, {"POW"})) cached = &m_fetch.pow;
  else if (AnyNoCase(name, {"AH", "AHO", "AHOur"})) cached = &m_fetch.ampHours;
  else if (AnyNoCase(name, {"WH", "WHO", "WHOur"})) cached = &m_fetch.wattHours;

  if (cached) {
    const int32_t result = m_fetch.FetchAll();
    if (result >= 0) {
      // At most 20 bytes are written. "%g" gives no more than six significant digits, so even a
      // text like -1.23457e+38 fits uncut.
      if (answer) CopyTruncated(answer, 20, FormatA("%g", static_cast<double>(*cached)));
      m_status = StatusSuccess;
      return StatusSuccess;
    }
    // A failed exchange leaves the answer as it was and reports its status; the KM2100
    // answers a missing session with 0 and the answer untouched.
    if (!Model().fetchKeepsStatus && result == StatusNotReady) return StatusSuccess;
    // The model's entry doubles as switch and format string: when it is null nothing is printed,
    // otherwise it must take the one integer result.
    if (Model().fetchAhDebug && AnyNoCase(name, {"AH", "AHO", "AHOur"}))
      OutputDebugStringW(FormatW(Model().fetchAhDebug, result).c_str());
    m_status = result;
    return result;
  }

  const char* suffix = FindSuffix(name, {{{"Cap"}, ":CAP"},
                                         {{"VMin"}, ":VOLT:MIN"},
                                         {{"VMax"}, ":VOLT:MAX"},
                                         {{"VLow"}, ":VOLT:LOW"},
                                         {{"VHigh"}, ":VOLT:HIGH"},
                                         {{"IMin"}, ":CURR:MIN"},
                                         {{"IMax"}, ":CURR:MAX"},
                                         {{"ILow"}, ":CURR:LOW"},
                                         {{"IHigh"}, ":CURR:HIGH"},
                                         {{"PMin"}, ":POW:MIN"},
                                         {{"PMax"}, ":POW:MAX"},
                                         {{"Ener", "Energy"}, ":ENER"},
                                         {{"VLOC", "VOLTLOC", "LOCV", "LOCVOLT"}, ":LOC:VOLT"},
                                         {{"VREM", "VOLTREM", "REMV", "REMVOLT"}, ":REM:VOLT"}});
  // Only names outside the cache reach this test; for the five cached ones FetchAll has already
  // decided the result.
  if (m_bSimulate) {
    AnswerFormat(answer, "%f", 0.0);
    return StatusSuccess;
  }
  if (!m_kmc.QuerySingle) {
    m_status = previous;  // a missing entry leaves the last status
    return StatusNotReady;
  }
  float value = 0;
  const int32_t status = QuerySingle(std::string("FETC") + suffix + "?", &value);
  // The answer is written whatever the status is, so the text alone does not show that a reading
  // succeeded.
  AnswerFormat(answer, "%f", static_cast<double>(value));
  return status;
}

// Builds one query and one simulated value from the name, then uses one of the two. Four groups of
// names have a query and a random source of their own; the others share the suffix table.
int KmPowerSource::KorDMM_Measure(const char* name, char* answer) {
  if (!Ready()) return StatusNotReady;
  const int32_t previous = m_status;
  m_status = StatusSuccess;

  std::string query;
  float simulated = 0;
  // The simulated value is drawn whether or not the wrapper simulates.
  if (AnyNoCase(name, {"AH", "AHO", "AHOur"})) {
    query = "MEAS:AHO?";
    simulated = static_cast<float>(RandomDouble(5.0, 5.1));
  } else if (AnyNoCase(name, {"WH", "WHO", "WHOur"})) {
    query = "MEAS:WHO?";
    simulated = static_cast<float>(RandomDouble(10.0, 10.1));
  } else if (AnyNoCase(name, {"RV", "RemVolt", "RemoteVolt"})) {
    query = "MEAS:REM:VOLT?";
    simulated = static_cast<float>(RandomDouble(10.0, 10.1));
  } else if (AnyNoCase(name, {"Reverse"})) {
    query = "SYSTem:ANTI:ACCEss?";
    simulated = static_cast<float>(RandomLong());
  } else {
    // Names in the table draw no random number, so their simulated answer is "0.000000". "VMax"
    // asks "MEAS:VOLT:MAX?", and an unknown name asks "MEAS?".
    query = std::string("MEAS") +
            FindSuffix(name, {{{"VOLT"}, ":VOLT"},
                              {{"VMin"}, ":VOLT:MIN"},
                              {{"VMax"}, ":VOLT:MAX"},
                              {{"VLow"}, ":VOLT:LOW"},
                              {{"VHigh"}, ":VOLT:HIGH"},
                              {{"CURR"}, ":CURR"},
                              {{"IMin"}, ":CURR:MIN"},
                              {{"IMax"}, ":CURR:MAX"},
                              {{"ILow"}, ":CURR:LOW"},
                              {{"IHigh"}, ":CURR:HIGH"},
                              {{"POW"}, ":POW"},
                              {{"PMin"}, ":POW:MIN"},
                              {{"PMax"}, ":POW:MAX"},
                              {{"Cap"}, ":CAP"},
                              {{"Ener", "Energy"}, ":ENER"}}) +
            "?";
  }
  if (m_bSimulate) {
    AnswerFormat(answer, "%f", static_cast<double>(simulated));
    return StatusSuccess;
  }
  if (!m_kmc.QuerySingle) {
    // With no driver entry no exchange takes place, so the status from before the call is put
    // back.
    m_status = previous;
    return StatusNotReady;
  }
  // The drawn number is the starting value; if the query stores nothing, that number is what the
  // answer shows, and the status has to be checked.
  float value = simulated;
  const int32_t status = QuerySingle(query, &value);
  AnswerFormat(answer, "%f", static_cast<double>(value));
  return status;
}

// Shared body of the three KorPow_Measure operations. suffixes must list the names in the order
// minimum, maximum, low, high, because each is matched by position with a tail; low and high bound
// the simulated value only.
int KmPowerSource::MeasureOne(const char* head, const char* name, const char* const suffixes[4], double low,
                              double high, char* answer) {
  if (!Ready()) return StatusNotReady;
  if (m_bSimulate) {
    // The cast to float rounds the drawn value to single precision, the type in which a real
    // reading arrives.
    AnswerFormat(answer, "%g", static_cast<double>(static_cast<float>(RandomDouble(low, high))));
    return StatusSuccess;
  }
  if (!m_kmc.QuerySingle) return StatusNotReady;  // the last status stays
  m_status = StatusSuccess;
  static const char* const kTails[4] = {":MIN", ":MAX", ":LOW", ":HIGH"};
  std::string query = head;
  for (int i = 0; i < 4; ++i)
    if (StrCmpIA(name, suffixes[i]) == 0) query += kTails[i];
  query += "?";
  float value = 0;
  const int32_t status = QuerySingle(query, &value);
  AnswerFormat(answer, "%f", static_cast<double>(value));
  return status;
}

int KmPowerSource::KorPow_MeasureVoltage(const char* name, char* answer) {
  // The order has to follow kTails in MeasureOne; swapping two entries would silently query the
  // wrong extreme.
  static const char* const kNames[4] = {"VMin", "VMax", "VLow", "VHigh"};
  return MeasureOne("MEAS:VOLT", name, kNames, 50.0, 50.6, answer);
}

int KmPowerSource::KorPow_MeasureCurrent(const char* name, char* answer) {
  static const char* const kNames[4] = {"IMin", "IMax", "ILow", "IHigh"};
  return MeasureOne("MEAS:CURR", name, kNames, 2.5, 2.55, answer);
}

int KmPowerSource::KorPow_MeasurePower(const char* name, char* answer) {
  static const char* const kNames[4] = {"PMin", "PMax", "PLow", "PHigh"};
  // A simulated power lies between 100 and 120 and is drawn on its own, so it need not equal the
  // product of a simulated voltage and current.
  return MeasureOne("MEAS:POW", name, kNames, 100.0, 120.0, answer);
}

}  // namespace zn::km
