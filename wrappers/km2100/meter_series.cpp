#include "wrappers/km2100/meter_series.h"

#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/number_list.h"
#include "platform/shell_strings.h"

namespace zn::km {

TimedSeries::TimedSeries() {
  highResolution = QueryPerformanceFrequency(&frequency) && frequency > 0 ? 1 : 0;
  if (highResolution) QueryPerformanceCounter(&start);
}

bool TimedSeries::Expired() const {
  if (highResolution) {
    int64_t now = 0;
    QueryPerformanceCounter(&now);
    return (now - start) * 1000 / frequency >= validityMs;
  }
  // Unsigned 32-bit arithmetic keeps a wrap of the tick count harmless.
  const uint32_t elapsed = GetTickCount() - static_cast<uint32_t>(start);
  return elapsed >= static_cast<uint32_t>(validityMs);
}

void TimedSeries::Restart() {
  if (highResolution)
    QueryPerformanceCounter(&start);
  else
    start = static_cast<int64_t>(GetTickCount());
}

int32_t CallerCapacity(const char* io) { return io ? StrToIntA(io) : 0; }

bool CapacityTooSmall(char* io, int32_t capacity, int32_t needed) {
  if (!io || capacity <= 0) return false;
  std::memset(io, 0, static_cast<size_t>(capacity));
  if (capacity >= needed) return false;
  // A capacity too small even for the needed size keeps its cleared bytes.
  const std::string text = std::to_string(needed);
  if (text.size() < static_cast<size_t>(capacity)) std::memcpy(io, text.c_str(), text.size() + 1);
  return true;
}

void AppendFloatList(char* buffer, int32_t capacity, std::span<const float> values, ListFormat format) {
  if (!buffer || capacity <= 0) return;
  const size_t cap = static_cast<size_t>(capacity);
  NumberList list(buffer, cap, {'f', format.precision}, ';', NumberList::Separators::kBetween);
  if (format.margin <= 0) {
    list.AddAll(values);
    return;
  }
  const size_t margin = static_cast<size_t>(format.margin);
  for (const float value : values)
    if (!list.Add(value) || list.Length() + margin >= cap) return;
}

}  // namespace zn::km
