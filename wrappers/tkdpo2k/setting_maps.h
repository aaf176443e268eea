// The keyword maps of the settings, as data: the words a caller may give for a driver
// value, and the texts the getters answer for a value read back.
#pragma once
#include <cstdint>
#include <span>

namespace zn::tk {

struct WordValue {
  const char* word;  // compared without regard to case
  double value;
};

struct ValueText {
  int32_t value;
  const char* text;
};

// The value of the first row whose word the text equals, or nothing.
const WordValue* FindWord(std::span<const WordValue> table, const char* text);
// The text of the row for the value, or null.
const char* FindText(std::span<const ValueText> table, int32_t value);

// Words the setters take.
extern const std::span<const WordValue> kAcquisitionModes;  // any other text: 0
extern const std::span<const WordValue> kBandwidthLimits;   // any other text: read as a number
extern const std::span<const WordValue> kVerticalCouplings; // any other text: 2
extern const std::span<const WordValue> kTriggerTypes;      // a number, else 1
extern const std::span<const WordValue> kTriggerModes;      // any other text: 1
extern const std::span<const WordValue> kOnWords;           // lock and acquisition state: "1"
extern const std::span<const WordValue> kTimeSelectors;     // an offset of the timebase, not a channel

// Texts the getters answer; a value without a row leaves the caller's buffer.
extern const std::span<const ValueText> kCouplingTexts;
extern const std::span<const ValueText> kTriggerModeTexts;
extern const std::span<const ValueText> kTriggerTypeTexts;
extern const std::span<const ValueText> kTriggerSlopeTexts;
extern const std::span<const ValueText> kTriggerCouplingTexts;

}  // namespace zn::tk
