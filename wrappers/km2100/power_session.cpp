// The power source's session, presets, identity, device function and status word.
#include <cwctype>
#include <cstring>

#include "framework/library_frame.h"
#include "platform/profile.h"
#include "platform/shell_strings.h"
#include "platform/text.h"
#include "platform/visa.h"
#include "wrappers/km2100/power_source.h"

namespace zn::km {

// Opens and closes the driver session, puts the supply into its starting state and answers
// questions about what the instrument is. Initialisation has to come first, because the other
// calls test the loaded module or Ready() and refuse or fall back without it. Under m_bSimulate
// the identity queries answer from fixed values and send nothing.
KmPowerSource::KmPowerSource(const wchar_t* type, const wchar_t* driver) : KmWrapper(type, driver) {}

int KmPowerSource::ZnSetAttribute(int id, void* value) {
  // In simulation every attribute is taken and ignored; only the settings file can end it.
  if (m_bSimulate) return 1;
  return KmWrapper::ZnSetAttribute(id, value);
}

int KmPowerSource::ZnGetDeviceFunction() {
  if (!m_kmc.module || m_bSimulate) return 1;
  char reply[kReplySize] = {};
  if (QueryText("SYST:FUNC?\n", reply) < 0) return 1;
  // StrCmpNIA ignores case and compares four characters, so "SOURCE" and "sour" both give 1; any
  // other successful reply, even an empty one, gives 2.
  return StrCmpNIA(reply, "SOUR", 4) == 0 ? 1 : 2;
}

int32_t KmPowerSource::ZnSetDeviceFunction(int function) {
  if (!m_kmc.module) return StatusNotReady;
  return Write("SYST:FUNC %s", function == 2 ? "LOAD" : "SOUR");
}

void KmPowerSource::SetChannel(const wchar_t* channel) {
  KmWrapper::SetChannel(channel);
  NumberChannelText(channel);
}

int32_t KmPowerSource::ZnInitWithOptions(const wchar_t* resource, unsigned short idQuery, unsigned short reset,
                                         const wchar_t* options, const wchar_t*) {
  // A null resource skips the base initialisation, so the call then relies on a driver that is
  // already loaded.
  if (resource) newer::CDriverWrapperBase::ZnInitWithOptions(resource, idQuery, reset, options, nullptr);
  if (!m_hDriver || !m_kmc.inherent.lpfInitWithOptions) return StatusNotReady;
  // OpenSession's outcome is read from m_status, so it is preset to not ready in case no step sets
  // it.
  m_status = StatusNotReady;
  OpenSession(resource, idQuery, reset, options);
  m_fetch.Bind(&m_kmc, m_vi);
  m_fetch.ReadInterfaceType();
  return m_status;
}

int32_t KmPowerSource::ZnClose() {
  m_status = StatusNotReady;
  // The session is closed through the driver's own entry before the base close and Clear(), while
  // that pointer is still in place.
  if (m_hDriver && m_ivi.lpfClose) m_status = m_ivi.lpfClose(m_vi);
  newer::CDriverWrapperBase::ZnClose();
  m_kmc.Clear();
  return m_status;
}

int32_t KmPowerSource::ZnPreConfig() {
  m_status = KorPow_RemoteMode();
  const std::wstring path = newer::ModuleFixedSettingsPath();
  if (path.empty()) return m_status;
  const UINT enable = GetPrivateProfileIntW(L"Initialization", L"PowOutpEna", 0, path.c_str());
  if (enable == 2) return m_status;
  m_status = KorPow_SetOutputState(enable == 1 ? "1" : "0");
  return m_status;
}

int32_t KmPowerSource::ZnGetInstrInfo(char* answer) {
  if (!Ready()) return StatusNotReady;
  if (m_bSimulate) {
    AnswerReply(answer, Model().simulatingInfo);
    return StatusSuccess;
  }
  return KmWrapper::ZnGetInstrInfo(answer);
}

int32_t KmPowerSource::ZnGetInstrFuncMode(char* mode) {
  if (!Ready()) return StatusNotReady;
  if (m_bSimulate) {
    AnswerReply(mode, "SOURCE_C");
    return StatusSuccess;
  }
  char reply[kReplySize] = {};
  const int32_t status = QueryText("SYST:MACH:MODE?", reply);
  if (status >= 0) AnswerReply(mode, reply);
  return status;
}

int32_t KmPowerSource::ZnGetProductType(int* type) {
  if (!Ready()) return StatusNotReady;
  if (m_bSimulate) {
    if (type) *type = 0;
    return StatusSuccess;
  }
  char reply[kReplySize] = {};
  const int32_t status = QueryText("PROD:TYPE?\n", reply);
  // StrToIntA stops at the first non-digit: "12\n" gives 12, and text without a number gives 0.
  if (status >= 0 && type) *type = StrToIntA(reply);
  return status;
}

int32_t KmPowerSource::ZnSwitchChannel(const char* channel, intptr_t) { return KorPow_SetChannelNum(channel); }

int KmPowerSource::KorPow_QueryStatus(int lowMask, int highMask, int* out) {
  if (!Ready()) return 0;
  return ReadStatusWords(lowMask, highMask, out) == 0 ? 1 : 0;
}

}  // namespace zn::km
