#include "wrappers/km2100/meter_series.h"

#include <charconv>
#include <cstring>
#include <string>

#include "platform/clock.h"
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
  size_t length = strnlen(buffer, cap);
  if (length >= cap) return;  // no room even for the NUL
  char piece[400];            // ';' and the widest value, FLT_MAX with its decimals
  for (size_t i = 0; i < values.size(); ++i) {
    char* first = piece;
    if (i > 0) *first++ = ';';
    const auto [end, error] = std::to_chars(first, piece + sizeof piece, static_cast<double>(values[i]),
                                            std::chars_format::fixed, format.precision);
    if (error != std::errc()) return;
    const size_t n = static_cast<size_t>(end - piece);
    if (length + n + 1 > cap) return;  // the list ends with the last value that fits whole
    std::memcpy(buffer + length, piece, n);
    length += n;
    buffer[length] = '\0';
    if (format.margin > 0 && length + static_cast<size_t>(format.margin) >= cap) return;
  }
}

}  // namespace zn::km
