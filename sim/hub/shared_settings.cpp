// Settings behind the "ZnSharedData.dll" stand-in: module folder, log lines, random
// draws and factory texts.
#include <algorithm>
#include <cmath>

#include "sim/hub/hub.h"
#include "sim/hub/hub_state.h"

namespace znsim {

namespace {

// Advances the caller's state by a fixed step and returns a scrambled copy, so the same seed gives
// the same sequence of draws.
uint64_t SplitMix64(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

// Takes no lock itself; Hub::Reset calls it with mu_ held. The module folder goes back to the one
// found in the environment, not to empty.
void Hub::State::ResetSharedSettings() {
  moduleDir = moduleDirDefault;
  logs.clear();
  randomState = kDefaultRandomSeed;
  queuedRandoms.clear();
  factoryTexts.clear();
}

void Hub::SetModuleDir(std::wstring folder) {
  std::lock_guard lock(mu_);
  S().moduleDir = std::move(folder);
}

std::wstring Hub::ModuleDir() const {
  std::lock_guard lock(mu_);
  return S().moduleDir;
}

void Hub::RecordLog(int level, const wchar_t* source, const wchar_t* text) {
  std::lock_guard lock(mu_);
  LogLine line{level, source ? source : L"", text ? text : L""};
  JournalEntry e;
  e.road = Road::Shared;
  e.module = "ZnSharedData.dll";
  e.function = "WriteLog";
  e.args = "level=" + std::to_string(level) + " source=" + ToUtf8(line.source);
  e.data = ToUtf8(line.text);
  // Must be read before line is moved into the log list below.
  e.length = static_cast<int64_t>(line.text.size());
  S().logs.push_back(std::move(line));
  Record(std::move(e));
}

std::vector<LogLine> Hub::Logs() const {
  std::lock_guard lock(mu_);
  return S().logs;
}

void Hub::ClearLogs() {
  std::lock_guard lock(mu_);
  S().logs.clear();
}

void Hub::SetRandomSeed(uint64_t seed) {
  std::lock_guard lock(mu_);
  S().randomState = seed;
}

void Hub::QueueRandom(double value) {
  std::lock_guard lock(mu_);
  S().queuedRandoms.push_back(value);
}

int32_t Hub::RandomLong(int32_t low, int32_t high) {
  std::lock_guard lock(mu_);
  State& s = S();
  // Tested before the queue, so a reversed range leaves queued values for later draws. Equal
  // bounds do use up a draw here, whereas RandomDouble returns early for them.
  if (low > high) return low;
  if (!s.queuedRandoms.empty()) {
    double v = s.queuedRandoms.front();
    s.queuedRandoms.erase(s.queuedRandoms.begin());
    if (std::isnan(v)) return low;
    // Clamping before rounding keeps the result within int32_t. For the range 1 to 10, a queued 99
    // gives 10 and 2.5 gives 3.
    return static_cast<int32_t>(std::llround(std::clamp(v, double(low), double(high))));
  }
  // Computed in 64 bits because the full int32_t range has 2^32 values, which would become 0 in 32
  // bits and make the remainder divide by zero. For 1 to 6 the span is 6 and the remainder 0 to 5.
  uint64_t span = static_cast<uint64_t>(int64_t{high} - int64_t{low}) + 1;
  return static_cast<int32_t>(int64_t{low} + static_cast<int64_t>(SplitMix64(s.randomState) % span));
}

double Hub::RandomDouble(double low, double high) {
  std::lock_guard lock(mu_);
  State& s = S();
  if (!(low < high)) return low;  // also an empty range or a NaN bound
  if (!s.queuedRandoms.empty()) {
    double v = s.queuedRandoms.front();
    s.queuedRandoms.erase(s.queuedRandoms.begin());
    return std::isnan(v) ? low : std::clamp(v, low, high);
  }
  // The shift leaves 53 bits, which a double holds exactly, so the conversion cannot round up to
  // 1.
  double unit = static_cast<double>(SplitMix64(s.randomState) >> 11) * 0x1.0p-53;  // [0, 1)
  return std::clamp(low + unit * (high - low), low, high);
}

void Hub::SetFactoryText(uint32_t session, const std::string& key, const std::string& text) {
  std::lock_guard lock(mu_);
  uint32_t root = S().RootOf(session);
  // Sessions of one tree share their texts through the root. An id that is not open serves as its
  // own key, so a text can be set before that session exists. Closing a session does not remove
  // its texts.
  S().factoryTexts[{root ? root : session, key}] = text;
}

std::optional<std::string> Hub::FactoryText(uint32_t session, const std::string& key) const {
  std::lock_guard lock(mu_);
  uint32_t root = S().RootOf(session);
  auto it = S().factoryTexts.find({root ? root : session, key});
  if (it == S().factoryTexts.end()) return std::nullopt;
  return it->second;
}

}  // namespace znsim
