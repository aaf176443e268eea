// The oscilloscope's capacity texts: bytes 0 to 7 are a needed size, the rest up to the
// first NUL the text a caller's bulk buffer holds. The capacity is its leading integer
// as StrToInt reads it (blanks, one sign, digits; none beyond 32 bits), and the needed
// size goes back as decimal text no further than the buffer declares, or, when it
// declares none, only whole within its own text; nothing else of the buffer changes.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "wrappers/tkdpo2k/capacity.h"

namespace {

constexpr size_t kLongest = 64;  // the most of a text read for its capacity
constexpr size_t kRoomMax = 4096;  // an answer never needs more; a larger buffer is cut to this
constexpr size_t kGuard = 16;

// strtoll's reading of the text, which has the same blanks, sign and digits; beyond 32
// bits (either sign) is no capacity.
int32_t Reference(const std::string& text) {
  errno = 0;
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (errno == ERANGE || value > INT32_MAX || value < -INT32_MAX) return 0;
  return static_cast<int32_t>(value);
}

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  int64_t needed;
  std::memcpy(&needed, data, sizeof needed);
  const std::string text(reinterpret_cast<const char*>(data + 8), strnlen(reinterpret_cast<const char*>(data + 8), size - 8));

  const int32_t declared = Reference(text.substr(0, kLongest));
  const size_t room = std::max(text.size() + 1, declared > 0 ? std::min<size_t>(static_cast<size_t>(declared), kRoomMax) : 0);
  std::vector<char> buffer(room + kGuard, '\x5A');
  std::memcpy(buffer.data(), text.c_str(), text.size() + 1);
  const std::vector<char> before = buffer;

  const zn::tk::Capacity capacity = zn::tk::ReadCapacity(buffer.data());
  Check(capacity.declared == declared);
  Check(capacity.ownText == (text.size() < kLongest ? text.size() + 1 : 0));
  Check(capacity.Usable() == (declared > 0 ? static_cast<size_t>(declared) : capacity.ownText));

  const std::string answer = std::to_string(needed);
  std::string expected;  // what is written, its NUL after it
  bool written = true;
  if (declared > 0)
    expected = answer.substr(0, static_cast<size_t>(declared) - 1);
  else if (answer.size() + 1 <= capacity.ownText)
    expected = answer;
  else
    written = false;
  const bool whole = zn::tk::AnswerSize(buffer.data(), capacity, needed);
  Check(whole == (written && expected == answer));
  const size_t changed = written ? expected.size() + 1 : 0;
  Check(std::memcmp(buffer.data(), expected.c_str(), changed) == 0);
  Check(std::equal(buffer.begin() + static_cast<long>(changed), buffer.end(), before.begin() + static_cast<long>(changed)));
  return 0;
}
