#include "platform/cstring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zn {
namespace {

// ASCII test text in either width.
template <typename Ch>
std::basic_string<Ch> T(const char* ascii) {
  // Converts char by char, which is right for ASCII only: a byte from 0x80 up could be
  // sign-extended in the wide string.
  return std::basic_string<Ch>(ascii, ascii + std::char_traits<char>::length(ascii));
}

template <typename Ch>
class CStringTest : public testing::Test {
 protected:
  using S = CStringT<Ch>;
  static S Make(const char* ascii) { return S(T<Ch>(ascii)); }
};
using CharTypes = testing::Types<char, wchar_t>;
TYPED_TEST_SUITE(CStringTest, CharTypes);

TYPED_TEST(CStringTest, LeftMidRightClampLikeMfc) {
  using S = typename TestFixture::S;
  const S text = TestFixture::Make("abcdef");
  struct Row {
    const char* what;
    S result;
    const char* expected;
  };
  // Counts below zero give an empty string, and those too large stop at the end. A negative start
  // becomes 0 without shortening the count, so Mid(-3,2) is "ab" and not empty.
  const std::vector<Row> rows = {
      {"Left(-1)", text.Left(-1), ""},
      {"Left(0)", text.Left(0), ""},
      {"Left(3)", text.Left(3), "abc"},
      {"Left(99)", text.Left(99), "abcdef"},
      {"Right(-2)", text.Right(-2), ""},
      {"Right(2)", text.Right(2), "ef"},
      {"Right(99)", text.Right(99), "abcdef"},
      {"Mid(-1)", text.Mid(-1), "abcdef"},
      {"Mid(2)", text.Mid(2), "cdef"},
      {"Mid(6)", text.Mid(6), ""},
      {"Mid(99)", text.Mid(99), ""},
      {"Mid(1,2)", text.Mid(1, 2), "bc"},
      {"Mid(4,99)", text.Mid(4, 99), "ef"},
      {"Mid(-3,2)", text.Mid(-3, 2), "ab"},
      {"Mid(2,-1)", text.Mid(2, -1), ""},
      {"Mid(99,2)", text.Mid(99, 2), ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(row.result.str(), T<typename S::string_type::value_type>(row.expected));
  }
}

TYPED_TEST(CStringTest, Find) {
  using Ch = TypeParam;
  const auto text = TestFixture::Make("abcdef/cd");
  struct Row {
    const char* sub;
    int start;
    int expected;
  };
  // The text has 9 characters, with "cd" at 2 and 7. A start of 8 misses the second one, a start
  // past the end finds nothing, a negative start counts as 0, and an empty needle is found at the
  // start itself.
  const std::vector<Row> rows = {
      {"cd", 0, 2}, {"cd", 3, 7}, {"cd", 8, -1}, {"a", 10, -1}, {"b", -5, 1}, {"zz", 0, -1}, {"", 3, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.sub) + " from " + std::to_string(row.start));
    EXPECT_EQ(text.Find(T<Ch>(row.sub).c_str(), row.start), row.expected);
  }
  EXPECT_EQ(text.Find(static_cast<const Ch*>(nullptr)), -1);
  // The start position is included: 'f' at 5 is found from 5 but not from 6.
  EXPECT_EQ(text.Find(Ch('f'), 5), 5);
  EXPECT_EQ(text.Find(Ch('f'), 6), -1);
  EXPECT_EQ(text.Find(Ch('a'), 99), -1);
  EXPECT_EQ(text.ReverseFind(Ch('c')), 7);
  EXPECT_EQ(text.ReverseFind(Ch('z')), -1);
}

TYPED_TEST(CStringTest, TrimAndTrimChars) {
  struct Row {
    const char* text;
    const char* trim;
    const char* left;
    const char* right;
  };
  const std::vector<Row> rows = {
      {"\t  a b \r\n", "a b", "a b \r\n", "\t  a b"},
      {" \v\f", "", "", ""},
      {"x", "x", "x", "x"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // Each trim gets its own copy, so one cannot hide the result of another.
    auto a = TestFixture::Make(row.text), b = a, c = a;
    EXPECT_EQ(a.Trim(), TestFixture::Make(row.trim));
    EXPECT_EQ(b.TrimLeft(), TestFixture::Make(row.left));
    EXPECT_EQ(c.TrimRight(), TestFixture::Make(row.right));
  }
  auto s = TestFixture::Make("xyaxbyx");
  // The argument is a set of characters, not a word: x and y go from both ends until another
  // character stops it, and the x inside stays.
  EXPECT_EQ(s.Trim(T<TypeParam>("xy").c_str()), TestFixture::Make("axb"));
}

TYPED_TEST(CStringTest, ReplaceAndRemove) {
  using Ch = TypeParam;
  auto s = TestFixture::Make("a-b-c");
  EXPECT_EQ(s.Replace(T<Ch>("-").c_str(), T<Ch>("--").c_str()), 2);  // replacement holds the needle
  EXPECT_EQ(s, TestFixture::Make("a--b--c"));
  // A null replacement deletes the needle; a null or empty needle, as below, replaces nothing and
  // returns 0.
  EXPECT_EQ(s.Replace(T<Ch>("--").c_str(), nullptr), 2);
  EXPECT_EQ(s, TestFixture::Make("abc"));
  EXPECT_EQ(s.Replace(T<Ch>("").c_str(), T<Ch>("x").c_str()), 0);
  EXPECT_EQ(s.Replace(nullptr, T<Ch>("x").c_str()), 0);
  auto r = TestFixture::Make("a.b.c.");
  EXPECT_EQ(r.Remove(Ch('.')), 3);
  EXPECT_EQ(r, TestFixture::Make("abc"));
}

// Wide white space is iswspace's of the C run-time: Unicode's, not only the C locale's six.
TEST(CStringW, WhiteSpaceIsTheRunTimes) {
  struct Row {
    const wchar_t* text;
    const wchar_t* trimmed;
  };
  const std::vector<Row> rows = {
      {L"\u00a0a\u3000", L"a"},                    // no-break and ideographic spaces
      {L"\u2003a b\u2003", L"a b"},                // em space
      {L"\u2000\u200a\u202f\u205f\u1680a\u2028\u2029\u0085", L"a"},
      {L"\u200ba\ufeff", L"\u200ba\ufeff"},        // zero-width characters are no white space
      {L"\u00a0", L""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(row.text)));
    CStringW s(row.text);
    EXPECT_EQ(s.Trim(), row.trimmed);
  }
  CStringA narrow("\xa0" "a\xa0");  // narrow text keeps the C locale's: 0xA0 stays
  EXPECT_EQ(narrow.Trim(), "\xa0" "a\xa0");
}

TEST(CStringW, CaseOfLatin1Letters) {
  CStringW s(L"pr\u00fcfung \u00ff \u00df \u00f7 \u0101");
  EXPECT_EQ(s.MakeUpper(), L"PR\u00dcFUNG \u00ff \u00df \u00f7 \u0101");
  EXPECT_EQ(s.MakeLower(), L"pr\u00fcfung \u00ff \u00df \u00f7 \u0101");
  CStringA a("\xe9t\xc9");
  EXPECT_EQ(a.MakeUpper(), "\xc9T\xc9");
  EXPECT_EQ(CStringW(L"Pr\u00fcf").CompareNoCase(L"PR\u00dcF"), 0);
  EXPECT_LT(CStringW(L"abc").CompareNoCase(L"ABD"), 0);
  // Here null sorts below an empty string, although operator== treats the two as equal.
  EXPECT_GT(CStringW(L"").CompareNoCase(nullptr), 0);
  EXPECT_EQ(CStringA("Prob\xe9").CompareNoCase("PROB\xc9"), 0);
}

// Supplies the va_list that FormatV takes.
std::wstring FormatVia(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  CStringW s;
  s.FormatV(format, args);
  va_end(args);
  return s.str();
}

// %s takes text of the string's own width and %S of the other one, with the byte 0xE9 matching
// U+00E9. %ld must read 32 bits even where long has 64. 0.25 lies exactly between 0.2 and 0.3 and
// goes to the even digit.
TEST(CStringW, FormatUsesMsvcRules) {
  CStringW s;
  s.Format(L"%s=%ld", L"ch", int32_t(-2));
  s.AppendFormat(L"|%S|%.1f", "n\xe9", 0.25);
  EXPECT_EQ(s, L"ch=-2|n\u00e9|0.2");
  EXPECT_EQ(FormatVia(L"%s:%d", L"x", 5), L"x:5");
  CStringA a;
  a.Format("%s/%S", "a", L"\u00e9");
  EXPECT_EQ(a, "a/\xe9");
}

TEST(CStringW, NullTextIsEmpty) {
  const CStringW s(static_cast<const wchar_t*>(nullptr));
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_EQ(s, static_cast<const wchar_t*>(nullptr));
  CStringW t(L"x");
  t = static_cast<const wchar_t*>(nullptr);
  EXPECT_EQ(t.GetLength(), 0);
}

}  // namespace
}  // namespace zn
