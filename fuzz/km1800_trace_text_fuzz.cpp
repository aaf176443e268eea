// The KM1800 trace text: byte 0 picks the feed, bytes 1 and 2 the capacity texts of the
// caller's voltage and current buffers, the rest is the "TRAC:DATA?" reply. The meter's
// samples are appended (keeping the newest few), and the power source's hand-out must
// stay inside what each buffer declares.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "wrappers/km1800/trace_text.h"

namespace {

const char* const kCapacities[] = {"", "abc", "-1", "0", "1", "7", "64", "4096"};
constexpr char kGuard = '\x5A';
constexpr size_t kGuardBytes = 32;

// A caller buffer: its capacity text, room for what it declares, then guard bytes.
struct CallerBuffer {
  explicit CallerBuffer(const char* capacity) {
    const size_t declared = std::strspn(capacity, "0123456789") == std::strlen(capacity) && *capacity
                                ? static_cast<size_t>(std::atoi(capacity))
                                : 0;
    size = std::max(declared, std::strlen(capacity) + 1);
    bytes.assign(size + kGuardBytes, kGuard);
    std::memcpy(bytes.data(), capacity, std::strlen(capacity) + 1);
  }
  bool Intact() const {
    return std::all_of(bytes.begin() + static_cast<long>(size), bytes.end(), [](char c) { return c == kGuard; });
  }
  size_t size;
  std::vector<char> bytes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int feed = data[0] % 5;
  CallerBuffer volt(kCapacities[data[1] % std::size(kCapacities)]);
  CallerBuffer curr(kCapacities[data[2] % std::size(kCapacities)]);
  const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);

  zn::km1800::CSampleArray volts, currents;
  zn::km1800::AppendTraceSamples(text, feed, volts, currents, 16);
  if (volts.Count() > 16 || currents.Count() > 16) __builtin_trap();

  zn::km1800::CapacityBuffer voltBuffer(volt.bytes.data()), currBuffer(curr.bytes.data());
  voltBuffer.Clear();
  currBuffer.Clear();
  zn::km1800::HandOutTraceLists(text.c_str(), feed, voltBuffer, currBuffer);
  if (!volt.Intact() || !curr.Intact()) __builtin_trap();
  return 0;
}
