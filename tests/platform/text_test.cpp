#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cstring.h"

namespace zn {
namespace {

// Covers the zero byte and the bytes from 80 up, which are negative where char is signed and must
// not be sign-extended into the wide character.
TEST(AnsiText, EveryByteRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    // The view carries its length, so the zero byte counts as a character; a plain pointer would
    // end there.
    const std::wstring wide = WideFromAnsi(std::string_view(one));
    ASSERT_EQ(wide, std::wstring(1, static_cast<wchar_t>(b))) << "byte " << b;
    EXPECT_EQ(AnsiFromWide(std::wstring_view(wide)), one) << "byte " << b;
    all += one;
  }
  EXPECT_EQ(AnsiFromWide(std::wstring_view(WideFromAnsi(std::string_view(all)))), all);
}

// One character gives one '?', including U+1F600, which is a single wchar_t here.
TEST(AnsiText, BeyondLatin1BecomesQuestionMark) {
  struct Row {
    std::wstring wide;
    std::string ansi;
  };
  const std::vector<Row> rows = {
      {L"\u0100", "?"},
      {L"\u20ac", "?"},
      {L"\U0001F600", "?"},
      {L"a\u20acb\u00ffc", "a?b\xff" "c"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.wide));
    EXPECT_EQ(AnsiFromWide(std::wstring_view(row.wide)), row.ansi);
  }
}

TEST(AnsiText, NullGivesEmpty) {
  // The casts select the pointer overloads, which accept null.
  EXPECT_EQ(AnsiFromWide(static_cast<const wchar_t*>(nullptr)), "");
  EXPECT_EQ(WideFromAnsi(static_cast<const char*>(nullptr)), L"");
  EXPECT_EQ(AnsiFromWide(L"K\u00f6"), "K\xf6");
  EXPECT_EQ(WideFromAnsi("K\xf6"), L"K\u00f6");
}

// The path mixes characters of one, two, three and four UTF-8 bytes.
TEST(Utf8Text, PathTextRoundTrips) {
  const std::wstring path = L"/data/Pr\u00fcfstand/Messwerte_\u00b5\u20ac\U0001F600/\u03a9\u0416\u4e2d.ini";
  const std::string utf8 =
      "/data/Pr\xc3\xbc" "fstand/Messwerte_\xc2\xb5\xe2\x82\xac\xf0\x9f\x98\x80/\xce\xa9\xd0\x96\xe4\xb8\xad.ini";
  EXPECT_EQ(Utf8FromWide(path), utf8);
  EXPECT_EQ(WideFromUtf8(utf8), path);
}

TEST(Utf8Text, IllFormedBytesBecomeReplacement) {
  struct Row {
    std::string utf8;
    std::wstring wide;
  };
  // A sequence that starts well but is cut short gives one replacement for all its bytes. Where
  // the second byte is already not allowed after the first, each byte gets its own: ED may not be
  // followed by A0, so ED A0 80 gives three.
  const std::vector<Row> rows = {
      {"\xff", L"\ufffd"},
      {"a\x80" "b", L"a\ufffd" L"b"},
      {"\xc3", L"\ufffd"},                          // cut at the end
      {"\xc3(", L"\ufffd("},
      {"\xe2\x82", L"\ufffd"},                      // one replacement for a cut sequence
      {"\xe2\x82" "x", L"\ufffdx"},
      {"\xc0\xaf", L"\ufffd\ufffd"},                // over-long form
      {"\xed\xa0\x80", L"\ufffd\ufffd\ufffd"},      // encoded surrogate
      {"\xf4\x90\x80\x80", L"\ufffd\ufffd\ufffd\ufffd"},  // beyond U+10FFFF
      {"\xf0\x9f\x98\x80", L"\U0001F600"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.utf8));
    EXPECT_EQ(WideFromUtf8(row.utf8), row.wide);
  }
}

TEST(Utf8Text, UnencodableCharactersBecomeReplacement) {
  // A lone surrogate and the first value beyond U+10FFFF; the second needs a 32-bit wchar_t.
  const std::wstring bad = {static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000)};
  EXPECT_EQ(Utf8FromWide(bad), "\xef\xbf\xbd\xef\xbf\xbd");
}

template <typename Ch>
class CopyTruncatedTest : public testing::Test {};
using CharTypes = testing::Types<char, wchar_t>;
TYPED_TEST_SUITE(CopyTruncatedTest, CharTypes);

// The capacity includes the terminating zero: "abc" is whole with 4 and becomes "ab" with 3. The
// result tells whether the text fitted completely.
TYPED_TEST(CopyTruncatedTest, CutsToCapacity) {
  using Ch = TypeParam;
  struct Row {
    size_t capacity;
    const char* text;
    const char* result;
    bool whole;
  };
  const std::vector<Row> rows = {
      {1, "abc", "", false},
      {1, "", "", true},
      {3, "abc", "ab", false},
      {4, "abc", "abc", true},
      {10, "abc", "abc", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.capacity);
    Ch buf[16];
    std::fill(std::begin(buf), std::end(buf), Ch('#'));
    // The table is narrow for both types; its ASCII characters are widened one by one for wchar_t.
    const std::basic_string<Ch> text(row.text, row.text + std::char_traits<char>::length(row.text));
    EXPECT_EQ(CopyTruncated(buf, row.capacity, text), row.whole);
    const std::basic_string<Ch> expect(row.result, row.result + std::char_traits<char>::length(row.result));
    EXPECT_EQ(std::basic_string<Ch>(buf), expect);
    EXPECT_EQ(buf[row.capacity], Ch('#'));  // nothing written past the capacity
  }
  Ch untouched[2] = {Ch('#'), Ch('#')};
  // With no capacity there is no room for the zero, so nothing is written and the result is false.
  EXPECT_FALSE(CopyTruncated(untouched, 0, std::basic_string<Ch>(1, Ch('x'))));
  EXPECT_EQ(untouched[0], Ch('#'));
}

TEST(TrimmedWhiteSpace, NarrowTakesTheSixOfTheCLocale) {
  const std::pair<const char*, const char*> rows[] = {
      {" \t\r\n\v\fCH1 \n", "CH1"},
      {"a b", "a b"},  // inner white space stays
      {" \t\n", ""},
      {"", ""},
      {"\xA0x\xA0", "\xA0x\xA0"},  // a no-break space byte is no white space
  };
  for (const auto& [text, result] : rows) {
    SCOPED_TRACE(text);
    EXPECT_EQ(TrimmedWhiteSpace(text), result);
    EXPECT_EQ(TrimmedWhiteSpace(std::string_view(text)), result);
  }
  EXPECT_EQ(TrimmedWhiteSpace(static_cast<const char*>(nullptr)), "");
}

TEST(TrimmedWhiteSpace, WideTakesUnicodeWhiteSpaceAsCStringTrim) {
  const std::pair<const wchar_t*, const wchar_t*> rows[] = {
      {L" \t\r\n\v\fKMC \n", L"KMC"},
      {L"\u00A0\u2003KMC\u3000", L"KMC"},
      {L"a\u3000b", L"a\u3000b"},
      {L"\u200BKMC", L"\u200BKMC"},  // a zero-width space is no white space
      {L"\u3000", L""},
  };
  for (const auto& [text, result] : rows) {
    EXPECT_EQ(TrimmedWhiteSpace(text), result);
    EXPECT_EQ(TrimmedWhiteSpace(text), std::wstring(CStringW(text).Trim().GetString()));
  }
  EXPECT_EQ(TrimmedWhiteSpace(static_cast<const wchar_t*>(nullptr)), L"");
}

}  // namespace
}  // namespace zn
