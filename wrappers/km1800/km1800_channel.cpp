#include "wrappers/km1800/km1800_channel.h"

#include <cstring>
#include <cwctype>

#include "framework/bases/load_wrapper_base.h"
#include "framework/bases/power_wrapper_base.h"
#include "framework/library_frame.h"
#include "framework/shared_library_client.h"
#include "platform/c_locale.h"
#include "platform/format.h"
#include "platform/profile.h"
#include "platform/shell_strings.h"
#include "platform/text.h"

namespace zn::km1800 {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

template <class Base>
int Km1800Channel<Base>::SelectChannel(int channel) {
  if (!this->Ready()) return StatusNotReady;
  if (channel <= 0) channel = this->m_nChannel;
  this->m_status = StatusSuccess;
  return this->WriteUnselected(FormatA("CHAN %d", channel));
}

template <class Base>
void Km1800Channel<Base>::SetChannel(const wchar_t* channel) {
  newer::CDriverWrapperBase::SetChannel(channel);
  if (!channel) return;
  std::wstring upper(channel);
  for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(c));
  const size_t first = upper.find_first_not_of(L"CH");
  const int number = first == std::wstring::npos ? 0 : StrToIntW(upper.c_str() + first);
  std::memset(this->m_szChannel, 0, sizeof this->m_szChannel);
  CopyTruncated(this->m_szChannel, sizeof this->m_szChannel, std::to_string(number));
}

template <class Base>
int Km1800Channel<Base>::SetChannelNumber(const char* text) {
  if (!this->Ready()) return StatusNotReady;
  const int channel = StrToIntA(text);
  return SelectChannel(channel <= 0 ? this->m_nChannel : channel);
}

template <class Base>
int32_t Km1800Channel<Base>::ZnGetInstrInfo(char* info) {
  if (!this->Ready()) return StatusNotReady;
  char reply[kReplySize];
  const int status = this->Read("*IDN?\n", true, kReplySize, reply);
  if (status >= 0) {
    this->Answer(info, reply, kReplySize - 1);
    // The model is the reply's second comma-separated field, blanks trimmed.
    std::memset(m_szModel, 0, sizeof m_szModel);
    ScanA(reply, "%*[^,],%49[^,]", m_szModel);
    StrTrimA(m_szModel, " ");
  }
  return status;
}

template <class Base>
int Km1800Channel<Base>::DeviceFunction(int notReady) {
  if (!this->Ready()) return notReady;
  if (m_szModel[0] == '\0') {
    char scratch[kReplySize] = {};
    ZnGetInstrInfo(scratch);
  }
  if (std::strstr(m_szModel, "Q63")) {
    char reply[kReplySize];
    if (this->Read("SYST:FUNC?\n", true, kReplySize, reply) < 0) return 1;
    const char* p = reply;
    while (IsBlank(*p)) ++p;
    return StrCmpNIA(p, "SOUR", 4) == 0 ? 1 : 2;
  }
  if (std::strstr(m_szModel, "Q57") || std::strstr(m_szModel, "Q58")) return 1;
  if (std::strstr(m_szModel, "Q59")) return 2;
  return 1;
}

template <class Base>
int32_t Km1800Channel<Base>::ZnSetDeviceFunction(int function) {
  if (!this->Ready()) return StatusNotReady;
  const std::string command = function == 2 ? "SYST:FUNC LOAD" : "SYST:FUNC SOUR";
  return this->WriteText(command, static_cast<int>(command.size()));
}

template <class Base>
int32_t Km1800Channel<Base>::ZnGetProductType(int* type) {
  if (!this->Ready()) return StatusNotReady;
  char reply[kReplySize];
  const int status = this->Read("SYST:DEV:TYPE?\n", true, kReplySize, reply);
  if (status >= 0 && type) *type = StrToIntA(reply);
  return status;
}

template <class Base>
int Km1800Channel<Base>::Preset(int remoteStatus, const wchar_t* key, const std::function<int(const char*)>& set) {
  this->m_status = remoteStatus;
  const std::wstring path = newer::ModuleFixedSettingsPath();
  if (path.empty()) return this->m_status;
  const UINT value = GetPrivateProfileIntW(L"Initialization", key, 0, path.c_str());
  if (value == 2) return this->m_status;
  this->m_status = set(value == 1 ? "1" : "0");
  return this->m_status;
}

template <class Base>
int Km1800Channel<Base>::FactoryText(int (*read)(ViSession, char*), char* out) {
  if (!this->Ready()) return StatusNotReady;
  char scratch[kReplySize] = {};
  this->m_status = read(this->m_vi, out ? out : scratch);
  return this->m_status;
}

template <class Base>
int Km1800Channel<Base>::ErrorText(char* out, bool needsInherentEntry) {
  if (!this->Ready()) return StatusNotReady;
  using ErrorQueryFn = ViStatus (*)(ViSession, ViInt32*, char*);
  auto query = this->template DriverFunction<ErrorQueryFn>("KM1800PI_error_query");
  if (!query || (needsInherentEntry && !this->m_ivi.lpfErrorQuery)) return StatusNotReady;
  ViInt32 code = 0;
  char message[kReplySize] = {};
  this->m_status = query(this->m_vi, &code, message);
  message[kReplySize - 1] = '\0';
  // The caller's buffer holds 256 bytes: the code and as much of the message as fits.
  if (this->m_status == 0) this->AnswerFormat(out, kReplySize - 1, "%ld,%s", code, message);
  return this->m_status;
}

template <class Base>
int Km1800Channel<Base>::StateFlag(ViAttr attr, char* out, bool evenOnWarning) {
  if (!this->Ready()) return StatusNotReady;
  if (!this->m_ivi.lpfGetAttributeViBoolean) return StatusNotReady;
  ViBoolean flag = 0;
  this->m_status = this->m_ivi.lpfGetAttributeViBoolean(this->m_vi, this->m_szChannel, attr, &flag);
  if (this->m_status == 0 || (evenOnWarning && this->m_status > 0))
    this->AnswerFormat(out, 9, "%hd", static_cast<short>(flag));
  return this->m_status;
}

template class Km1800Channel<newer::CPowerWrapperBase>;
template class Km1800Channel<newer::CLoadWrapperBase>;

}  // namespace zn::km1800
