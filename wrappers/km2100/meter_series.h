// The meter's value series and how they are handed out: TimedSeries (values with a
// validity clock and a hand-out count), the capacity protocol of the bulk getters and
// the list writer.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace zn::km {

struct TimedSeries {
  TimedSeries();

  // True once the validity has passed since the last restart.
  bool Expired() const;
  void Restart();

  std::vector<float> values;
  int32_t validityMs = 0;
  int64_t start = 0;          // counter value, or the tick count in the low 32 bits
  int64_t frequency = 0;      // counter counts per second
  int32_t highResolution = 0;
  int32_t handOuts = 0;       // hand-outs since the last energy-log read
};

// The caller's capacity: the decimal text in io (sign and digits), 0 when there is none
// or io is null.
int32_t CallerCapacity(const char* io);

// The first steps of both bulk getters. A positive capacity clears io over that many
// bytes; below the needed size the needed size goes into io as decimal text, when the
// capacity can hold it, and the result is true (the caller returns 200).
bool CapacityTooSmall(char* io, int32_t capacity, int32_t needed);

// How a list is written: digits after the point, and the margin of the KM3300 writer,
// which stops after the value that brings the text within margin bytes of the capacity.
struct ListFormat {
  int precision;
  int margin;
};

// Appends the values to the text already in buffer, the first as "%.<precision>f",
// every further one with ';' in front. Only whole values are written, and only as many
// as fit in capacity with the NUL; nothing without a positive capacity. Linear in the
// values written.
void AppendFloatList(char* buffer, int32_t capacity, std::span<const float> values, ListFormat format);

}  // namespace zn::km
