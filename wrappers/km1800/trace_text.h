// The trace text of "TRAC:DATA?" taken apart: pieces between commas, read by the feed
// the instrument records (voltage, current, or both as pairs). The meter appends them to
// its sample arrays; the power source and the load hand them out into caller buffers.
#pragma once
#include <cstddef>
#include <string_view>

#include "wrappers/km1800/capacity_buffer.h"
#include "wrappers/km1800/sample_buffers.h"

namespace zn::km1800 {

// The trace feed: what the instrument records.
enum TraceFeed : int { kFeedUnknown = 0, kFeedVoltage = 1, kFeedCurrent = 2, kFeedBoth = 3 };

// Any feed other than the three known appends nothing. Each array keeps at most kept
// samples afterwards.
void AppendTraceSamples(std::string_view text, int feed, CSampleArray& volt, CSampleArray& curr, size_t kept);

// One feed's values into its buffer with ';' in place of ',', cut after the last whole
// value that fits; both feeds' pairs as "%.5f" lists, a list ending at its first value
// that does not fit; nothing for an unknown feed. text ends at its NUL.
void HandOutTraceLists(const char* text, int feed, CapacityBuffer& volt, CapacityBuffer& curr);

}  // namespace zn::km1800
