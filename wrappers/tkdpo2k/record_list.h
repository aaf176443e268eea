// The acquired record as KorDSO_ReadWaveform hands it out: its points as a "%g;" list and
// their count, under the capacity protocol.
#pragma once
#include <cstdint>
#include <span>

#include "wrappers/tkdpo2k/capacity.h"

namespace zn::tk {

inline constexpr int32_t kCountCapacity = 20;  // what the count buffer must declare

// points receives the values as a "%g;" list and count their number, when both fit what
// their buffers can take: true. Otherwise the list is cleared again, points receives the
// record's exact size as text (its NUL counted) and count 20, each as far as its buffer
// allows: false.
bool ListRecord(std::span<const double> values, char* points, const Capacity& pointsCapacity, char* count,
                const Capacity& countCapacity);

}  // namespace zn::tk
