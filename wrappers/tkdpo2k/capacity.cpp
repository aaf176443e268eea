#include "wrappers/tkdpo2k/capacity.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace zn::tk {

namespace {

// No capacity needs more characters than this; a longer text is not read to its end.
constexpr size_t kCapacityText = 64;

// The leading integer as StrToInt reads it (blanks, one sign, digits). A number beyond 32
// bits is no capacity any buffer has: it declares none rather than the largest.
int32_t DeclaredCapacity(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > INT32_MAX) return 0;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

}  // namespace

Capacity ReadCapacity(const char* buffer) {
  Capacity c;
  if (!buffer) return c;
  const size_t length = strnlen(buffer, kCapacityText);
  const std::string text(buffer, length);
  c.declared = DeclaredCapacity(text);
  c.ownText = length < kCapacityText ? length + 1 : 0;
  return c;
}

bool AnswerSize(char* buffer, const Capacity& capacity, int64_t needed) {
  if (!buffer) return false;
  const std::string text = std::to_string(needed);
  if (capacity.declared <= 0) {
    if (text.size() + 1 > capacity.ownText) return false;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
  }
  const size_t n = std::min(text.size(), static_cast<size_t>(capacity.declared) - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return n == text.size();
}

}  // namespace zn::tk
