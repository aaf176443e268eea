/*
 * Formats fixed arguments through FormatW, FormatA and VFormatW and compares the results with
 * literal texts. Two tables hold the conversions, one for wide and one for narrow output; each row
 * carries its call as a lambda, which the loop runs under a trace naming the row. The later tests
 * cover what a table row cannot show: results thousands of characters long, a va_list that must
 * survive the call, and the thread's locale. The locale test changes state shared by the whole
 * thread and has to put it back before it ends.
 */
#include "platform/format.h"

#include <gtest/gtest.h>

#include <locale.h>

#include <cmath>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "comma_locale.h"

namespace zn {
namespace {

struct WideRow {
  const char* what;
  // The call sits in a lambda because the argument types differ from row to row and have to be
  // fixed where the call is written.
  std::function<std::wstring()> run;
  std::wstring expected;
};

struct NarrowRow {
  const char* what;
  std::function<std::string()> run;
  std::string expected;
};

// Typed nulls keep the argument a wide or narrow string pointer; a bare nullptr would pass through
// an ellipsis as void*.
const wchar_t* const kNullWide = nullptr;
const char* const kNullNarrow = nullptr;

TEST(FormatW, MsvcConversions) {
  // A trailing %d after a sized conversion, as in "%ld|%d" with -5 and 7, shows that the first
  // argument was taken at its right size: a wrong size could spoil the 7. Short types keep the low
  // bits, so 70000 under %hd gives 70000 - 65536 = 4464 and 300 under %hhu gives 300 - 256 = 44.
  // 2.25 is an exact tie and rounds to the even digit, 2.2. Literals such as "Pr\xfc" "f" are
  // split because a hex escape would otherwise take the f as one more digit.
  const std::vector<WideRow> rows = {
      {"%s is wide", [] { return FormatW(L"[%s]", L"Pr\u00fcf\u20ac"); }, L"[Pr\u00fcf\u20ac]"},
      {"%S is narrow ISO-8859-1", [] { return FormatW(L"[%S]", "Pr\xfc" "f"); }, L"[Pr\u00fcf]"},
      {"%hs is narrow", [] { return FormatW(L"[%hs]", "x\xe9"); }, L"[x\u00e9]"},
      {"%ls is wide", [] { return FormatW(L"[%ls]", L"\u20ac"); }, L"[\u20ac]"},
      {"%ws is wide", [] { return FormatW(L"[%ws]", L"\u20ac"); }, L"[\u20ac]"},
      {"%c is wide", [] { return FormatW(L"%c", L'\u20ac'); }, L"\u20ac"},
      {"%C is narrow", [] { return FormatW(L"%C%C", 'A', '\xe9'); }, L"A\u00e9"},
      {"%hc is narrow", [] { return FormatW(L"%hc", '\xe9'); }, L"\u00e9"},
      {"%lc is wide", [] { return FormatW(L"%lc", L'\u03a9'); }, L"\u03a9"},
      {"%ld takes 32 bits", [] { return FormatW(L"%ld|%d", int32_t(-5), 7); }, L"-5|7"},
      {"%lu takes 32 bits", [] { return FormatW(L"%lu|%lx", uint32_t(4294967295u), int32_t(-1)); },
       L"4294967295|ffffffff"},
      {"%I64d", [] { return FormatW(L"%I64d|%d", int64_t(-1234567890123), 9); }, L"-1234567890123|9"},
      {"%I64u", [] { return FormatW(L"%I64u", UINT64_MAX); }, L"18446744073709551615"},
      {"%I64X", [] { return FormatW(L"%I64X", uint64_t(0xABCDEF0123ull)); }, L"ABCDEF0123"},
      {"%lld", [] { return FormatW(L"%lld", INT64_MIN); }, L"-9223372036854775808"},
      {"%I32d", [] { return FormatW(L"%I32d|%d", int32_t(-7), 8); }, L"-7|8"},
      {"%Iu is size_t", [] { return FormatW(L"%Iu", SIZE_MAX); }, L"18446744073709551615"},
      {"%zu is size_t", [] { return FormatW(L"%zu", size_t(1) << 40); }, L"1099511627776"},
      {"%hd is short", [] { return FormatW(L"%hd", 70000); }, L"4464"},
      {"%hhu is a byte", [] { return FormatW(L"%hhu", 300); }, L"44"},
      {"%08X", [] { return FormatW(L"0x%08X", 0xBEEFu); }, L"0x0000BEEF"},
      {"%#x", [] { return FormatW(L"%#x", 255u); }, L"0xff"},
      {"%-6d|", [] { return FormatW(L"%-6d|", 42); }, L"42    |"},
      {"%+d and % d", [] { return FormatW(L"%+d % d", 3, 4); }, L"+3  4"},
      {"%.3f", [] { return FormatW(L"%.3f", 3.14159); }, L"3.142"},
      {"%lf is double", [] { return FormatW(L"%lf", 2.5); }, L"2.500000"},
      {"%Lf is double", [] { return FormatW(L"%Lf|%d", 1.5, 3); }, L"1.500000|3"},
      {"%10.2f", [] { return FormatW(L"[%10.2f]", -1.005e3); }, L"[  -1005.00]"},
      {"%e %g", [] { return FormatW(L"%e %g", 12345.678, 0.0001); }, L"1.234568e+04 0.0001"},
      {"negative NaN as MSVC writes it", [] { return FormatW(L"%f|%g|%e|%.2f", -NAN, -NAN, -NAN, -NAN); },
       L"-nan(ind)|-nan(ind)|-nan(ind)|-nan(ind)"},
      {"negative NaN upper case", [] { return FormatW(L"%G|%F|%E", -NAN, -NAN, -NAN); },
       L"-NAN(IND)|-NAN(IND)|-NAN(IND)"},
      {"negative NaN padded", [] { return FormatW(L"[%11f][%-11g]", -NAN, -NAN); }, L"[  -nan(ind)][-nan(ind)  ]"},
      {"positive NaN and infinities", [] { return FormatW(L"%f|%g|%f", NAN, -INFINITY, INFINITY); },
       L"nan|-inf|inf"},
      {"%*d", [] { return FormatW(L"[%*d]", 5, 42); }, L"[   42]"},
      {"negative * width", [] { return FormatW(L"[%*d]", -5, 42); }, L"[42   ]"},
      {"%.*s", [] { return FormatW(L"%.*s", 3, L"abcdef"); }, L"abc"},
      {"%.*f", [] { return FormatW(L"%.*f", 1, 2.25); }, L"2.2"},
      {"%10s", [] { return FormatW(L"[%10s]", L"ab"); }, L"[        ab]"},
      {"%-4S", [] { return FormatW(L"[%-4S]", "ab"); }, L"[ab  ]"},
      {"%3c", [] { return FormatW(L"[%3c]", L'x'); }, L"[  x]"},
      {"%%", [] { return FormatW(L"100%% %d%%", 5); }, L"100% 5%"},
      {"null %s", [] { return FormatW(L"[%s]", kNullWide); }, L"[(null)]"},
      {"null %S", [] { return FormatW(L"[%S]", kNullNarrow); }, L"[(null)]"},
      {"%n writes nothing", [] { int n = -1; std::wstring s = FormatW(L"a%nb", &n); return s + std::to_wstring(n); },
       L"ab-1"},
      {"unknown conversion kept", [] { return FormatW(L"%y %d", 5); }, L"%y 5"},
      {"format ending in %", [] { return FormatW(L"50%"); }, L"50%"},
      {"null format", [] { return FormatW(nullptr); }, L""},
  };
  for (const WideRow& row : rows) {
    SCOPED_TRACE(row.what);
    // The call runs inside the trace, so a mismatch is reported with the row's label.
    EXPECT_EQ(row.run(), row.expected);
  }
}

TEST(FormatA, MsvcConversions) {
  // Here %s and %c are narrow while %S and %C are wide, the reverse of FormatW. A wide character
  // that ISO-8859-1 lacks, such as the euro sign, comes out as '?', and a precision counts
  // characters: "%.2S" of the euro sign and "xyz" gives "?x".
  const std::vector<NarrowRow> rows = {
      {"%s is narrow", [] { return FormatA("[%s]", "Pr\xfc" "f"); }, "[Pr\xfc" "f]"},
      {"%hs is narrow", [] { return FormatA("[%hs]", "x"); }, "[x]"},
      {"%S is wide, ISO-8859-1 out", [] { return FormatA("[%S]", L"\u00e9\u20ac"); }, "[\xe9?]"},
      {"%ls is wide", [] { return FormatA("[%ls]", L"\u00fc"); }, "[\xfc]"},
      {"%ws is wide", [] { return FormatA("[%ws]", L"\u00fc"); }, "[\xfc]"},
      {"%c is narrow", [] { return FormatA("%c%c", 'x', '\xe9'); }, "x\xe9"},
      {"%C is wide", [] { return FormatA("%C%C", L'\u00e9', L'\u20ac'); }, "\xe9?"},
      {"%lc is wide", [] { return FormatA("%lc", L'\u00fc'); }, "\xfc"},
      {"%ld takes 32 bits", [] { return FormatA("%ld|%d", int32_t(-5), 7); }, "-5|7"},
      {"%I64d", [] { return FormatA("%I64d", int64_t(-1234567890123)); }, "-1234567890123"},
      {"%08X", [] { return FormatA("%08X", 0xBEEFu); }, "0000BEEF"},
      {"%.3f", [] { return FormatA("%.3f", 2.0 / 3.0); }, "0.667"},
      {"negative NaN", [] { return FormatA("%g|%G", -NAN, -NAN); }, "-nan(ind)|-NAN(IND)"},
      {"%.2s", [] { return FormatA("%.2S", L"\u20acxyz"); }, "?x"},
      {"null %s", [] { return FormatA("[%s]", kNullNarrow); }, "[(null)]"},
      {"null %S", [] { return FormatA("[%S]", kNullWide); }, "[(null)]"},
      {"%%", [] { return FormatA("%d%%", 5); }, "5%"},
  };
  for (const NarrowRow& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(row.run(), row.expected);
  }
}

TEST(Format, LongResults) {
  const std::wstring longWide(5000, L'x');
  const std::string longNarrow(5000, 'y');
  EXPECT_EQ(FormatW(L"%s", longWide.c_str()), longWide);
  // The longest string result here, 5000 + 1 + 5000 = 10001 characters, so a buffer of fixed size
  // that cuts long text would show.
  EXPECT_EQ(FormatW(L"%s|%s", longWide.c_str(), longWide.c_str()), longWide + L"|" + longWide);
  EXPECT_EQ(FormatW(L"%S", longNarrow.c_str()), std::wstring(5000, L'y'));
  EXPECT_EQ(FormatA("%s", longNarrow.c_str()), longNarrow);
  EXPECT_EQ(FormatA("%S", longWide.c_str()), std::string(5000, 'x'));
  const std::wstring padded = FormatW(L"%5000d", 1);
  EXPECT_EQ(padded, std::wstring(4999, L' ') + L"1");
  const std::string text = FormatA("%6000.3f", 1.5);
  EXPECT_EQ(text.size(), 6000u);
  // "1.500" takes five of the 6000 columns, so the padding fills indexes 0 to 5994 and the number
  // starts at 5995.
  EXPECT_EQ(text.substr(5995), "1.500");
}

// Formats twice from one va_list and returns the text only if both passes agree. If VFormatW used
// up the list it was given, the second pass would start behind the 12 and the string instead of at
// the 12.
std::wstring ViaVFormatW(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::wstring first = VFormatW(format, args);
  std::wstring second = VFormatW(format, args);  // the caller's list is left as it was
  va_end(args);
  return first == second ? first : L"differs";
}

TEST(Format, VFormatLeavesTheCallersList) {
  EXPECT_EQ(ViaVFormatW(L"%d-%s", 12, L"ab"), L"12-ab");
}

TEST(Format, KeepsTheThreadLocale) {
  // uselocale with a null locale only reports the thread's current one, so this and the checks
  // below change nothing.
  const locale_t before = uselocale(static_cast<locale_t>(0));
  FormatW(L"%f", 1.0);
  EXPECT_EQ(uselocale(static_cast<locale_t>(0)), before);

  const locale_t own = newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(0));
  // Ends the test before the locale is switched, so an early exit here leaves nothing to restore.
  ASSERT_NE(own, static_cast<locale_t>(0));
  uselocale(own);
  FormatA("%f", 1.0);
  // EXPECT rather than ASSERT lets the two clean-up lines below run even when this check fails.
  EXPECT_EQ(uselocale(static_cast<locale_t>(0)), own);
  // The old locale goes back before own is freed, because a locale must not be freed while a
  // thread still uses it, and later tests run on this thread.
  uselocale(before);
  freelocale(own);
}

TEST(Format, PointEvenUnderACommaLocale) {
  test::CommaLocale comma;
  // Without such a locale the checks below would prove nothing, so the test reports itself as
  // skipped instead of passed.
  if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma on this host";
  EXPECT_EQ(FormatW(L"%.3f", 1.5), L"1.500");
  EXPECT_EQ(FormatA("%.2f|%g", 2.25, 0.5), "2.25|0.5");
}

}  // namespace
}  // namespace zn
