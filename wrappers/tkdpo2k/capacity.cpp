#include "wrappers/tkdpo2k/capacity.h"

#include <cstring>
#include <string>

#include "platform/shell_strings.h"

namespace zn::tk {

namespace {

// No capacity needs more characters than this; a longer text is not read to its end.
constexpr size_t kCapacityText = 64;

}  // namespace

Capacity ReadCapacity(const char* buffer) {
  Capacity c;
  if (!buffer) return c;
  const size_t length = strnlen(buffer, kCapacityText);
  const std::string text(buffer, length);
  c.declared = StrToIntA(text.c_str());
  c.ownText = length < kCapacityText ? length + 1 : 0;
  return c;
}

bool AnswerSize(char* buffer, const Capacity& capacity, int64_t needed) {
  if (!buffer) return false;
  const std::string text = std::to_string(needed);
  if (text.size() + 1 > capacity.Usable()) return false;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

}  // namespace zn::tk
