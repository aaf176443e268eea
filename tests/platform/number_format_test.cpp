/*
 * Holds FormatNumber against the C library: the same value goes through snprintf and through
 * FormatNumber, and the two texts must match. Printf and Ours wrap the two sides, and kConversions
 * pairs each printf format with its FloatFormat, so the edge values and the random sweep run
 * through the same list. Literals replace the oracle where the spelling itself is at stake or
 * where snprintf would follow the locale. The remaining tests cover integers, ranges that are too
 * short, and formats that must be refused.
 */
#include "platform/number_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "comma_locale.h"

namespace zn {
namespace {

// The C library's own text, the oracle every case is held against.
std::string Printf(const char* format, double value) {
  // The longest text asked for here is -DBL_MAX with 40 decimals: a sign, 309 digits, a point and
  // 40 decimals make 351 characters. The room must stay above that, since n is the full length of
  // the text and is used unchecked below.
  char text[512];
  const int n = std::snprintf(text, sizeof text, format, value);
  return std::string(text, static_cast<size_t>(n));
}

// A null result becomes "<refused>", which no number text equals, so a refusal shows up as an
// ordinary mismatch. The string is built from the range up to end and needs no NUL.
std::string Ours(double value, FloatFormat format) {
  char text[kMaxNumberText];
  char* end = FormatNumber(text, text + sizeof text, value, format);
  return end ? std::string(text, end) : std::string("<refused>");
}

// Both members must describe the same conversion. Precision -1 stands for a format without a
// precision, for which printf uses 6.
struct FloatConversion {
  const char* printf;
  FloatFormat format;
};

// Precisions 0 and 1 force early rounding, 17 digits are enough to tell any two doubles apart, and
// 19 and 20 decimals lie on either side of what 64 bits hold, as 10^19 is below 2^64 and 10^20
// above it.
const std::vector<FloatConversion> kConversions = {
    {"%g", {'g', -1}},     {"%.0g", {'g', 0}},    {"%.1g", {'g', 1}},    {"%.3g", {'g', 3}},
    {"%.6g", {'g', 6}},    {"%.10g", {'g', 10}},  {"%.15g", {'g', 15}},  {"%.17g", {'g', 17}},
    {"%.18g", {'g', 18}},  {"%.40g", {'g', 40}},  {"%f", {'f', -1}},     {"%.0f", {'f', 0}},
    {"%.1f", {'f', 1}},    {"%.2f", {'f', 2}},    {"%.5f", {'f', 5}},    {"%.6f", {'f', 6}},
    {"%.12f", {'f', 12}},  {"%.19f", {'f', 19}},  {"%.20f", {'f', 20}},  {"%.40f", {'f', 40}},
};

// copysign sets the sign bit directly, which decides between "nan" and "-nan".
double NegativeNan() { return std::copysign(std::numeric_limits<double>::quiet_NaN(), -1.0); }

// Values where a formatter goes wrong: zeros, the ends of the ranges, the switch between
// fixed and exponent form in "%g", the 64-bit limits of a fast path, and exact ties.
const std::vector<double> kEdgeValues = {
    0.0, -0.0, std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(),
    DBL_MIN, DBL_MIN / 3, DBL_MAX, -DBL_MAX, DBL_EPSILON, FLT_MAX, FLT_MIN, -FLT_MAX,
    1e-5, 1e-4, 9.99995e-5, 9.999995e-5, 0.0001, 0.00009999999, 1e-14, 1e-15, 1e-20, 5e-7, 4.9999999e-7,
    1e15, 1e16, 1e17, 9.999999e15, 1e15 - 1, 1e16 + 2, 1e17 - 16, 999999.5, 9999995.0, 999999.4999, 100000,
    1000000, 999999, 123456789, 0.1, 0.2, 0.3, 1.0 / 3, 2.0 / 3, -2.0 / 3, 3.14159265358979,
    0.5, 1.5, 2.5, -2.5, 3.5, 0.125, 0.375, -0.375, 0.0625, 2.675, 1.005, 1.0000005, 0.05, 0.25, 0.75,
    9007199254740992.0, 9007199254740993.0, 18014398509481984.0, 9223372036854775807.0,
    18446744073709551615.0, 36893488147419103232.0, 1.8446744073709552e19 * 10, 1e19, 1e20, 1e21, 1e22,
    1e23, 1e100, 1e300, 1e308, 1e-300, 1e-310, 123.456, -123.456, 42, -1, 1, 100, 1e6, 1e7,
    static_cast<double>(40.001f), static_cast<double>(12.25f), static_cast<double>(0.1f),
    static_cast<double>(3.4e38f), static_cast<double>(1e-7f), static_cast<double>(99999.99f),
    std::numeric_limits<double>::quiet_NaN(), NegativeNan(), std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
};

TEST(FormatNumber, EdgeValuesAsTheCLibraryWritesThem) {
  for (const FloatConversion& c : kConversions)
    for (double value : kEdgeValues) {
      // Seventeen significant digits identify a finite value exactly in the trace, where "%g"
      // could show two neighbours alike.
      SCOPED_TRACE(std::string(c.printf) + " of " + Printf("%.17g", value));
      EXPECT_EQ(Ours(value, c.format), Printf(c.printf, value));
    }
}

TEST(FormatNumber, NanAndInfinityAsGlibcWritesThem) {
  const struct {
    double value;
    const char* expected;
  } rows[] = {
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {NegativeNan(), "-nan"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  // Both a 'g' and an 'f' format are tried, since neither the conversion nor the precision may
  // change these texts.
  for (const auto& row : rows)
    for (FloatFormat format : {FloatFormat{'g', -1}, FloatFormat{'f', 5}}) {
      SCOPED_TRACE(row.expected);
      EXPECT_EQ(Ours(row.value, format), row.expected);
    }
}

// Values of every kind a caller hands a list: any bit pattern, floats widened to double
// (the instruments' samples), decimal-looking values and exact ties at each scale.
std::vector<double> SweepValues() {
  // The fixed seed lets a failing value come back on the next run.
  std::mt19937_64 random(20240611);
  std::vector<double> values;
  for (int i = 0; i < 4000; ++i) {
    // Random 64-bit patterns spread over the whole exponent range; infinities and NaNs among them
    // are dropped.
    const double bits = std::bit_cast<double>(random());
    if (std::isfinite(bits)) values.push_back(bits);
    values.push_back(static_cast<double>(std::bit_cast<float>(static_cast<uint32_t>(random()))));
    // The remainder is made signed before the subtraction, so the numerator runs from -1000000 to
    // 1000000; the divisor is 10^0 to 10^11.
    const double decimal = static_cast<double>(static_cast<int64_t>(random() % 2000001) - 1000000) /
                           std::pow(10.0, static_cast<double>(random() % 12));
    values.push_back(decimal);
    // Narrowing to float and widening again gives a double with a long decimal tail: 0.1 becomes
    // about 0.10000000149.
    values.push_back(static_cast<double>(static_cast<float>(decimal)));
    const int scale = static_cast<int>(random() % 8);
    // An odd number over 2^(scale + 1) has exactly scale + 1 decimals and ends in 5, which is a
    // tie when rounded to scale decimals. With 2 drawn and scale 1 this is 2.5 / 2 = 1.25, which
    // "%.1f" writes as 1.2.
    values.push_back((static_cast<double>(random() % 100000) + 0.5) / std::pow(2.0, scale));
  }
  // Random float patterns can be NaN; those become zero here, while infinities stay in the list.
  for (double& v : values)
    if (std::isnan(v)) v = 0.0;
  return values;
}

TEST(FormatNumber, SweepAgreesWithTheCLibrary) {
  const std::vector<double> values = SweepValues();
  for (const FloatConversion& c : kConversions) {
    // One message per conversion, for the first value that differs.
    for (double value : values) {
      const std::string expected = Printf(c.printf, value);
      const std::string got = Ours(value, c.format);
      if (got != expected) {
        // "%a" prints the value in hexadecimal without rounding, so the failing double can be
        // rebuilt from the message.
        ADD_FAILURE() << c.printf << " of " << Printf("%a", value) << ": " << got << " instead of " << expected;
        break;
      }
    }
  }
}

TEST(FormatNumber, IntegersAsPercentDAndPercentU) {
  char text[32];
  // The generic lambda keeps the argument's own type, so the overload for that type is the one
  // tested.
  auto ours = [&](auto value) {
    char* end = FormatNumber(text, text + sizeof text, value);
    return end ? std::string(text, end) : std::string("<refused>");
  };
  auto c = [](const char* format, auto value) {
    char out[32];
    std::snprintf(out, sizeof out, format, value);
    return std::string(out);
  };
  EXPECT_EQ(ours(0), c("%d", 0));
  EXPECT_EQ(ours(-1), c("%d", -1));
  EXPECT_EQ(ours(INT_MIN), c("%d", INT_MIN));
  EXPECT_EQ(ours(INT_MAX), c("%d", INT_MAX));
  EXPECT_EQ(ours(UINT_MAX), c("%u", UINT_MAX));
  EXPECT_EQ(ours(0u), c("%u", 0u));
  // The character types must come out as numbers, -128 and not a single character.
  EXPECT_EQ(ours(static_cast<signed char>(-128)), c("%d", -128));
  EXPECT_EQ(ours(static_cast<signed char>(127)), c("%d", 127));
  EXPECT_EQ(ours(static_cast<unsigned char>(255)), c("%u", 255u));
  // The cast matches "%lld", because int64_t may be long rather than long long.
  EXPECT_EQ(ours(INT64_MIN), c("%lld", static_cast<long long>(INT64_MIN)));
  EXPECT_EQ(ours(UINT64_MAX), c("%llu", static_cast<unsigned long long>(UINT64_MAX)));
}

// A number is written whole or not at all: one byte short leaves the room untouched.
TEST(FormatNumber, WritesOnlyWhatFitsWhole) {
  const struct {
    const char* what;
    std::function<char*(char*, char*)> write;
    std::string text;
  } rows[] = {
      {"%g", [](char* f, char* l) { return FormatNumber(f, l, 1.5e-7, {'g', -1}); }, "1.5e-07"},
      {"%f", [](char* f, char* l) { return FormatNumber(f, l, -40.25, {'f', -1}); }, "-40.250000"},
      {"%f slow path", [](char* f, char* l) { return FormatNumber(f, l, 1e300, {'f', 2}); },
       Printf("%.2f", 1e300)},
      {"%d", [](char* f, char* l) { return FormatNumber(f, l, INT_MIN); }, "-2147483648"},
      {"%u", [](char* f, char* l) { return FormatNumber(f, l, UINT_MAX); }, "4294967295"},
      {"-nan", [](char* f, char* l) { return FormatNumber(f, l, NegativeNan(), {'g', -1}); }, "-nan"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // The room is exactly as long as the text, without a byte for a NUL: "1.5e-07" has to fit into
    // seven bytes.
    std::vector<char> room(row.text.size(), '#');
    char* end = row.write(room.data(), room.data() + room.size());
    // Must stop the row on null, since the next line builds a string that ends at end.
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(std::string(room.data(), end), row.text);
    std::vector<char> shortRoom(row.text.size() - 1, '#');
    EXPECT_EQ(row.write(shortRoom.data(), shortRoom.data() + shortRoom.size()), nullptr);
    EXPECT_EQ(std::string(shortRoom.begin(), shortRoom.end()), std::string(shortRoom.size(), '#'));
    // An empty range given as two nulls has to be refused as well.
    EXPECT_EQ(row.write(nullptr, nullptr), nullptr);
  }
}

TEST(FormatNumber, RefusesWhatItDoesNotWrite) {
  char text[kMaxNumberText];
  // Upper case 'G' is refused although 'g' is accepted, and -1 is the one negative precision with
  // a meaning, so -2 and INT_MIN fail.
  for (FloatFormat format : {FloatFormat{'e', 6}, FloatFormat{'x', -1}, FloatFormat{'G', 6}, FloatFormat{'g', -2},
                             FloatFormat{'f', kMaxFloatPrecision + 1}, FloatFormat{'f', INT_MIN}}) {
    SCOPED_TRACE(std::string(1, format.conversion) + std::to_string(format.precision));
    EXPECT_EQ(FormatNumber(text, text + sizeof text, 1.0, format), nullptr);
  }
  // The widest text there is still fits the documented room.
  char* end = FormatNumber(text, text + sizeof text, -DBL_MAX, {'f', kMaxFloatPrecision});
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(std::string(text, end), Printf("%.40f", -DBL_MAX));
}

TEST(FormatNumber, PointEvenUnderACommaLocale) {
  test::CommaLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma on this host";
  // The expected texts are literals because snprintf itself follows the current locale and could
  // write a comma.
  EXPECT_EQ(Ours(2.25, {'f', 2}), "2.25");
  EXPECT_EQ(Ours(0.5, {'g', -1}), "0.5");
  EXPECT_EQ(Ours(1e300, {'f', 1}).find(','), std::string::npos);
}

}  // namespace
}  // namespace zn
