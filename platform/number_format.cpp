#include "platform/number_format.h"

#include "platform/number_digits.h"

namespace zn {

char* FormatNumber(char* first, char* last, double value, FloatFormat format) {
  const bool general = format.conversion == 'g';
  if (!first || !last || first > last || (!general && format.conversion != 'f') || format.precision < -1 ||
      format.precision > kMaxFloatPrecision)
    return nullptr;
  int precision = format.precision < 0 ? 6 : format.precision;
  if (general && precision == 0) precision = 1;
  return digits::FormatFloat(first, last, value, general, precision);
}

char* FormatSigned(char* first, char* last, long long value) {
  if (!first || !last || first > last) return nullptr;
  // The magnitude in unsigned arithmetic, so that the most negative value has one too.
  const auto magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  return digits::FormatInteger(first, last, value < 0, magnitude);
}

char* FormatUnsigned(char* first, char* last, unsigned long long value) {
  if (!first || !last || first > last) return nullptr;
  return digits::FormatInteger(first, last, false, value);
}

}  // namespace zn
