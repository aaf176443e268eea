// Each library exports exactly the families it is built with, in its form, and the test
// library's hooks: every name resolves and nothing else is exported.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>

#include "iflib_fixture.h"
#include "support/dynamic_symbols.h"

namespace iftest {
namespace {

struct CountCase {
  Form form;
  const char* family;
  size_t count;
};

// The counts the interface tables give per library form.
const CountCase kCounts[] = {
    {Form::Newer, "generic", 26}, {Form::Newer, "pow", 128},   {Form::Newer, "load", 111},
    {Form::Newer, "dmm", 65},     {Form::Newer, "io", 32},     {Form::Newer, "sig", 28},
    {Form::Earlier, "generic", 25}, {Form::Earlier, "pow", 116}, {Form::Earlier, "load", 102},
    {Form::Earlier, "dmm", 62},   {Form::Earlier, "io", 24},   {Form::Earlier, "sig", 15},
    {Form::Earlier, "ana", 41},   {Form::Earlier, "pm", 16},   {Form::Earlier, "dso", 52},
};

// The generic functions belong to no Family, so they are counted apart. The found flag separates a
// family missing from the form from one that merely has the wrong count.
TEST(ExportCounts, EachFamilyOfEachForm) {
  for (const CountCase& c : kCounts) {
    size_t count = 0;
    bool found = false;
    if (std::string(c.family) == "generic") {
      count = GenericNames(c.form).size();
      found = true;
    }
    for (const Family& family : FamiliesOf(c.form)) {
      if (std::string(family.name) != c.family) continue;
      count = CountInForm(family, c.form);
      found = true;
    }
    EXPECT_TRUE(found) << c.family;
    EXPECT_EQ(count, c.count) << FormName(c.form) << " " << c.family;
  }
  // The earlier form's 62 meter exports are the 61 it keeps plus KorDMM_SetThermocouple.
  size_t earlierOnly = 0;
  // The table has 66 rows: 61 in both forms, 4 in the newer only and this 1 in the earlier only.
  // That gives 61 + 4 = 65 and 61 + 1 = 62, the two counts above.
  for (const ExportRow& row : kDmmRows) earlierOnly += row.form == 'E' ? 1 : 0;
  EXPECT_EQ(earlierOnly, 1u);
}

const char* const kHooks[] = {"ZnIf_TakeReached",     "ZnIf_LastArgs",    "ZnIf_LastFloat",
                              "ZnIf_MeterState",      "ZnIf_SetThermocouple", "ZnIf_SetThrowing",
                              "ZnIf_CallUnexported"};

using zntest::DynamicSymbols;

// The parameter is the library form, so each test below runs once against either library.
class ExportList : public ::testing::TestWithParam<Form> {};

TEST_P(ExportList, EveryNameResolves) {
  const IfLibrary& lib = Lib(GetParam());
  for (const std::string& name : AllNames(GetParam())) EXPECT_NE(lib.Symbol(name.c_str()), nullptr) << name;
}

// Names that both forms share are passed over; only those found solely in the other form's list
// must fail to resolve.
TEST_P(ExportList, NothingOfTheOtherFormResolves) {
  const IfLibrary& lib = Lib(GetParam());
  const std::vector<std::string> mine = AllNames(GetParam());
  const std::set<std::string> own(mine.begin(), mine.end());
  for (const std::string& name : AllNames(GetParam() == Form::Newer ? Form::Earlier : Form::Newer))
    if (!own.count(name)) {
      EXPECT_EQ(lib.Symbol(name.c_str()), nullptr) << name;
    }
}

TEST_P(ExportList, ExportsNothingElse) {
  const IfLibrary& lib = Lib(GetParam());
  std::vector<std::string> names = AllNames(GetParam());
  std::set<std::string> expected(names.begin(), names.end());
  // The set drops duplicates, so a smaller size than the vector's means a repeated name, within a
  // table or across two.
  EXPECT_EQ(expected.size(), names.size()) << "a name is listed twice";
  expected.insert(std::begin(kHooks), std::end(kHooks));
  const std::set<std::string> actual = DynamicSymbols(lib.Path());
  // Without this, a failed nm would be reported as one missing export after another instead of by
  // its cause.
  ASSERT_FALSE(actual.empty()) << "nm gave nothing for " << lib.Path();
  // The two loops check opposite directions, so each stray or absent name is reported by itself.
  for (const std::string& name : actual) EXPECT_TRUE(expected.count(name)) << "exported but not listed: " << name;
  for (const std::string& name : expected) EXPECT_TRUE(actual.count(name)) << "listed but not exported: " << name;
}

INSTANTIATE_TEST_SUITE_P(Forms, ExportList, ::testing::Values(Form::Newer, Form::Earlier),
                         [](const auto& info) { return std::string(FormName(info.param)); });

}  // namespace
}  // namespace iftest
