// The meter's session operations, the validity of its series and the reset of its
// counters and logs.
#include <algorithm>

#include "framework/library_frame.h"
#include "platform/profile.h"
#include "platform/shell_strings.h"
#include "wrappers/km2100/km_text.h"
#include "wrappers/km2100/meter.h"

namespace zn::km {

namespace {

constexpr int32_t kDefaultValidityMs = 50;
constexpr int32_t kShortestValidityMs = 20;


}  // namespace

// The meter binds its table and reads "Simulate" only after a load.
int KmMeter::LoadDriver(const wchar_t* name) {
  const int loaded = newer::CDriverWrapperBase::LoadDriver(name);
  if (loaded == 1) BindLoadedDriver();
  return loaded;
}

KmMeter::KmMeter(const wchar_t* type, const wchar_t* driver) : KmWrapper(type, driver) {
  const std::wstring& path = newer::FixedSettingsPath();
  const auto setting =
      static_cast<int32_t>(GetPrivateProfileIntW(Model().section, L"ExpiredTime", kDefaultValidityMs, path.c_str()));
  const int32_t validity = std::max(setting, kShortestValidityMs);
  for (SeriesSet* set : {&m_dlog, &m_elog})
    for (TimedSeries& series : *set) series.validityMs = validity;
}

int32_t KmMeter::ZnPreConfig() {
  // The write's failure shows only in the last status.
  if (Ready()) Write("FORMat BINary");
  return StatusSuccess;
}

int32_t KmMeter::ZnGetInstrInfo(char* info) {
  if (!Ready()) return StatusNotReady;
  if (m_bSimulate) {
    Answer(info, Model().simulatingInfo);
    return StatusSuccess;
  }
  return KmWrapper::ZnGetInstrInfo(info);
}

int KmMeter::KorDMM_ResetMeasurement(const char* what) {
  if (!Ready()) return StatusNotReady;
  if (m_bSimulate) return StatusSuccess;
  if (AnyNoCase(what, {"AH", "AHO", "AHOur"})) return Write("SENS:AHO:RES");
  if (AnyNoCase(what, {"WH", "WHO", "WHOur"})) return Write("SENS:WHO:RES");
  if (AnyNoCase(what, {"DLOG"})) return ReadDLogData("0", "MAX", true);
  if (AnyNoCase(what, {"ELOG"})) return ReadELogData(true);
  return m_status;
}

int32_t KmMeter::ReservedOperation(int) { return StatusNotReady; }

}  // namespace zn::km
