/*
 * Implements the shared wrapper layer between the instrument-class bases and the driver's function
 * table. LoadDriver must succeed first, because it fills the table and the copy of the inherent
 * entries; ZnInitWithOptions then opens the session whose handle the later calls pass on. Commands
 * go through Send and replies through the Query helpers, which record the driver's result in
 * m_status. The Answer functions copy text out to caller buffers with a size bound. Base members
 * are reached through this-> because Base is a template parameter.
 */
#include "wrappers/km2100/km_wrapper.h"

#include <cstdarg>
#include <cstring>
#include <cwctype>

#include "framework/bases/dmm_wrapper_base.h"
#include "framework/bases/io_wrapper_base.h"
#include "framework/bases/load_wrapper_base.h"
#include "framework/bases/power_wrapper_base.h"
#include "framework/bases/sig_wrapper_base.h"
#include "framework/library_frame.h"
#include "framework/shared_library_client.h"
#include "platform/format.h"
#include "platform/profile.h"
#include "platform/shell_strings.h"
#include "platform/text.h"

namespace zn::km {

template <class Base>
KmWrapper<Base>::KmWrapper(const wchar_t* type, const wchar_t* driver) {
  m_kmc.Clear();
  this->m_strType = TrimmedWhiteSpace(type);
  this->m_strDriverName = TrimmedWhiteSpace(driver);
}

template <class Base>
int KmWrapper<Base>::LoadDriver(const wchar_t* name) {
  const int loaded = newer::CDriverWrapperBase::LoadDriver(name);
  // A result of 0 from the base skips the binding, so the table and the simulation flag keep their
  // previous contents.
  if (loaded == 0) return 0;
  BindLoadedDriver();
  return loaded;
}

template <class Base>
void KmWrapper<Base>::BindLoadedDriver() {
  // Resolve has to come before the copy: ZnInitWithOptions and ZnClose test m_ivi, while
  // OpenSession calls through m_kmc.inherent, so both must hold the same entries.
  m_kmc.Resolve(this->m_hDriver);
  this->m_ivi = m_kmc.inherent;
  // With no settings path the flag keeps its current value; with a path but no Simulate key the
  // default 0 turns simulation off.
  const std::wstring path = newer::ModuleFixedSettingsPath();
  if (!path.empty())
    this->m_bSimulate = GetPrivateProfileIntW(Model().section, L"Simulate", 0, path.c_str()) != 0;
}

template <class Base>
int32_t KmWrapper<Base>::OpenSession(const wchar_t* resource, unsigned short idQuery, unsigned short reset,
                                     const wchar_t* options) {
  const std::string ansiResource = AnsiFromWide(resource);
  const std::string ansiOptions = AnsiFromWide(options);
  // A null resource or options text is passed on as null, not as the empty string its conversion
  // would give. The ANSI strings are locals, so their pointers hold only until this function
  // returns.
  this->m_status = m_kmc.inherent.lpfInitWithOptions(resource ? ansiResource.c_str() : nullptr, idQuery, reset,
                                                     options ? ansiOptions.c_str() : nullptr, &this->m_vi);
  // The result of this call is not stored, so m_status still tells how the opening itself went.
  if (m_kmc.ConfigureScpiCommandTermination) m_kmc.ConfigureScpiCommandTermination(this->m_vi, 1, 10);
  return this->m_status;
}

template <class Base>
int32_t KmWrapper<Base>::ZnInitWithOptions(const wchar_t* resource, unsigned short idQuery, unsigned short reset,
                                           const wchar_t* options, const wchar_t*) {
  // The base's return value is not used; the check below decides whether a driver is there to open
  // with. A null resource skips the base step and opens on the driver already held.
  if (resource) newer::CDriverWrapperBase::ZnInitWithOptions(resource, idQuery, reset, options, nullptr);
  if (!this->m_hDriver || !this->m_ivi.lpfInitWithOptions) return StatusNotReady;
  return OpenSession(resource, idQuery, reset, options);
}

template <class Base>
int32_t KmWrapper<Base>::ZnClose() {
  if (!this->m_hDriver || !this->m_ivi.lpfClose) return StatusNotReady;
  this->m_status = this->m_ivi.lpfClose(this->m_vi);
  return this->m_status;
}

template <class Base>
int32_t KmWrapper<Base>::ZnGetInstrInfo(char* answer) {
  if (!Ready()) return StatusNotReady;
  char reply[kReplySize] = {};
  const int32_t status = QueryText("*IDN?", reply);
  // Positive statuses are warnings and still deliver the reply; on a negative one the caller's
  // buffer is left untouched.
  if (status >= 0) AnswerReply(answer, reply);
  return status;
}

template <class Base>
int32_t KmWrapper<Base>::Send(const std::string& command) {
  // A missing entry returns before m_status is assigned, so the last status still belongs to the
  // previous call.
  if (!m_kmc.WriteString) return StatusNotReady;
  // A command that outgrows the 100-character buffer is sent whole, never cut short.
  this->m_status = m_kmc.WriteString(this->m_vi, command.c_str());
  return this->m_status;
}

template <class Base>
int32_t KmWrapper<Base>::Write(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The text is formatted here and passed to Send as finished data, so a percent sign inside an
  // argument is not interpreted again.
  const std::string command = VFormatA(format, args);
  va_end(args);
  return Send(command);
}

template <class Base>
int32_t KmWrapper<Base>::QueryText(const std::string& query, char* reply) {
  if (!m_kmc.QueryString) return StatusNotReady;
  this->m_status = m_kmc.QueryString(this->m_vi, query.c_str(), reply);
  // Ends the text even if the driver filled the whole buffer. This writes at index 255, so reply
  // must be non-null and hold kReplySize bytes whatever the query's length.
  reply[kReplySize - 1] = '\0';
  return this->m_status;
}

template <class Base>
int32_t KmWrapper<Base>::QueryIntoCaller(const std::string& query, char* answer) {
  if (!m_kmc.QueryString) return StatusNotReady;
  char local[kReplySize] = {};
  // The query is sent even when the caller passes no buffer, because its status is still wanted;
  // the reply then lands in the local array and is dropped.
  this->m_status = m_kmc.QueryString(this->m_vi, query.c_str(), answer ? answer : local);
  return this->m_status;
}

template <class Base>
int32_t KmWrapper<Base>::QueryBool(const std::string& query, ViBoolean* value) {
  if (!m_kmc.QueryBool) return StatusNotReady;
  this->m_status = m_kmc.QueryBool(this->m_vi, query.c_str(), value);
  return this->m_status;
}

template <class Base>
int32_t KmWrapper<Base>::QueryLong(const std::string& query, ViInt32* value) {
  if (!m_kmc.QueryLong) return StatusNotReady;
  this->m_status = m_kmc.QueryLong(this->m_vi, query.c_str(), value);
  return this->m_status;
}

template <class Base>
int32_t KmWrapper<Base>::QuerySingle(const std::string& query, float* value) {
  if (!m_kmc.QuerySingle) return StatusNotReady;
  this->m_status = m_kmc.QuerySingle(this->m_vi, query.c_str(), value);
  return this->m_status;
}

template <class Base>
void KmWrapper<Base>::NumberChannelText(const wchar_t* channel) {
  if (!channel) return;
  std::wstring upper(channel);
  for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(c));
  // The argument is a set of characters, not a prefix: any leading run of C and H is skipped.
  // "ch3" becomes "CH3" and yields 3, while "CH" alone has nothing left and yields 0. A null
  // channel returned earlier, leaving m_szChannel as it was.
  const size_t first = upper.find_first_not_of(L"CH");
  const int number = first == std::wstring::npos ? 0 : StrToIntW(upper.c_str() + first);
  std::memset(this->m_szChannel, 0, sizeof this->m_szChannel);
  CopyTruncated(this->m_szChannel, newer::CDriverWrapperBase::kChannelSize, std::to_string(number));
}

template <class Base>
int32_t KmWrapper<Base>::ReadStatusWords(int lowMask, int highMask, int* out) {
  // Questionable-status bit -> bit of the second status word.
  static const struct {
    uint32_t from, to;
  } kQuesBits[] = {{0x1, 0x2},   {0x2, 0x1},    {0x4, 0x1},      {0x8, 0x4},        {0x10, 0x4},
                   {0x20, 0x800}, {0x40, 0x8},   {0x80, 0x400},   {0x400, 0x1000},   {0x1000, 0x40000},
                   {0x2000, 0x100000}, {0x4000, 0x10}};
  uint32_t words[2] = {0, 0};
  ViInt32 ques = 0;
  // Bits are mapped only on status 0; any other result leaves the second word at zero. A reply of
  // 33 (0x21) sets 0x2 and 0x800, giving 0x802 before the mask. Sources 0x2 and 0x4 share target
  // 0x1, so either one raises it.
  if (QueryLong("STAT:QUES?", &ques) == 0) {
    for (const auto& bit : kQuesBits)
      if (static_cast<uint32_t>(ques) & bit.from) words[1] |= bit.to;
  }
  ViInt32 oper = 0;
  const int32_t status = QueryLong("STAT:OPER?", &oper);
  if (out) {
    out[0] = static_cast<int>(words[0] & static_cast<uint32_t>(lowMask));
    out[1] = static_cast<int>(words[1] & static_cast<uint32_t>(highMask));
  }
  return status;
}

template <class Base>
int32_t KmWrapper<Base>::QueryLongAnswer(const char* query, char* answer) {
  ViInt32 value = 0;
  const int32_t status = QueryLong(query, &value);
  // Without the driver entry nothing was asked, so the answer buffer stays untouched; the status
  // alone reports it.
  if (m_kmc.QueryLong) AnswerFormat(answer, "%ld", value);
  return status;
}

template <class Base>
int32_t KmWrapper<Base>::QuerySystemError(char* answer) {
  return QueryIntoCaller("SYST:ERR?", answer);
}

template <class Base>
int32_t KmWrapper<Base>::Accept() {
  this->m_status = StatusSuccess;
  return StatusSuccess;
}

template <class Base>
void KmWrapper<Base>::Answer(char* answer, const std::string& text) {
  if (answer) CopyTruncated(answer, kCommandSize, text);
}

template <class Base>
void KmWrapper<Base>::AnswerFormat(char* answer, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The full text is built first and cut only by Answer, so a long result is shortened to 99
  // characters and does not overrun the buffer.
  const std::string text = VFormatA(format, args);
  va_end(args);
  Answer(answer, text);
}

template <class Base>
void KmWrapper<Base>::AnswerReply(char* answer, const char* reply) {
  if (answer) CopyTruncated(answer, kReplySize, reply);
}

// The member bodies live in this source file, so each base in use needs its instantiation here; a
// wrapper over another base would compile but fail to link.
template class KmWrapper<newer::CPowerWrapperBase>;
template class KmWrapper<newer::CLoadWrapperBase>;
template class KmWrapper<newer::CDmmWrapperBase>;
template class KmWrapper<newer::CIoWrapperBase>;
template class KmWrapper<newer::CSigWrapperBase>;

}  // namespace zn::km
