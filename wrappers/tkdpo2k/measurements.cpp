// KorDSO_Meas: one automatic measurement of a channel, chosen by a short name.
#include "framework/shared_library_client.h"
#include "platform/format.h"
#include "platform/shell_strings.h"
#include "platform/text.h"
#include "wrappers/tkdpo2k/scope.h"

namespace zn::tk {

namespace {

struct MeasurementName {
  const char* name;  // compared without regard to case; the first match decides
  ViInt32 function;  // IviScope measurement function, or the driver's own above 1000
};

constexpr MeasurementName kMeasurements[] = {
    {"FREQ", 2},     {"PERIOD", 3},  {"PERI", 3},   {"VCRMS", 16}, {"VCRM", 16},   {"CRMS", 16},   {"CRM", 16},
    {"VPP", 5},      {"PK2PK", 5},   {"PKPK", 5},   {"PK2", 5},    {"VA", 10},     {"MEAN", 10},   {"RT", 0},
    {"RIS", 0},      {"FT", 1},      {"FALL", 1},   {"WP", 12},    {"PWI", 12},    {"WN", 11},     {"NWI", 11},
    {"VMAX", 6},     {"MAXI", 6},    {"VMIN", 7},   {"MINI", 7},   {"DCP", 14},    {"PDU", 14},    {"CURRMS", 0},
    {"CURSOR", 0},   {"AMPL", 15},   {"AMP", 15},   {"CMEAN", 0},  {"VHIGH", 8},   {"HIG", 8},     {"VLOW", 9},
    {"LOW", 9},      {"DCN", 13},    {"NDU", 13},   {"POS", 18},   {"POVER", 18},  {"NOS", 1001},  {"NOVER", 1001},
    {"AREA", 1005},  {"CAREA", 1006}, {"VRMS", 4},  {"RMS", 4},
};

const MeasurementName* FindMeasurement(const char* name) {
  for (const MeasurementName& m : kMeasurements)
    if (StrCmpIA(name, m.name) == 0) return &m;
  return nullptr;
}

}  // namespace

int Tkdpo2kScope::KorDSO_Meas(const char* channel, const char* name, char* value) {
  if (!Ready()) return StatusNotReady;
  auto fetch = DriverFunction<fn::FetchMeasurement>("tkdpo2k_FetchWaveformMeasurement");
  if (!fetch) return Missing();
  if (!name || !value) return Refuse();
  const MeasurementName* measurement = FindMeasurement(name);
  if (!measurement) {
    // Not an error for the caller: only the log tells.
    WriteLogLine(3, m_strType.c_str(), (L"Error: Invalid parameters - " + WideFromAnsi(name)).c_str());
    return StatusSuccess;
  }
  ViReal64 result = 0.0;
  const int32_t status =
      Store(fetch(m_vi, NormalizeChannelName(channel).c_str(), measurement->function, &result));
  Answer(value, FormatA("%.12f", result));  // whatever the status: 0.000000000000 after a failure
  return status;
}

}  // namespace zn::tk
