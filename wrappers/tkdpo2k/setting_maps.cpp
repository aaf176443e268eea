#include "wrappers/tkdpo2k/setting_maps.h"

#include "platform/shell_strings.h"

namespace zn::tk {

namespace {

constexpr WordValue kAcquisitionModeRows[] = {
    {"normal", 0}, {"sample", 0}, {"norm", 0}, {"samp", 0},
    {"PeakDetect", 1}, {"Peak_Detect", 1}, {"PD", 1},
    {"Average", 4}, {"Aver", 4},
};
constexpr WordValue kBandwidthRows[] = {{"0", 1e9}, {"FULl", 1e9}, {"1", 2e7}, {"TWEnty", 2e7}};
constexpr WordValue kVerticalCouplingRows[] = {{"AC", 0}, {"A1M", 0}, {"DC", 1}};
constexpr WordValue kTriggerTypeRows[] = {
    {"EDGE", 1}, {"TV", 5}, {"VID", 5}, {"VIDeo", 5}, {"ACLINE", 7}, {"GLITCH", 4}, {"PUL", 4}, {"PULse", 4},
};
constexpr WordValue kTriggerModeRows[] = {{"AUTO", 2}, {"NO", 1}, {"NONE", 1}, {"NORM", 1}, {"NORMAL", 1}};
constexpr WordValue kOnRows[] = {{"1", 1}, {"ON", 1}};
constexpr WordValue kTimeSelectorRows[] = {{"TIME", 1}, {"TIM", 1}, {"T", 1}};

constexpr ValueText kCouplingTextRows[] = {{0, "AC"}, {1, "DC"}, {2, "GND"}};
constexpr ValueText kTriggerModeTextRows[] = {{1, "NONE"}, {2, "AUTO"}};
constexpr ValueText kTriggerTypeTextRows[] = {{1, "EDGE"}, {5, "VID"}, {7, "EDGE"}, {4, "PUL"}};
constexpr ValueText kTriggerSlopeTextRows[] = {{1, "POSITIVE"}, {0, "NEGATIVE"}};
constexpr ValueText kTriggerCouplingTextRows[] = {{0, "AC"}, {1, "DC"}, {3, "HF"}, {4, "LF"}, {5, "NOISE"}};

}  // namespace

const std::span<const WordValue> kAcquisitionModes = kAcquisitionModeRows;
const std::span<const WordValue> kBandwidthLimits = kBandwidthRows;
const std::span<const WordValue> kVerticalCouplings = kVerticalCouplingRows;
const std::span<const WordValue> kTriggerTypes = kTriggerTypeRows;
const std::span<const WordValue> kTriggerModes = kTriggerModeRows;
const std::span<const WordValue> kOnWords = kOnRows;
const std::span<const WordValue> kTimeSelectors = kTimeSelectorRows;

const std::span<const ValueText> kCouplingTexts = kCouplingTextRows;
const std::span<const ValueText> kTriggerModeTexts = kTriggerModeTextRows;
const std::span<const ValueText> kTriggerTypeTexts = kTriggerTypeTextRows;
const std::span<const ValueText> kTriggerSlopeTexts = kTriggerSlopeTextRows;
const std::span<const ValueText> kTriggerCouplingTexts = kTriggerCouplingTextRows;

const WordValue* FindWord(std::span<const WordValue> table, const char* text) {
  if (!text) return nullptr;
  for (const WordValue& row : table)
    if (StrCmpIA(text, row.word) == 0) return &row;
  return nullptr;
}

const char* FindText(std::span<const ValueText> table, int32_t value) {
  for (const ValueText& row : table)
    if (row.value == value) return row.text;
  return nullptr;
}

}  // namespace zn::tk
