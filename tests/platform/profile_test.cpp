/*
 * Reads settings files from a temporary directory through ReadProfileString and the
 * GetPrivateProfile functions and compares the results with tables. The fixture writes the same
 * CRLF text for each of its tests, and the rows ask for sections and keys that exercise matching,
 * trimming, quotes and number parsing. Further tests cover a file that does not exist, buffers too
 * small for the value, and the encodings a byte order mark selects. Utf16Le builds the file
 * contents for one of those encodings.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_dir.h"

namespace zn {
namespace {

// CRLF line ends throughout, as the settings files are written on the bench PCs.
const char kIni[] =
    "; settings of bench 1\r\n"
    "[General]\r\n"
    "Name = Bench 1 \r\n"
    "Count=12abc\r\n"
    "Minus=-1\r\n"
    "Empty=\r\n"
    "Blank=   \r\n"
    "Letters=abc\r\n"
    "Quoted=\"  padded  \"\r\n"
    "Padded=\" 42\"\r\n"
    "Single='x'\r\n"
    "Mismatch=\"x'\r\n"
    "Big=99999999999\r\n"
    "Small=-99999999999\r\n"
    "[Broken section header\r\n"
    "AfterBroken=still General\r\n"
    "Hex=0x1F\r\n"
    "HexUpper=0XfFz\r\n"
    "Octal=0o17\r\n"
    "Binary=0b1012\r\n"
    "NoHexDigits=0xZ\r\n"
    "NegativeHex=-0x10\r\n"
    "AllOnes=0xFFFFFFFF\r\n"
    "TwoPow31=2147483648\r\n"
    "TwoPow32Less1=4294967295\r\n"
    "Leading0=010\r\n"
    "Tabbed\t=\t-7\t\r\n"
    "  ;Indented=comment\r\n"
    "name=a second key of the same name\r\n"
    "\r\n"
    "[  Spaced Section  ]\r\n"
    "\tKey\t=\tvalue\t\r\n"
    "[general]\r\n"
    "Other=only in the second General\r\n"
    "Name=shadowed\r\n"
    "[Last]\r\n"
    "NoNewline=end";

// Each test gets its own directory and a fresh copy of the file, so no test depends on what
// another did.
class ProfileTest : public testing::Test {
 protected:
  void SetUp() override { path_ = dir_.Write("settings.ini", kIni); }
  // The pointer belongs to path_ and stays valid as long as path_ is not changed.
  const wchar_t* path() const { return path_.c_str(); }

  test::TempDir dir_;
  std::wstring path_;
};

TEST_F(ProfileTest, Strings) {
  struct Row {
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* deflt;
    const wchar_t* expected;
  };
  // A key that exists but is empty gives an empty string, not the default; the default is for a
  // key or section that is not found or is null. Only a matching pair of outer quotes is removed,
  // and the blanks inside it stay, so "  padded  " keeps its spaces while a value opening with "
  // and closing with ' keeps both.
  const std::vector<Row> rows = {
      {L"General", L"Name", L"dflt", L"Bench 1"},
      {L"GENERAL", L"NAME", L"dflt", L"Bench 1"},
      {L"general", L"name", L"dflt", L"Bench 1"},      // the first key of that name wins
      {L"General", L"Other", L"dflt", L"dflt"},        // a second [general] is never searched
      {L"General", L"Quoted", L"dflt", L"  padded  "},
      {L"General", L"Single", L"dflt", L"x"},
      {L"General", L"Mismatch", L"dflt", L"\"x'"},
      {L"General", L"Empty", L"dflt", L""},
      {L"General", L"Blank", L"dflt", L""},
      {L"General", L"Letters", L"dflt", L"abc"},       // no '\r' left from the line end
      {L"General", L"Tabbed", L"dflt", L"-7"},
      {L"General", L";Indented", L"dflt", L"dflt"},
      {L"General", L"Indented", L"dflt", L"dflt"},
      {L"spaced section", L"KEY", L"dflt", L"value"},
      {L"Last", L"NoNewline", L"dflt", L"end"},
      {L"General", L"AfterBroken", L"dflt", L"still General"},  // '[' without ']' heads nothing
      {L"Broken section header", L"AfterBroken", L"dflt", L"dflt"},
      {L"Missing", L"Name", L"dflt", L"dflt"},
      {L"General", L"Missing", L"dflt", L"dflt"},
      {L"General", L"Missing", nullptr, L""},
      {nullptr, L"Name", L"dflt", L"dflt"},
      {L"General", nullptr, L"dflt", L"dflt"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.section) + "/" + testing::PrintToString(row.key));
    EXPECT_EQ(ReadProfileString(row.section, row.key, row.deflt, path()), row.expected);
    wchar_t buf[64];
    // The buffer function has to deliver the same text as ReadProfileString, and its result counts
    // the characters without the NUL.
    const DWORD n = GetPrivateProfileStringW(row.section, row.key, row.deflt, buf, 64, path());
    EXPECT_STREQ(buf, row.expected);
    EXPECT_EQ(n, std::wcslen(row.expected));
  }
}

TEST_F(ProfileTest, Integers) {
  struct Row {
    const wchar_t* section;
    const wchar_t* key;
    int deflt;
    UINT asUnsigned;
    int32_t asSigned;
  };
  // The default is used when the key is missing or its value is empty; text that does not start
  // with a number gives 0. Values wrap at 32 bits: 99999999999 - 23 * 4294967296 = 1215752191.
  // Parsing ends at the first character that is no digit of the base, so 0b1012 reads 101 in
  // binary, which is 5, and 0XfFz gives 255.
  const std::vector<Row> rows = {
      {L"General", L"Count", 7, 12, 12},  // leading integer
      {L"general", L"MINUS", 7, 4294967295u, -1},
      {L"General", L"Empty", 7, 7, 7},
      {L"General", L"Blank", 7, 7, 7},
      {L"General", L"Letters", 7, 0, 0},
      {L"General", L"Name", 7, 0, 0},
      {L"General", L"Padded", 7, 42, 42},
      {L"General", L"Quoted", 7, 0, 0},
      {L"General", L"Tabbed", 7, 4294967289u, -7},
      {L"General", L"Big", 7, 1215752191u, 1215752191},  // 32-bit arithmetic wraps, as on Windows
      {L"General", L"Small", 7, 3079215105u, -1215752191},
      {L"General", L"Hex", 7, 31, 31},
      {L"General", L"HexUpper", 7, 255, 255},
      {L"General", L"Octal", 7, 15, 15},
      {L"General", L"Binary", 7, 5, 5},  // the 2 is no binary digit
      {L"General", L"NoHexDigits", 7, 0, 0},
      {L"General", L"NegativeHex", 7, 4294967280u, -16},
      {L"General", L"AllOnes", 7, 4294967295u, -1},
      {L"General", L"TwoPow31", 7, 2147483648u, INT32_MIN},
      {L"General", L"TwoPow32Less1", 7, 4294967295u, -1},
      {L"General", L"Leading0", 7, 10, 10},  // no octal without the o
      {L"General", L"Missing", 7, 7, 7},
      {L"General", L"Missing", -2, 4294967294u, -2},
      {L"General", L"Other", 5, 5, 5},
      {L"Missing", L"Count", 5, 5, 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.section) + "/" + testing::PrintToString(row.key));
    // Both functions must return the same 32 bits, once read as unsigned and once as signed: -7 is
    // also 4294967289.
    EXPECT_EQ(GetPrivateProfileIntW(row.section, row.key, row.deflt, path()), row.asUnsigned);
    EXPECT_EQ(GetPrivateProfileSignedW(row.section, row.key, row.deflt, path()), row.asSigned);
  }
}

TEST_F(ProfileTest, MissingFileGivesDefaults) {
  const std::wstring missing = dir_.wpath() + L"/none.ini";
  EXPECT_EQ(ReadProfileString(L"General", L"Name", L"dflt", missing.c_str()), L"dflt");
  EXPECT_EQ(ReadProfileString(L"General", L"Name", nullptr, missing.c_str()), L"");
  // A null path gives the default just as a missing file does.
  EXPECT_EQ(ReadProfileString(L"General", L"Name", L"dflt", nullptr), L"dflt");
  // The default is converted as well, so -1 comes back as the largest unsigned value.
  EXPECT_EQ(GetPrivateProfileIntW(L"General", L"Count", -1, missing.c_str()), 4294967295u);
  EXPECT_EQ(GetPrivateProfileSignedW(L"General", L"Count", -3, missing.c_str()), -3);
}

TEST_F(ProfileTest, BufferTruncation) {
  struct Row {
    const wchar_t* key;
    DWORD size;
    const wchar_t* expected;
    DWORD copied;
  };
  // The size includes the NUL and the returned count does not. "Bench 1" has 7 characters: size 8
  // holds it whole, while size 7 leaves "Bench " and returns 6.
  const std::vector<Row> rows = {
      {L"Name", 8, L"Bench 1", 7},
      {L"Name", 7, L"Bench ", 6},
      {L"Name", 2, L"B", 1},
      {L"Name", 1, L"", 0},
      {L"Missing", 4, L"def", 3},  // the default is cut the same way
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.size);
    wchar_t buf[16];
    std::fill(std::begin(buf), std::end(buf), L'#');
    EXPECT_EQ(GetPrivateProfileStringW(L"General", row.key, L"default", buf, row.size, path()), row.copied);
    EXPECT_STREQ(buf, row.expected);
    // The first element past the given size must keep its marker; the sizes go up to 8, well
    // inside the 16 elements.
    EXPECT_EQ(buf[row.size], L'#');
  }
  // With size 0 not even a NUL may be written, and a null buffer returns 0 whatever size is given.
  wchar_t untouched[2] = {L'#', L'#'};
  EXPECT_EQ(GetPrivateProfileStringW(L"General", L"Name", L"d", untouched, 0, path()), 0u);
  EXPECT_EQ(untouched[0], L'#');
  EXPECT_EQ(GetPrivateProfileStringW(L"General", L"Name", L"d", nullptr, 8, path()), 0u);
}

// Encodes the text as UTF-16 with the low byte first, behind the mark FF FE. Each wchar_t is taken
// as a whole code point, so those above 0xFFFF have to be split into two units.
std::string Utf16Le(const std::wstring& text) {
  std::string out = "\xff\xfe";
  auto unit = [&out](uint32_t u) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  };
  for (wchar_t ch : text) {
    const auto cp = static_cast<uint32_t>(ch);
    if (cp >= 0x10000) {
      // For U+1F600 the offset is 0xF600; its upper bits give 0xD83D here and its low ten bits
      // give 0xDE00 below.
      unit(0xD800 + ((cp - 0x10000) >> 10));
      unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      unit(cp);
    }
  }
  return out;
}

TEST(ProfileEncoding, ByteOrderMarks) {
  struct Row {
    const char* what;
    std::string bytes;
    const wchar_t* section;
    std::wstring expected;
  };
  // A UTF-8 mark makes the bytes decode as UTF-8; without a mark each byte is one character, so C3
  // BC reads as two letters instead of one. Section names match without regard to case beyond
  // ASCII too, as the umlaut in the first row shows. The split literals keep the letters c and f
  // from being read as hex digits.
  const std::vector<Row> rows = {
      {"UTF-8 BOM", "\xef\xbb\xbf[S\xc3\xa4" "ction]\nKey=Pr\xc3\xbc" "f\xe2\x82\xac\n", L"S\u00c4CTION",
       L"Pr\u00fcf\u20ac"},
      {"no BOM: ISO-8859-1", "[S\xe4" "ction]\nKey=Pr\xfc" "f\n", L"s\u00e4ction", L"Pr\u00fcf"},
      {"no BOM: UTF-8 bytes read one by one", "[Sec]\nKey=\xc3\xbc\n", L"Sec", L"\u00c3\u00bc"},
      {"UTF-16LE BOM", Utf16Le(L"[Sec]\r\nKey=Pr\u00fcf\u20ac\U0001F600\r\n"), L"sec",
       L"Pr\u00fcf\u20ac\U0001F600"},
  };
  test::TempDir dir;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Every row writes the same file name again, so a reader that held on to an earlier row's
    // contents would fail.
    const std::wstring path = dir.Write("encoded.ini", row.bytes);
    EXPECT_EQ(ReadProfileString(row.section, L"key", L"dflt", path.c_str()), row.expected);
  }
}

}  // namespace
}  // namespace zn
