/*
 * Checks number parsing and scanning that must follow the C locale: the value, how much text was
 * used, and null input. The last test repeats the parsing while a locale with a decimal comma is
 * active.
 */
#include "platform/c_locale.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "comma_locale.h"

namespace zn {
namespace {

TEST(CLocale, StrToDoubleC) {
  struct Row {
    const char* text;
    double value;
    // Counted from the start of the text, skipped blanks included: "  -2.25e1" uses 2 + 7 = 9.
    size_t used;
  };
  const std::vector<Row> rows = {
      {"3.5x", 3.5, 3},
      {"  -2.25e1", -22.5, 9},
      {"1,5", 1.0, 1},  // a comma ends the number
      {"abc", 0.0, 0},
      {"+.5", 0.5, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    char* end = nullptr;
    EXPECT_DOUBLE_EQ(StrToDoubleC(row.text, &end), row.value);
    EXPECT_EQ(static_cast<size_t>(end - row.text), row.used);
    EXPECT_DOUBLE_EQ(AtofC(row.text), row.value);
  }
  // Starts non-null, so the check below proves that end is written for null text too.
  char* end = reinterpret_cast<char*>(1);
  EXPECT_EQ(StrToDoubleC(nullptr, &end), 0.0);
  EXPECT_EQ(end, nullptr);
  EXPECT_EQ(AtofC(nullptr), 0.0);
}

TEST(CLocale, ScanA) {
  int n = 0;
  double d = 0;
  char word[16] = {};
  EXPECT_EQ(ScanA("12 3.25 volt", "%d %lf %15s", &n, &d, word), 3);
  EXPECT_EQ(n, 12);
  EXPECT_DOUBLE_EQ(d, 3.25);
  EXPECT_STREQ(word, "volt");
  EXPECT_EQ(ScanA(nullptr, "%d", &n), EOF);
}

TEST(CLocale, PointEvenUnderACommaLocale) {
  // Must be in force before the parsing; without such a locale the checks would prove nothing.
  test::CommaLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma on this host";
  EXPECT_DOUBLE_EQ(AtofC("1.5"), 1.5);
  double d = 0;
  EXPECT_EQ(ScanA("2.75", "%lf", &d), 1);
  EXPECT_DOUBLE_EQ(d, 2.75);
}

}  // namespace
}  // namespace zn
