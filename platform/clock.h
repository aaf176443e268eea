// Monotonic time, the performance counter, the tick count and Sleep. When a
// simulation hub in the process runs a test clock, all of them follow it and Sleep
// advances it instead of waiting.
#pragma once
#include <cstdint>
#include "platform/win_types.h"

namespace zn {

int64_t MonotonicNs();
BOOL QueryPerformanceCounter(int64_t* count);
BOOL QueryPerformanceFrequency(int64_t* frequency);  // counts per second
DWORD GetTickCount();                                // milliseconds, wraps at 2^32
void Sleep(DWORD ms);

}  // namespace zn
