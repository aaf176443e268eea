#include "wrappers/km1800/km1800_wrapper.h"

#include <cstdarg>
#include <cstring>

#include "framework/bases/dmm_wrapper_base.h"
#include "framework/bases/load_wrapper_base.h"
#include "framework/bases/power_wrapper_base.h"
#include "framework/shared_library_client.h"
#include "platform/format.h"
#include "platform/shell_strings.h"
#include "platform/text.h"
#include "wrappers/km1800/keyword_maps.h"

namespace zn::km1800 {

template <class Base>
Km1800Wrapper<Base>::Km1800Wrapper(const wchar_t* type, const wchar_t* driver) {
  this->m_strType = TrimmedWhiteSpace(type);
  this->m_strDriverName = TrimmedWhiteSpace(driver);
}

template <class Base>
int Km1800Wrapper<Base>::LoadDriver(const wchar_t* name) {
  const int loaded = newer::CDriverWrapperBase::LoadDriver(name);
  if (loaded == 0) return 0;
  IviDriverEntries& e = this->m_ivi;
  e = IviDriverEntries{};
  if (HMODULE d = this->m_hDriver) {
    e.lpfInitWithOptions = GetProcAs<decltype(e.lpfInitWithOptions)>(d, "KM1800PI_InitWithOptions");
    e.lpfClose = GetProcAs<decltype(e.lpfClose)>(d, "KM1800PI_close");
    e.lpfSetAttributeViString = GetProcAs<decltype(e.lpfSetAttributeViString)>(d, "KM1800PI_SetAttributeViString");
    e.lpfGetAttributeViString = GetProcAs<decltype(e.lpfGetAttributeViString)>(d, "KM1800PI_GetAttributeViString");
    e.lpfGetAttributeViSession = GetProcAs<decltype(e.lpfGetAttributeViSession)>(d, "KM1800PI_GetAttributeViSession");
    e.lpfSetAttributeViInt32 = GetProcAs<decltype(e.lpfSetAttributeViInt32)>(d, "KM1800PI_SetAttributeViInt32");
    e.lpfGetAttributeViInt32 = GetProcAs<decltype(e.lpfGetAttributeViInt32)>(d, "KM1800PI_GetAttributeViInt32");
    e.lpfSetAttributeViReal64 = GetProcAs<decltype(e.lpfSetAttributeViReal64)>(d, "KM1800PI_SetAttributeViReal64");
    e.lpfGetAttributeViReal64 = GetProcAs<decltype(e.lpfGetAttributeViReal64)>(d, "KM1800PI_GetAttributeViReal64");
    e.lpfSetAttributeViBoolean = GetProcAs<decltype(e.lpfSetAttributeViBoolean)>(d, "KM1800PI_SetAttributeViBoolean");
    e.lpfGetAttributeViBoolean = GetProcAs<decltype(e.lpfGetAttributeViBoolean)>(d, "KM1800PI_GetAttributeViBoolean");
    e.lpfErrorQuery = GetProcAs<decltype(e.lpfErrorQuery)>(d, "KM1800PI_error_query");
  }
  const bool complete = e.lpfInitWithOptions && e.lpfClose && e.lpfSetAttributeViString &&
                        e.lpfGetAttributeViString && e.lpfGetAttributeViSession && e.lpfSetAttributeViInt32 &&
                        e.lpfGetAttributeViInt32 && e.lpfSetAttributeViReal64 && e.lpfGetAttributeViReal64 &&
                        e.lpfSetAttributeViBoolean && e.lpfGetAttributeViBoolean && e.lpfErrorQuery;
  // A missing function leaves the module loaded; the result only says it is incomplete.
  return complete ? loaded : 0;
}

template <class Base>
int32_t Km1800Wrapper<Base>::ZnInitWithOptions(const wchar_t* resource, unsigned short idQuery, unsigned short reset,
                                               const wchar_t* options, const wchar_t*) {
  if (resource) newer::CDriverWrapperBase::ZnInitWithOptions(resource, idQuery, reset, options, nullptr);
  if (!this->m_hDriver || !this->m_ivi.lpfInitWithOptions) return StatusNotReady;
  const std::string ansiResource = AnsiFromWide(resource);
  const std::string ansiOptions = AnsiFromWide(options);
  // The ID-query and reset values reach the driver as the host gave them.
  this->m_status = this->m_ivi.lpfInitWithOptions(resource ? ansiResource.c_str() : nullptr, idQuery, reset,
                                                  options ? ansiOptions.c_str() : nullptr, &this->m_vi);
  return this->m_status;
}

template <class Base>
int32_t Km1800Wrapper<Base>::ZnClose() {
  // The driver and the extension stay loaded, and the session value stays.
  if (!this->m_hDriver || !this->m_ivi.lpfClose) return StatusNotReady;
  this->m_status = this->m_ivi.lpfClose(this->m_vi);
  return this->m_status;
}

template <class Base>
int Km1800Wrapper<Base>::LoadExtendedLib(const char* name) {
  if (name) return Base::LoadExtendedLib(name);
  using WriteLogFn = int (*)(int, const wchar_t*, const wchar_t*);
  if (auto log = SharedFunction<WriteLogFn>("WriteLog"))
    log(1, L"ZN4K", L"ExecCmdEx: Reload all ext module for all driver wrappers.");
  // Each peer reloads under its own module name, never under this object's.
  const size_t count = this->m_arrExtPeers.size();
  for (size_t i = 0; i < count && i < this->m_arrExtPeers.size(); ++i) {
    newer::CDriverWrapperBase* peer = this->m_arrExtPeers[i];
    const std::string own = peer->ExtensionName();
    peer->LoadExtendedLib(own.c_str());
  }
  return 1;
}

template <class Base>
std::wstring Km1800Wrapper<Base>::ExtensionLoadedLine(const std::wstring& path) const {
  return FormatW(L"ExecCmdEx: The ext module is loaded successfully for specifed module [ %s  ## %s ] -- ",
                 this->m_strName.c_str(), this->m_strType.c_str()) +
         path;
}

template <class Base>
std::wstring Km1800Wrapper<Base>::ExtensionFailedLine(const std::wstring& path) const {
  return FormatW(L"ExecCmdEx: Failed to execute LoadExtendedLib() for specifed module [ %s  ## %s ] -- ",
                 this->m_strName.c_str(), this->m_strType.c_str()) +
         path;
}

template <class Base>
int Km1800Wrapper<Base>::IsSerialResource() const {
  return StrCmpNIA(this->m_szResource, "COM", 3) == 0 || StrCmpNIA(this->m_szResource, "ASRL", 4) == 0 ? 1 : 0;
}

template <class Base>
int Km1800Wrapper<Base>::Write(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string command = VFormatA(format, args);
  va_end(args);
  return WriteText(command);
}

template <class Base>
int Km1800Wrapper<Base>::WriteText(const std::string& command, int length) {
  SelectOwnChannel();
  return WriteUnselected(command, length);
}

template <class Base>
int Km1800Wrapper<Base>::WriteForm(const char* form, const char* text) {
  return WriteText(FormatA(form, text));
}

template <class Base>
int Km1800Wrapper<Base>::SetTriggerSource(const char* kind, const char* source) {
  if (!Ready()) return StatusNotReady;
  const char* mapped = FindAlias(kTriggerSources, source);
  const char* form = FindAlias(kTriggerKinds, kind);
  return WriteForm(form ? form : kDefaultTriggerKind, mapped ? mapped : source);
}

template <class Base>
int Km1800Wrapper<Base>::WriteUnselected(const std::string& command, int length) {
  this->m_status = SharedWrite(this->m_vi, command.c_str(), length);
  return this->m_status;
}

template <class Base>
int Km1800Wrapper<Base>::Read(const char* query, bool withLength, int capacity, char (&reply)[kReplySize]) {
  SelectOwnChannel();
  return ReadUnselected(query, withLength, capacity, reply);
}

template <class Base>
int Km1800Wrapper<Base>::ReadUnselected(const char* query, bool withLength, int capacity,
                                        char (&reply)[kReplySize]) {
  std::memset(reply, 0, kReplySize);
  int room = capacity;
  const int length = withLength ? static_cast<int>(std::strlen(query)) : 0;
  this->m_status = SharedRead(this->m_vi, query, length, reply, capacity > 0 ? &room : nullptr);
  reply[kReplySize - 1] = '\0';
  return this->m_status;
}

template <class Base>
int Km1800Wrapper<Base>::Get(const char* query, bool withLength, int capacity, char* out, size_t maxChars) {
  char reply[kReplySize];
  const int status = Read(query, withLength, capacity, reply);
  if (status >= 0) Answer(out, reply, maxChars);
  return status;
}

template <class Base>
void Km1800Wrapper<Base>::Answer(char* out, const char* text, size_t maxChars) {
  if (out) CopyTruncated(out, maxChars + 1, text ? text : "");
}

template <class Base>
void Km1800Wrapper<Base>::AnswerFormat(char* out, size_t maxChars, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = VFormatA(format, args);
  va_end(args);
  Answer(out, text.c_str(), maxChars);
}

template class Km1800Wrapper<newer::CPowerWrapperBase>;
template class Km1800Wrapper<newer::CLoadWrapperBase>;
template class Km1800Wrapper<newer::CDmmWrapperBase>;

}  // namespace zn::km1800
