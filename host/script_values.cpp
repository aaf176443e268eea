/*
 * Converts script numbers to fixed-width values, giving nullopt for text that is malformed, out of
 * range or not consumed to its end. Integers go through ParseMagnitude, which separates sign and
 * base from a 64-bit magnitude; ParseSigned and ParseUnsigned then apply the width.
 */
#include "host/script_values.h"

#include <charconv>

namespace zn::host {
namespace {

struct Magnitude {
  bool negative = false;
  bool hex = false;
  uint64_t value = 0;
};

// The sign comes before the prefix, so -0x10 is -16. A bare "0x" is read as decimal and fails at
// the x.
std::optional<Magnitude> ParseMagnitude(std::string_view text) {
  Magnitude m;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    m.negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    m.hex = true;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, m.value, m.hex ? 16 : 10);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return m;
}

// Shifting a 64-bit value by 64 is undefined, so full width is handled apart.
uint64_t MaxOf(int bits) { return bits >= 64 ? UINT64_MAX : (uint64_t{1} << bits) - 1; }

template <typename T>
std::optional<T> ParseFloating(std::string_view text) {
  // from_chars does not accept a leading plus.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int64_t> ParseSigned(std::string_view text, int bits) {
  const auto m = ParseMagnitude(text);
  if (!m) return std::nullopt;
  const uint64_t maxPositive = MaxOf(bits - 1);
  if (m->negative) {
    if (m->value > maxPositive + 1) return std::nullopt;
    // Subtracting 1 before negating lets the lowest value through without overflow: for magnitude
    // 2^63 it negates 2^63-1, then takes off 1.
    return m->value == 0 ? 0 : -static_cast<int64_t>(m->value - 1) - 1;
  }
  if (m->value <= maxPositive) return static_cast<int64_t>(m->value);
  // Only hex may pass the positive limit: at 16 bits 0xFFFF becomes 0x7FFF - 0x8000 = -1, while
  // decimal 65535 is refused.
  if (!m->hex || m->value > MaxOf(bits)) return std::nullopt;
  // The bit pattern of a negative value: sign-extend from the given width.
  const uint64_t sign = uint64_t{1} << (bits - 1);
  return static_cast<int64_t>((m->value ^ sign) - sign);
}

std::optional<uint64_t> ParseUnsigned(std::string_view text, int bits) {
  const auto m = ParseMagnitude(text);
  if (!m || m->negative || m->value > MaxOf(bits)) return std::nullopt;
  return m->value;
}

std::optional<double> ParseDouble(std::string_view text) { return ParseFloating<double>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseFloating<float>(text); }

}  // namespace zn::host
