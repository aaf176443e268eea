// What the export sweep found in the KM libraries, pinned as transcripts: range getters
// with a null argument, and the load class's exported members called with something that
// is not a load object of the library.
#include <cstdlib>
#include <cstring>

#include "km2100/km_fixture.h"

namespace kmtest {
namespace {

using Strings = std::vector<std::string>;
using Getter = int (*)(CObject*, const char*, char*);

class SweepFindings : public KmTest {};

TEST_P(SweepFindings, RangeGettersTakeANullArgument) {
  const struct {
    int kind;
    const char* name;
    const char* km2100;
    const char* km3300;
  } rows[] = {
      {1, "KorPow_GetVoltRange", "S VOLT:RANG? (null)", "S VOLT:RANG? (null)"},
      {1, "KorPow_GetCurrRange", "S CURR:LIM? (null)", "S CURR:RANG? (null)"},
      {2, "KorLoad_GetVoltRange", "S VOLT:RANG? (null)", "S VOLT:RANG? (null)"},
      {2, "KorLoad_GetCurrRange", "S CURR:RANG? (null)", "S CURR:RANG? (null)"},
  };
  Open(1);
  Open(2);
  for (const auto& row : rows) {
    Mark();
    char answer[256] = {};
    const int status = Export<Getter>(row.name)(Object(row.kind), nullptr, answer);
    EXPECT_EQ(status, LastStatus(row.kind)) << row.name;
    EXPECT_EQ(Traffic(), Strings{Is3300() ? row.km3300 : row.km2100}) << row.name;
  }
}

TEST_P(SweepFindings, LoadMembersRefuseWhatIsNoLoadObject) {
  Open(2);
  const std::string load = std::string("_ZN15CWrapper") + GetParam().label + "L";
  void* zeroed = std::calloc(1, 4096);
  static const char kText[] = "KorLoad_Rst";
  const struct {
    const char* label;
    void* self;
  } handles[] = {{"null", nullptr}, {"zeroed block", zeroed}, {"text", const_cast<char*>(kText + 2)},
                 {"power source", Object(1)}, {"meter", Object(4)}};
  for (const auto& h : handles) {
    Mark();
    char info[256] = {};
    int type = 7;
    EXPECT_EQ(Export<int (*)(void*, const wchar_t*)>((load + "10LoadDriverEPKw").c_str())(h.self, L"KMC"), 0)
        << h.label;
    EXPECT_EQ(Export<int32_t (*)(void*, int)>((load + "19ZnSetDeviceFunctionEi").c_str())(h.self, 1), -201);
    using Init = int32_t (*)(void*, const wchar_t*, unsigned short, unsigned short, const wchar_t*, const wchar_t*);
    EXPECT_EQ(Export<Init>((load + "17ZnInitWithOptionsEPKwttS1_S1_").c_str())(h.self, L"ASRL3::INSTR", 0, 0, L"", L""),
              -201);
    EXPECT_EQ(Export<int32_t (*)(void*)>((load + "7ZnCloseEv").c_str())(h.self), -201);
    EXPECT_EQ(Export<int32_t (*)(void*, char*)>((load + "14ZnGetInstrInfoEPc").c_str())(h.self, info), -201);
    EXPECT_EQ(Export<int32_t (*)(void*, int*)>((load + "16ZnGetProductTypeEPi").c_str())(h.self, &type), -201);
    EXPECT_EQ(Export<int32_t (*)(void*)>((load + "11ZnPreConfigEv").c_str())(h.self), -201);
    EXPECT_STREQ(info, "");
    EXPECT_EQ(type, 7);
    EXPECT_TRUE(Calls().empty()) << h.label;
  }
  // The load object itself still goes through.
  Mark();
  EXPECT_EQ(Export<int32_t (*)(void*)>((load + "7ZnCloseEv").c_str())(Object(2)), 0);
  EXPECT_FALSE(Calls({"KMC_close"}).empty());
  std::free(zeroed);
}

INSTANTIATE_TEST_SUITE_P(Models, SweepFindings, ::testing::ValuesIn(Libraries()), LibraryName);

}  // namespace
}  // namespace kmtest
