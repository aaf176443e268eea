// CWrapperTkdpo2k, the library's oscilloscope class, in the global namespace so that its
// exported members carry no namespace in their names. Its exported members are the
// five session operations and the rows of members.def; each is guarded: a this that is
// not one of the library's objects, or an error raised inside, gives the fail value.
#pragma once
#include "wrappers/tkdpo2k/scope.h"

#define ZN_MEMBER_API __attribute__((visibility("default")))

// Every argument of an exported oscilloscope member is a char*.
#define ZN_TK_CHAR_PARAMS_0()
#define ZN_TK_CHAR_PARAMS_1(a) char* a1
#define ZN_TK_CHAR_PARAMS_2(a, b) ZN_TK_CHAR_PARAMS_1(a), char* a2
#define ZN_TK_CHAR_PARAMS_3(a, b, c) ZN_TK_CHAR_PARAMS_2(a, b), char* a3
#define ZN_TK_CHAR_PARAMS_4(a, b, c, d) ZN_TK_CHAR_PARAMS_3(a, b, c), char* a4
#define ZN_TK_CHAR_PARAMS_5(a, b, c, d, e) ZN_TK_CHAR_PARAMS_4(a, b, c, d), char* a5
#define ZN_TK_CHAR_PARAMS_6(a, b, c, d, e, f) ZN_TK_CHAR_PARAMS_5(a, b, c, d, e), char* a6
#define ZN_TK_CHAR_PARAMS(...) ZN_CODE_CAT(ZN_TK_CHAR_PARAMS_, ZN_CODE_COUNT(__VA_ARGS__))(__VA_ARGS__)

class CWrapperTkdpo2k final : public zn::tk::Tkdpo2kScope {
 public:
  using Tkdpo2kScope::Tkdpo2kScope;

  ZN_MEMBER_API int LoadDriver(const wchar_t* name) override;
  ZN_MEMBER_API int32_t ZnInitWithOptions(const wchar_t* resource, unsigned short idQuery, unsigned short reset,
                                          const wchar_t* options, const wchar_t* reserved) override;
  ZN_MEMBER_API int32_t ZnClose() override;
  ZN_MEMBER_API int32_t ZnPreConfig() override;
  ZN_MEMBER_API int32_t ZnGetInstrInfo(char* info) override;

#define ZN_TK_MEMBER(name, codes) \
  using Tkdpo2kScope::name;       \
  ZN_MEMBER_API int32_t name(ZN_TK_CHAR_PARAMS codes);
#include "wrappers/tkdpo2k/members.def"
#undef ZN_TK_MEMBER
};
