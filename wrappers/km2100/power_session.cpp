// The power source's session, presets, identity, device function and status word.
#include <cwctype>
#include <cstring>

#include "platform/profile.h"
#include "platform/shell_strings.h"
#include "platform/text.h"
#include "platform/visa.h"
#include "wrappers/km2100/power_source.h"

namespace zn::km {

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
  return StrCmpNIA(reply, "SOUR", 4) == 0 ? 1 : 2;
}

int32_t KmPowerSource::ZnSetDeviceFunction(int function) {
  if (!m_kmc.module) return StatusNotReady;
  return Write("SYST:FUNC %s", function == 2 ? "LOAD" : "SOUR");
}

void KmPowerSource::SetChannel(const wchar_t* channel) {
  KmWrapper::SetChannel(channel);
  if (!channel) return;
  // The narrow text becomes the channel's number: "ch3" -> "3".
  std::wstring upper(channel);
  for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(c));
  const size_t first = upper.find_first_not_of(L"CH");
  const int number = first == std::wstring::npos ? 0 : StrToIntW(upper.c_str() + first);
  std::memset(m_szChannel, 0, sizeof m_szChannel);
  CopyTruncated(m_szChannel, kChannelSize, std::to_string(number));
}

int32_t KmPowerSource::ZnInitWithOptions(const wchar_t* resource, unsigned short idQuery, unsigned short reset,
                                         const wchar_t* options, const wchar_t*) {
  if (resource) newer::CDriverWrapperBase::ZnInitWithOptions(resource, idQuery, reset, options, nullptr);
  if (!m_hDriver || !m_kmc.inherent.lpfInitWithOptions) return StatusNotReady;
  m_status = StatusNotReady;
  OpenSession(resource, idQuery, reset, options);
  m_fetch.Bind(&m_kmc, m_vi);
  m_fetch.ReadInterfaceType();
  return m_status;
}

int32_t KmPowerSource::ZnClose() {
  m_status = StatusNotReady;
  if (m_hDriver && m_ivi.lpfClose) m_status = m_ivi.lpfClose(m_vi);
  newer::CDriverWrapperBase::ZnClose();
  m_kmc.Clear();
  return m_status;
}

int32_t KmPowerSource::ZnPreConfig() {
  m_status = KorPow_RemoteMode();
  const std::wstring path = KmSettingsPath();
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
  if (status >= 0 && type) *type = StrToIntA(reply);
  return status;
}

int32_t KmPowerSource::ZnSwitchChannel(const char* channel, intptr_t) { return KorPow_SetChannelNum(channel); }

int KmPowerSource::KorPow_QueryStatus(int lowMask, int highMask, int* out) {
  if (!Ready()) return 0;
  // Questionable-status bit -> bit of the second status word.
  static const struct {
    uint32_t from, to;
  } kQuesBits[] = {{0x1, 0x2},    {0x2, 0x1},   {0x4, 0x1},      {0x8, 0x4},      {0x10, 0x4},  {0x20, 0x800},
                   {0x40, 0x8},   {0x80, 0x400}, {0x400, 0x1000}, {0x1000, 0x40000}, {0x2000, 0x100000},
                   {0x4000, 0x10}};
  uint32_t words[2] = {0, 0};
  ViInt32 ques = 0;
  if (QueryLong("STAT:QUES?", &ques) == 0) {
    for (const auto& bit : kQuesBits)
      if (static_cast<uint32_t>(ques) & bit.from) words[1] |= bit.to;
  }
  ViInt32 oper = 0;
  QueryLong("STAT:OPER?", &oper);
  if (out) {
    out[0] = static_cast<int>(words[0] & static_cast<uint32_t>(lowMask));
    out[1] = static_cast<int>(words[1] & static_cast<uint32_t>(highMask));
  }
  return m_status == 0 ? 1 : 0;
}

}  // namespace zn::km
