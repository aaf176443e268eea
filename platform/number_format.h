// Numbers written exactly as the C library's printf writes them in the C locale, without
// a format string and without the locale: "%g", "%.<n>g", "%f", "%.<n>f" for floating
// point, "%d" and "%u" (of any width) for integers. The text is not terminated.
#pragma once
#include <concepts>
#include <cstddef>

namespace zn {

struct FloatFormat {
  char conversion = 'g';  // 'g' or 'f'
  int precision = -1;     // -1 is the C library's default, 6
};

// The largest precision FormatNumber takes; a larger one is refused.
constexpr int kMaxFloatPrecision = 40;

// The most bytes one formatted number can take (DBL_MAX as "%.40f").
constexpr size_t kMaxNumberText = 360;

// Writes the value into [first, last) and returns the end of the text. Null when it does
// not fit whole or the format is not one of the above; nothing is written then. NaN and
// infinity come out as glibc writes them: "nan", "-nan", "inf", "-inf".
char* FormatNumber(char* first, char* last, double value, FloatFormat format);
char* FormatSigned(char* first, char* last, long long value);
char* FormatUnsigned(char* first, char* last, unsigned long long value);

// An integer as "%d" (signed types) or "%u" (unsigned types) writes it.
template <std::integral T>
char* FormatNumber(char* first, char* last, T value) {
  if constexpr (std::signed_integral<T>)
    return FormatSigned(first, last, value);
  else
    return FormatUnsigned(first, last, value);
}

}  // namespace zn
