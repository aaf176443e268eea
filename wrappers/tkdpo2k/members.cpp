// The exported members of CWrapperTkdpo2k: each checks that this is one of the library's
// objects and forwards to the operation; no error leaves them.
#include "framework/object_registry.h"
#include "wrappers/tkdpo2k/wrapper_class.h"

template <typename Call>
int32_t CWrapperTkdpo2k::Guarded(int32_t fail, Call&& call) noexcept {
  try {
    // A host may hand any pointer as the object; only the library's own are used.
    if (!zn::earlier::LibraryObject(this)) return fail;
    return call();
  } catch (...) {
    return fail;
  }
}

int CWrapperTkdpo2k::LoadDriver(const wchar_t* name) {
  return Guarded(0, [&] { return Tkdpo2kScope::LoadDriver(name); });
}
int32_t CWrapperTkdpo2k::ZnInitWithOptions(const wchar_t* resource, unsigned short idQuery, unsigned short reset,
                                           const wchar_t* options, const wchar_t* reserved) {
  return Guarded(zn::StatusNotReady,
                 [&] { return Tkdpo2kScope::ZnInitWithOptions(resource, idQuery, reset, options, reserved); });
}
int32_t CWrapperTkdpo2k::ZnClose() {
  return Guarded(zn::StatusNotReady, [&] { return Tkdpo2kScope::ZnClose(); });
}
int32_t CWrapperTkdpo2k::ZnPreConfig() {
  return Guarded(zn::StatusNotReady, [&] { return Tkdpo2kScope::ZnPreConfig(); });
}
int32_t CWrapperTkdpo2k::ZnGetInstrInfo(char* info) {
  return Guarded(zn::StatusNotReady, [&] { return Tkdpo2kScope::ZnGetInstrInfo(info); });
}

// A char* reaches the operation as the text or buffer it takes, or as the value it
// does not read.
#define ZN_TK_ARG_t(x) x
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
    return Guarded(zn::StatusNotReady, [&] { return Tkdpo2kScope::name(ZN_TK_CALL codes); }); \
  }
#include "wrappers/tkdpo2k/members.def"
#undef ZN_TK_MEMBER
