// The exported members of CWrapperTkdpo2k: each checks that this is one of the library's
// objects and forwards to the operation; no error leaves them.
#include <cstring>
#include <string>

#include "framework/object_registry.h"
#include "wrappers/tkdpo2k/wrapper_class.h"

namespace {

// An exported member is reached through its address, with whatever the host passes as
// the object: only an oscilloscope object of this library is used (nothing is called on
// any other pointer, a null one included), and no exception leaves it.
template <typename R, typename Call>
R Guarded(const void* self, R fail, Call&& call) noexcept {
  try {
    if (!dynamic_cast<CWrapperTkdpo2k*>(zn::earlier::LibraryObject(self))) return fail;
    return call();
  } catch (...) {
    return fail;
  }
}

// A text handed to a member comes as a char*, which may be any caller buffer: it is read
// no further than the interface's 256 characters of a text buffer.
class MemberText {
 public:
  explicit MemberText(const char* text) : null_(!text) {
    if (text) text_.assign(text, strnlen(text, zn::tk::kAnswerSize - 1));
  }
  const char* c_str() const { return null_ ? nullptr : text_.c_str(); }

 private:
  bool null_;
  std::string text_;
};

}  // namespace

int CWrapperTkdpo2k::LoadDriver(const wchar_t* name) {
  return Guarded<int>(this, 0, [&] { return Tkdpo2kScope::LoadDriver(name); });
}
int32_t CWrapperTkdpo2k::ZnInitWithOptions(const wchar_t* resource, unsigned short idQuery, unsigned short reset,
                                           const wchar_t* options, const wchar_t* reserved) {
  return Guarded<int32_t>(this, zn::StatusNotReady,
                 [&] { return Tkdpo2kScope::ZnInitWithOptions(resource, idQuery, reset, options, reserved); });
}
int32_t CWrapperTkdpo2k::ZnClose() {
  return Guarded<int32_t>(this, zn::StatusNotReady, [&] { return Tkdpo2kScope::ZnClose(); });
}
int32_t CWrapperTkdpo2k::ZnPreConfig() {
  return Guarded<int32_t>(this, zn::StatusNotReady, [&] { return Tkdpo2kScope::ZnPreConfig(); });
}
int32_t CWrapperTkdpo2k::ZnGetInstrInfo(char* info) {
  return Guarded<int32_t>(this, zn::StatusNotReady, [&] { return Tkdpo2kScope::ZnGetInstrInfo(info); });
}

// A char* reaches the operation as the text or buffer it takes, or as the value it
// does not read.
#define ZN_TK_ARG_t(x) MemberText(x).c_str()
#define ZN_TK_ARG_o(x) x
#define ZN_TK_ARG_io(x) x
#define ZN_TK_ARG_v(x) reinterpret_cast<intptr_t>(x)
#define ZN_TK_CALL_0()
#define ZN_TK_CALL_1(a) ZN_TK_ARG_##a(a1)
#define ZN_TK_CALL_2(a, b) ZN_TK_CALL_1(a), ZN_TK_ARG_##b(a2)
#define ZN_TK_CALL_3(a, b, c) ZN_TK_CALL_2(a, b), ZN_TK_ARG_##c(a3)
#define ZN_TK_CALL_4(a, b, c, d) ZN_TK_CALL_3(a, b, c), ZN_TK_ARG_##d(a4)
#define ZN_TK_CALL_5(a, b, c, d, e) ZN_TK_CALL_4(a, b, c, d), ZN_TK_ARG_##e(a5)
#define ZN_TK_CALL_6(a, b, c, d, e, f) ZN_TK_CALL_5(a, b, c, d, e), ZN_TK_ARG_##f(a6)
#define ZN_TK_CALL(...) ZN_CODE_CAT(ZN_TK_CALL_, ZN_CODE_COUNT(__VA_ARGS__))(__VA_ARGS__)

#define ZN_TK_MEMBER(name, codes)                                                      \
  int32_t CWrapperTkdpo2k::name(ZN_TK_CHAR_PARAMS codes) {                             \
    return Guarded<int32_t>(this, zn::StatusNotReady, [&] { return Tkdpo2kScope::name(ZN_TK_CALL codes); }); \
  }
#include "wrappers/tkdpo2k/members.def"
#undef ZN_TK_MEMBER
