// Km1800Wrapper<Base>: what the three KM1800 classes share on top of their instrument-class
// base: the driver binding, opening and closing, the library's own LoadExtendedLib and
// IsSerialResource, the readiness rule, and the operation pattern (the channel selection
// before a SCPI command, then the command or query through the shared library).
#pragma once
#include <string>

#include "framework/driver_wrapper_base.h"
#include "platform/module_loader.h"

namespace zn::km1800 {

inline constexpr size_t kReplySize = 256;    // every local reply buffer
inline constexpr int kCommandLength = 0;     // SharedWrite's length for almost every command

template <class Base>
class Km1800Wrapper : public Base {
 public:
  Km1800Wrapper(const wchar_t* type, const wchar_t* driver);

  int LoadDriver(const wchar_t* name) override;
  int32_t ZnInitWithOptions(const wchar_t* resource, unsigned short idQuery, unsigned short reset,
                            const wchar_t* options, const wchar_t* reserved) override;
  int32_t ZnClose() override;
  int LoadExtendedLib(const char* name) override;

  // 1 when the kept resource name begins with "COM" or "ASRL" (any case), else 0.
  int IsSerialResource() const;

 protected:
  bool Ready() const { return this->m_hDriver && this->m_vi; }
  std::wstring ExtensionLoadedLine(const std::wstring& path) const override;
  std::wstring ExtensionFailedLine(const std::wstring& path) const override;

  // A driver function looked up by name at the call; null when the driver lacks it.
  template <typename Fn>
  Fn DriverFunction(const char* name) const {
    return GetProcAs<Fn>(this->m_hDriver, name);
  }

  // The channel selection of the class before a SCPI command; its status becomes the last
  // status and never stops the command.
  virtual int SelectOwnChannel() = 0;

  // The setter shape: the selection, then the command through SharedWrite; the write's
  // status becomes the last status and is returned. A command longer than the
  // 100-character buffer is sent whole.
  int Write(const char* format, ...);
  int WriteText(const std::string& command, int length = kCommandLength);
  // A command form with one "%s" (from the tables, never the caller's) filled with text.
  int WriteForm(const char* form, const char* text);
  // The same without the selection.
  int WriteUnselected(const std::string& command, int length = kCommandLength);
  // The getter shape: the selection, then SharedRead of the query (with its length when
  // withLength) into the zeroed reply, with a pointer to capacity (none when 0). The
  // read's status becomes the last status and is returned; the reply is always ended.
  int Read(const char* query, bool withLength, int capacity, char (&reply)[kReplySize]);
  int ReadUnselected(const char* query, bool withLength, int capacity, char (&reply)[kReplySize]);
  // A getter: the reply, at most maxChars characters of it, into out when the status is
  // not negative.
  int Get(const char* query, bool withLength, int capacity, char* out, size_t maxChars);
  // The trigger source by kind ("TRIG:LIST:SOUR %s", ...) with the source aliases.
  int SetTriggerSource(const char* kind, const char* source);
  // The caller's text into out, at most maxChars characters and the NUL; nothing for a
  // null out.
  static void Answer(char* out, const char* text, size_t maxChars);
  static void AnswerFormat(char* out, size_t maxChars, const char* format, ...);
};


}  // namespace zn::km1800

// The start of nearly every operation: without a driver module and a session, -201 and
// the last status unchanged.
#define ZN_KM1800_READY \
  if (!this->Ready()) return zn::StatusNotReady
