// KorDMM_SetThermocouple of the meter base: the first character, upper case only, picks
// the mapping type; the text is kept (63 characters at most); a null text sets type 2 and
// keeps the text. The newer form reaches the operation through the test hook (it has no
// export there); the earlier form also through its export, whose kind is not read.
#include <gtest/gtest.h>

#include "iflib_fixture.h"
#include "zn_wrapper.h"

namespace iftest {
namespace {

std::string LongText() {
  std::string text = "K";
  for (int i = 0; text.size() < 100; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

struct Step {
  const char* text;  // null: a null text
  int mapping;
  std::string stored;
};

const std::string kLong = LongText();

const Step kSteps[] = {
    {"K", 3, "K"},   {"k", 2, "k"},   {"J", 2, "J"},   {"B", 0, "B"},
    {"E", 1, "E"},   {"N", 4, "N"},   {"R", 5, "R"},   {"S", 6, "S"},
    {"T", 7, "T"},   {nullptr, 2, "T"}, {"Kelvin", 3, "Kelvin"}, {"", 2, ""},
    {"t", 2, "t"},   {kLong.c_str(), 3, kLong.substr(0, 63)}, {nullptr, 2, kLong.substr(0, 63)},
    {"S", 6, "S"},
};

struct Road {
  Form form;
  bool throughExport;
};

void PrintTo(const Road& road, std::ostream* out) {
  PrintTo(road.form, out);
  *out << (road.throughExport ? " export" : " operation");
}

class Thermocouple : public ::testing::TestWithParam<Road> {};

TEST_P(Thermocouple, StepsOnAFreshMeter) {
  const IfLibrary& lib = Lib(GetParam().form);
  CObject* meter = lib.Trivial().at(4);
  const auto exported = reinterpret_cast<decltype(&KorDMM_SetThermocouple)>(lib.Symbol("KorDMM_SetThermocouple"));
  if (GetParam().throughExport) {
    ASSERT_NE(exported, nullptr);
  }

  int mapping = -1;
  std::string text;
  bool zeroTail = false;
  ASSERT_EQ(lib.MeterState(meter, mapping, text, zeroTail), 0);
  EXPECT_EQ(mapping, 0);
  EXPECT_EQ(text, "");
  EXPECT_TRUE(zeroTail) << "a new meter's text is all zero";

  int kind = 0;
  for (const Step& step : kSteps) {
    const std::string what = step.text ? "\"" + std::string(step.text).substr(0, 10) + "\"" : "null";
    kind = (kind + 3) % 10;  // the export does not read it
    const int result =
        GetParam().throughExport ? exported(kind, meter, step.text) : lib.SetThermocouple(meter, step.text);
    EXPECT_EQ(result, 0) << what;
    ASSERT_EQ(lib.MeterState(meter, mapping, text, zeroTail), 0);
    EXPECT_EQ(mapping, step.mapping) << what;
    EXPECT_EQ(text, step.stored) << what;
    EXPECT_TRUE(zeroTail) << what << ": the text must end inside the member";
  }
}

TEST(ThermocoupleExport, RefusesWhatIsNoMeter) {
  const IfLibrary& lib = Lib(Form::Earlier);
  const auto exported = reinterpret_cast<decltype(&KorDMM_SetThermocouple)>(lib.Symbol("KorDMM_SetThermocouple"));
  ASSERT_NE(exported, nullptr);
  EXPECT_EQ(exported(4, nullptr, "K"), -201);
  for (const auto& [kind, handle] : lib.Trivial())
    if (kind != 4) {
      EXPECT_EQ(exported(4, handle, "K"), -201) << "kind " << kind;
    }
  EXPECT_EQ(exported(4, OtherLib(Form::Earlier).Trivial().at(4), "K"), -201) << "a meter of the other library";
}

INSTANTIATE_TEST_SUITE_P(Roads, Thermocouple,
                         ::testing::Values(Road{Form::Newer, false}, Road{Form::Earlier, false},
                                           Road{Form::Earlier, true}),
                         [](const auto& info) {
                           return std::string(FormName(info.param.form)) +
                                  (info.param.throughExport ? "Export" : "Operation");
                         });

}  // namespace
}  // namespace iftest
