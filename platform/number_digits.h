// Inline digit writers behind FormatNumber and NumberList, shared so that a list inlines
// them into its loop. The fast path rounds the exact binary value of a double at a decimal
// scale with integer arithmetic (round half to even, as glibc does in the default rounding
// mode), works out the length of the text, and writes the digits straight into the
// caller's room; values outside its range go through std::to_chars, which gives the same
// text, only slower. Nothing is written unless the whole number fits.
#pragma once
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "platform/number_format.h"

namespace zn::digits {

using u128 = unsigned __int128;

// The helpers of the hot path are forced inline: a call costs more than their bodies.
#define ZN_DIGITS_HOT [[gnu::always_inline]] inline

inline constexpr uint64_t kPow10[20] = {
    1ull, 10ull, 100ull, 1000ull,
    10000ull, 100000ull, 1000000ull, 10000000ull,
    100000000ull, 1000000000ull, 10000000000ull, 100000000000ull,
    1000000000000ull, 10000000000000ull, 100000000000000ull, 1000000000000000ull,
    10000000000000000ull, 100000000000000000ull, 1000000000000000000ull, 10000000000000000000ull};

inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

ZN_DIGITS_HOT int CountDigits(uint64_t value) {
  const int t = (std::bit_width(value | 1) * 1233) >> 12;
  const int digits = t + (value >= kPow10[t] ? 1 : 0);
  return digits > 0 ? digits : 1;
}

// q / 10^d and its remainder, with a constant divisor for each d (a multiplication, where
// a divisor read from a table would cost a division).
ZN_DIGITS_HOT uint64_t SplitDecimal(uint64_t q, int d, uint64_t& remainder) {
  switch (d) {
#define ZN_SPLIT(n)           \
  case n:                     \
    remainder = q % kPow10[n]; \
    return q / kPow10[n];
    ZN_SPLIT(1) ZN_SPLIT(2) ZN_SPLIT(3) ZN_SPLIT(4) ZN_SPLIT(5) ZN_SPLIT(6) ZN_SPLIT(7)
    ZN_SPLIT(8) ZN_SPLIT(9) ZN_SPLIT(10) ZN_SPLIT(11) ZN_SPLIT(12) ZN_SPLIT(13) ZN_SPLIT(14)
    ZN_SPLIT(15) ZN_SPLIT(16) ZN_SPLIT(17) ZN_SPLIT(18) ZN_SPLIT(19)
#undef ZN_SPLIT
    default:
      remainder = 0;
      return q;
  }
}

// Exactly k digits (1 to 8) of n < 10^k, zeros in front, most significant first: n is
// scaled to a 16.48 fixed-point fraction once and each further pair of digits comes out
// of a multiplication by 100. The rounded-up scale keeps every digit exact for every n
// (checked over all of them).
ZN_DIGITS_HOT char* PutDigits8(char* p, uint64_t n, int k) {
  constexpr uint64_t kMask = (1ull << 48) - 1;
  static constexpr uint64_t kScale[9] = {0,
                                         281474976710656ull,
                                         281474976710656ull,
                                         2814749767107ull,
                                         2814749767107ull,
                                         28147497672ull,
                                         28147497672ull,
                                         281474977ull,
                                         281474977ull};
  uint64_t y = n * kScale[k];
  if (k & 1) {
    *p++ = static_cast<char>('0' + (y >> 48));
    --k;
  } else {
    std::memcpy(p, kDigitPairs + 2 * (y >> 48), 2);
    p += 2;
    k -= 2;
  }
  for (; k > 0; k -= 2) {
    y = (y & kMask) * 100;
    std::memcpy(p, kDigitPairs + 2 * (y >> 48), 2);
    p += 2;
  }
  return p;
}

// Exactly k digits (1 to 20) of n, zeros in front, written forward from p.
ZN_DIGITS_HOT char* PutDigits(char* p, uint64_t n, int k) {
  if (k <= 8) return PutDigits8(p, n, k);
  const uint64_t low = n % 100000000u;
  n /= 100000000u;
  if (k <= 16) {
    p = PutDigits8(p, n, k - 8);
  } else {
    p = PutDigits8(p, n / 100000000u, k - 16);
    p = PutDigits8(p, n % 100000000u, 8);
  }
  return PutDigits8(p, low, 8);
}

// Rounds magnitude · 10^scale to the nearest integer, ties to even, exactly. False when
// the scale or the result lies outside what 64-bit digits and 128-bit products hold.
ZN_DIGITS_HOT bool ScaledRound(double magnitude, int scale, uint64_t& out) {
  if (scale > 19 || scale < -19) return false;
  const uint64_t bits = std::bit_cast<uint64_t>(magnitude) & ~(1ull << 63);
  const int biased = static_cast<int>(bits >> 52);
  uint64_t m = bits & ((1ull << 52) - 1);
  int e;
  if (biased == 0) {
    if (m == 0) {
      out = 0;
      return true;
    }
    e = -1074;
  } else {
    m |= 1ull << 52;
    e = biased - 1075;
  }
  const int zeros = std::countr_zero(m);  // a smaller mantissa keeps products in 64 bits
  m >>= zeros;
  e += zeros;

  if (scale >= 0) {
    uint64_t p64;
    if (e < 0 && e > -64 && !__builtin_mul_overflow(m, kPow10[scale], &p64)) {
      const int shift = -e;
      uint64_t q = p64 >> shift;
      const uint64_t rest = p64 & ((1ull << shift) - 1);
      const uint64_t half = 1ull << (shift - 1);
      if (rest > half || (rest == half && (q & 1))) ++q;
      out = q;
      return true;
    }
    const u128 p = static_cast<u128>(m) * kPow10[scale];  // below 2^117
    if (e >= 0) {
      if (e >= 64 || (p >> (64 - e)) != 0) return false;
      out = static_cast<uint64_t>(p << e);
      return true;
    }
    const int shift = -e;
    if (shift >= 118) {  // below one half
      out = 0;
      return true;
    }
    u128 q = p >> shift;
    const u128 rest = p - (q << shift);
    const u128 half = static_cast<u128>(1) << (shift - 1);
    if (rest > half || (rest == half && (q & 1))) ++q;
    if ((q >> 64) != 0) return false;
    out = static_cast<uint64_t>(q);
    return true;
  }

  const int k = -scale;
  uint64_t whole;
  bool fraction;
  if (e >= 0) {
    if (e + std::bit_width(m) > 64) return false;
    whole = m << e;
    fraction = false;
  } else if (-e >= 64) {
    whole = 0;
    fraction = true;
  } else {
    whole = m >> -e;
    fraction = (m & ((1ull << -e) - 1)) != 0;
  }
  // 10^k is even, so the tie lies on a whole number and the fraction only breaks it.
  const uint64_t d = kPow10[k];
  uint64_t q = whole / d;
  const uint64_t r = whole % d;
  const uint64_t half = d / 2;
  if (r > half || (r == half && (fraction || (q & 1)))) ++q;
  out = q;
  return true;
}

// A number's text, laid out before it is written: its parts and the length they take.
struct Layout {
  bool negative;
  uint64_t lead;      // the digits before the point (fixed) or the first digit (exponent)
  uint64_t fraction;  // the digits after the point
  int decimals;       // how many there are
  int exponent;
  bool exponentForm;
  int leadDigits;
  size_t length;
};

// q / 10^decimals in fixed form; with trim ("%g") without the zeros that end the fraction
// and without a point left bare.
ZN_DIGITS_HOT Layout Fixed(bool negative, uint64_t q, int decimals, bool trim) {
  if (trim)
    while (decimals > 0 && q % 10 == 0) {
      q /= 10;
      --decimals;
    }
  uint64_t fraction = 0;
  const uint64_t whole = SplitDecimal(q, decimals, fraction);
  const int wholeDigits = whole < 10 ? 1 : whole < 100 ? 2 : CountDigits(whole);
  return {negative, whole, fraction, decimals, 0, false, wholeDigits,
          static_cast<size_t>((negative ? 1 : 0) + wholeDigits + (decimals > 0 ? decimals + 1 : 0))};
}

// significand (exactly `digits` digits) as d.ddde±XX, the zeros that end it trimmed.
inline Layout Exponent(bool negative, uint64_t significand, int digits, int exponent) {
  while (digits > 1 && significand % 10 == 0) {
    significand /= 10;
    --digits;
  }
  uint64_t fraction = 0;
  const uint64_t first = SplitDecimal(significand, digits - 1, fraction);
  const int magnitude = exponent < 0 ? -exponent : exponent;
  const int exponentDigits = std::max(CountDigits(static_cast<uint64_t>(magnitude)), 2);
  return {negative, first, fraction, digits - 1, exponent, true, 1,
          static_cast<size_t>((negative ? 1 : 0) + digits + (digits > 1 ? 1 : 0) + 2 + exponentDigits)};
}

ZN_DIGITS_HOT void Write(char* p, const Layout& layout) {
  if (layout.negative) *p++ = '-';
  if (layout.leadDigits <= 2) {  // the usual whole part of a reading: one or two digits
    if (layout.leadDigits == 2) {
      std::memcpy(p, kDigitPairs + 2 * layout.lead, 2);
      p += 2;
    } else {
      *p++ = static_cast<char>('0' + layout.lead);
    }
  } else {
    p = PutDigits(p, layout.lead, layout.leadDigits);
  }
  if (layout.decimals > 0) {
    *p++ = '.';
    p = PutDigits(p, layout.fraction, layout.decimals);
  }
  if (layout.exponentForm) {
    *p++ = 'e';
    *p++ = layout.exponent < 0 ? '-' : '+';
    const auto magnitude = static_cast<uint64_t>(layout.exponent < 0 ? -layout.exponent : layout.exponent);
    PutDigits(p, magnitude, std::max(CountDigits(magnitude), 2));
  }
}

// "%g" with P significant digits through the fast path; false when it cannot take the
// value.
// 10^-20 to 10^40 as doubles, for the first guess at a decimal exponent.
inline constexpr int kGuessLow = -20;
inline constexpr double kGuessPow10[] = {
    1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11,
    1e-10, 1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1,
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9,
    1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19,
    1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28, 1e29,
    1e30, 1e31, 1e32, 1e33, 1e34, 1e35, 1e36, 1e37, 1e38, 1e39,
    1e40,
};

// floor(log10(magnitude)) for a finite magnitude above 0, or one below it: the binary
// exponent gives it within one and a comparison settles it where the table reaches.
ZN_DIGITS_HOT int DecimalExponentGuess(double magnitude) {
  const auto biased = static_cast<int>(std::bit_cast<uint64_t>(magnitude) >> 52) & 0x7FF;
  const int binary = biased ? biased - 1023 : std::ilogb(magnitude);
  int x = (binary * 1233) >> 12;
  const int next = x + 1 - kGuessLow;
  if (next >= 0 && next < static_cast<int>(std::size(kGuessPow10)) && magnitude >= kGuessPow10[next]) ++x;
  return x;
}

// "%g" with P significant digits through the fast path; false when it cannot take the
// value.
ZN_DIGITS_HOT bool General(bool negative, double magnitude, int p, Layout& layout) {
  if (p > 17) return false;
  if (magnitude == 0) {
    layout = Fixed(negative, 0, p - 1, true);
    return true;
  }
  // The loop settles the guess on the exponent of the value rounded to P digits, as "%e"
  // would show it: rounding may carry into one more digit.
  int x = DecimalExponentGuess(magnitude);
  uint64_t d = 0;
  for (int tries = 0;; ++tries) {
    if (tries == 4 || !ScaledRound(magnitude, p - 1 - x, d)) return false;
    if (d >= kPow10[p])
      ++x;
    else if (d < kPow10[p - 1])
      --x;
    else
      break;
  }
  layout = x < p && x >= -4 ? Fixed(negative, d, p - 1 - x, true) : Exponent(negative, d, p, x);
  return true;
}

inline char* CopyOut(char* first, char* last, const char* text, const char* textEnd) {
  const size_t n = static_cast<size_t>(textEnd - text);
  if (n > static_cast<size_t>(last - first)) return nullptr;
  std::memcpy(first, text, n);
  return first + n;
}

// The slow path: std::to_chars, which writes what printf writes for every finite value.
inline char* Fallback(char* first, char* last, double value, bool fixed, int precision) {
  char text[kMaxNumberText];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value,
                                          fixed ? std::chars_format::fixed : std::chars_format::general, precision);
  return error == std::errc() ? CopyOut(first, last, text, end) : nullptr;
}

// The value in "%.<precision>g" (general, precision 1 to kMaxFloatPrecision) or
// "%.<precision>f" form (precision 0 to kMaxFloatPrecision), into [first, last); null when
// it does not fit.
ZN_DIGITS_HOT char* FormatFloat(char* first, char* last, double value, bool general, int precision) {
  const bool negative = std::signbit(value);
  if (!std::isfinite(value)) [[unlikely]] {
    const char* text = negative ? (std::isnan(value) ? "-nan" : "-inf") : (std::isnan(value) ? "nan" : "inf");
    return CopyOut(first, last, text, text + std::strlen(text));
  }
  const double magnitude = std::fabs(value);
  Layout layout;
  if (general) {
    if (!General(negative, magnitude, precision, layout)) return Fallback(first, last, value, false, precision);
  } else {
    uint64_t q = 0;
    if (!ScaledRound(magnitude, precision, q)) return Fallback(first, last, value, true, precision);
    layout = Fixed(negative, q, precision, false);
  }
  if (layout.length > static_cast<size_t>(last - first)) return nullptr;
  Write(first, layout);
  return first + layout.length;
}

// An integer as "%d" / "%u" writes it, into [first, last); null when it does not fit.
ZN_DIGITS_HOT char* FormatInteger(char* first, char* last, bool negative, uint64_t magnitude) {
  const int count = CountDigits(magnitude);
  const size_t length = static_cast<size_t>(count + (negative ? 1 : 0));
  if (length > static_cast<size_t>(last - first)) return nullptr;
  char* p = first;
  if (negative) *p++ = '-';
  PutDigits(p, magnitude, count);
  return first + length;
}

}  // namespace zn::digits

#undef ZN_DIGITS_HOT
