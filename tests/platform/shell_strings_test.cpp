#include "platform/shell_strings.h"

#include <gtest/gtest.h>

#include <climits>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/text.h"

namespace zn {
namespace {

// Reduces a comparison result to -1, 0 or 1, because the tables fix only the sign and not the size
// of the number.
int Sign(int v) { return (v > 0) - (v < 0); }

// The channel-number path: a copy trimmed of "chCH", then StrToIntW.
TEST(ChannelText, TrimThenStrToIntW) {
  struct Row {
    const wchar_t* text;
    BOOL trimmed;
    const wchar_t* after;
    int number;
  };
  // Trimming takes any of the listed letters from both ends, in any order and number, and stops at
  // the first other character. "cH7Hc" loses two at each end and leaves "7".
  const std::vector<Row> rows = {
      {L"CH2", TRUE, L"2", 2},
      {L"ch12", TRUE, L"12", 12},
      {L" CH2", FALSE, L" CH2", 0},  // the blank shields the letters; StrToIntW stops at 'C'
      {L"3", FALSE, L"3", 3},
      {L"-3", FALSE, L"-3", -3},
      {L"", FALSE, L"", 0},
      {L"99999999999", FALSE, L"99999999999", INT32_MAX},
      {L"cH7Hc", TRUE, L"7", 7},
      {L"chCH", TRUE, L"", 0},
      {L"C2H4", TRUE, L"2H4", 2},  // inner letters stay
      {nullptr, FALSE, nullptr, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.text));
    wchar_t buf[64] = {};
    wchar_t* text = nullptr;
    // For the null row text stays null, so both functions are called with a null pointer.
    if (row.text) text = std::wcscpy(buf, row.text);
    // The trim has to come first, since StrToIntW then reads the shortened text. text still points
    // to the start of the buffer, so the remaining characters must have been moved to the front.
    EXPECT_EQ(StrTrimW(text, L"chCH"), row.trimmed);
    if (row.after) {
      EXPECT_STREQ(text, row.after);
    }
    EXPECT_EQ(StrToIntW(text), row.number);
  }
}

// A null set of characters leaves the text untouched and reports FALSE, as does a null text.
TEST(StrTrim, NullCharsOrTextDoNothing) {
  wchar_t wide[] = L"chCH";
  EXPECT_EQ(StrTrimW(wide, nullptr), FALSE);
  EXPECT_STREQ(wide, L"chCH");
  char narrow[] = "  x  ";
  EXPECT_EQ(StrTrimA(narrow, nullptr), FALSE);
  EXPECT_STREQ(narrow, "  x  ");
  EXPECT_EQ(StrTrimA(nullptr, " "), FALSE);
}

TEST(StrTrim, NarrowTable) {
  struct Row {
    const char* text;
    const char* chars;
    BOOL trimmed;
    const char* after;
  };
  // The result is TRUE only if something was removed, so a text of blanks gives TRUE and an empty
  // string, while an empty text gives FALSE.
  const std::vector<Row> rows = {
      {"  x y  ", " ", TRUE, "x y"},
      {"\t x\t", " \t", TRUE, "x"},
      {"x", " ", FALSE, "x"},
      {"   ", " ", TRUE, ""},
      {"abcba", "ab", TRUE, "c"},
      {"", " ", FALSE, ""},
      {"x", "", FALSE, "x"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // The copy gives StrTrimA writable memory. Its size() does not follow the trim, hence the
    // comparison through c_str(), which ends at the new zero.
    std::string buf = row.text;
    EXPECT_EQ(StrTrimA(buf.data(), row.chars), row.trimmed);
    EXPECT_STREQ(buf.c_str(), row.after);
  }
}

TEST(StrToInt, WideAndNarrowTable) {
  struct Row {
    const char* text;
    int value;
  };
  // Leading white space and one sign are accepted, then digits up to the first other character, so
  // "0x10" gives 0 and "- 3" does too. Values out of range stop at the limits. The very long rows
  // check that this holds for a number far beyond 64 bits, and that leading zeros do not count
  // towards the size.
  const std::vector<Row> rows = {
      {"42", 42},
      {" \t\n\v\f\r42", 42},
      {"+7", 7},
      {"-0", 0},
      {"12abc", 12},
      {"abc", 0},
      {"- 3", 0},
      {"+-3", 0},
      {"3.9", 3},
      {"0x10", 0},
      {"", 0},
      {"2147483647", INT32_MAX},
      {"2147483648", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"-2147483649", INT32_MIN},
      {"99999999999", INT32_MAX},
      {"-99999999999", INT32_MIN},
      {"99999999999999999999999999999", INT32_MAX},
      {"0000000000000000000000000012", 12},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(StrToIntA(row.text), row.value);
    EXPECT_EQ(StrToIntW(WideFromAnsi(row.text).c_str()), row.value);
  }
  EXPECT_EQ(StrToIntA(nullptr), 0);
  EXPECT_EQ(StrToIntW(nullptr), 0);
}

TEST(StrCmpI, FoldsAsciiAndLatin1) {
  struct Row {
    const wchar_t* a;
    const wchar_t* b;
    int sign;
  };
  // A null string sorts before an empty one, and two nulls are equal.
  const std::vector<Row> rows = {
      {L"abc", L"ABC", 0},
      {L"Pr\u00fcfung", L"PR\u00dcFUNG", 0},
      {L"\u00c0\u00c9\u00ce\u00de", L"\u00e0\u00e9\u00ee\u00fe", 0},
      {L"\u00d7", L"\u00f7", -1},   // multiplication and division signs are no letters
      {L"_", L"a", -1},             // folds to lower case: '_' sorts before 'a'
      {L"a", L"B", -1},
      {L"abc", L"abcd", -1},
      {L"abd", L"ABC", 1},
      {L"\u0100", L"\u0101", -1},   // beyond Latin-1: no folding
      {L"", L"", 0},
      {nullptr, L"", -1},
      {L"", nullptr, 1},
      {nullptr, nullptr, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.a) + " vs " + testing::PrintToString(row.b));
    EXPECT_EQ(Sign(StrCmpIW(row.a, row.b)), row.sign);
    const std::string a = AnsiFromWide(row.a), b = AnsiFromWide(row.b);
    // A '?' shows that a character did not fit ISO-8859-1. U+0100 and U+0101 would both turn into
    // '?' and compare equal, so such rows are left out of the narrow check.
    const bool latin1 = a.find('?') == std::string::npos && b.find('?') == std::string::npos;
    if (latin1) {
      // AnsiFromWide turns null into an empty string, so the null has to be passed on by hand to
      // be tested here.
      EXPECT_EQ(Sign(StrCmpIA(row.a ? a.c_str() : nullptr, row.b ? b.c_str() : nullptr)), row.sign);
    }
  }
}

TEST(StrCmpNI, ComparesAtMostCountOrAllOfIt) {
  struct Row {
    const wchar_t* a;
    const wchar_t* b;
    int count;
    int sign;
  };
  const std::vector<Row> rows = {
      {L"CHannel1", L"channel2", 7, 0},
      {L"CHannel1", L"channel2", 8, -1},
      {L"ab", L"AB", 5, 0},
      {L"ab", L"ABC", 5, -1},
      {L"x", L"y", 0, 0},
      {L"x", L"y", -1, -1},  // a negative count compares the whole texts
      {L"CHannel1", L"channel2", -1, -1},
      {L"CHannel", L"channel", INT_MIN, 0},
      {L"ab", L"ABC", -5, -1},
      {nullptr, L"y", 3, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.a) + " vs " + testing::PrintToString(row.b));
    EXPECT_EQ(Sign(StrCmpNIW(row.a, row.b, row.count)), row.sign);
    const std::string a = AnsiFromWide(row.a), b = AnsiFromWide(row.b);
    EXPECT_EQ(Sign(StrCmpNIA(row.a ? a.c_str() : nullptr, b.c_str(), row.count)), row.sign);
  }
}

// A null end means the search covers the whole string. The slashes are at 1 and 3, so an end of
// text + 3 leaves the one at 1, and an end of text + 1 leaves only the 'a'.
TEST(StrRChr, LastInRange) {
  const wchar_t* text = L"a/b/c";
  EXPECT_EQ(StrRChrW(text, nullptr, L'/'), text + 3);
  EXPECT_EQ(StrRChrW(text, text + 3, L'/'), text + 1);  // end is excluded
  EXPECT_EQ(StrRChrW(text, text + 1, L'/'), nullptr);
  EXPECT_EQ(StrRChrW(text, nullptr, L'x'), nullptr);
  EXPECT_EQ(StrRChrW(text, nullptr, L'a'), text);
  EXPECT_EQ(StrRChrW(nullptr, nullptr, L'/'), nullptr);
  const char* narrow = "dir\\sub\\file";
  EXPECT_EQ(StrRChrA(narrow, nullptr, '\\'), narrow + 7);
  EXPECT_EQ(StrRChrA(narrow, narrow + 7, '\\'), narrow + 3);
}

// Both calls return the destination. The copy must come first, because buf starts uninitialised
// and appending needs a terminated string.
TEST(StrCpyCat, CopyAndAppend) {
  wchar_t buf[32];
  EXPECT_EQ(StrCpyW(buf, L"drv"), buf);
  EXPECT_EQ(StrCatW(buf, L".dll"), buf);
  EXPECT_STREQ(buf, L"drv.dll");
}

}  // namespace
}  // namespace zn
