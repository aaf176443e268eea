// The known signal on each channel, its record and its automatic measurements.
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <functional>
#include <numbers>

#include "sim/dpo_scope/dpo_scope.h"
#include "sim/dpo_scope/scpi_text.h"

namespace znsim::dpo {

namespace {

// Used by the time measurements only; SignalAt jumps between levels without a slope.
constexpr double kEdge = 2e-8;  // rise and fall time of the square and sawtooth edges

// Indexed by channel - 1. The duty matters for the square alone; the other shapes ignore it.
const Signal kSignals[kChannels] = {
    {Signal::Sine, 1e3, -2.0, 2.0, 0.5},
    {Signal::Square, 1e4, 0.0, 3.3, 0.25},
    {Signal::Triangle, 500, -1.0, 1.0, 0.5},
    {Signal::Sawtooth, 2e3, 0.0, 5.0, 0.5},
};

double Mid(const Signal& s) { return (s.low + s.high) / 2; }
double Half(const Signal& s) { return (s.high - s.low) / 2; }
double Period(const Signal& s) { return 1 / s.frequency; }

// For channel 2 this is 0 + 0.25 * 3.3 = 0.825. The other shapes are symmetric about their middle
// level.
double Mean(const Signal& s) {
  return s.shape == Signal::Square ? s.low + s.duty * (s.high - s.low) : Mid(s);
}

// Root of the squared middle level plus the mean square of the swing around it: half the squared
// amplitude for a sine, a third for the linear ramps. Channel 1 gives sqrt(0 + 4 / 2), about
// 1.414; channel 4 gives sqrt(6.25 + 6.25 / 3), about 2.887.
double Rms(const Signal& s) {
  switch (s.shape) {
    case Signal::Sine: return std::sqrt(Mid(s) * Mid(s) + Half(s) * Half(s) / 2);
    case Signal::Square: return std::sqrt(s.duty * s.high * s.high + (1 - s.duty) * s.low * s.low);
    default: return std::sqrt(Mid(s) * Mid(s) + Half(s) * Half(s) / 3);
  }
}

// 10 % to 90 % of the swing.
double RiseTime(const Signal& s) {
  // 10 % to 90 % of the swing is -0.8 to +0.8 of the amplitude, hence twice asin(0.8) for the
  // sine, about 0.295 ms at 1 kHz. The triangle climbs for half a period, the sawtooth for a whole
  // one.
  switch (s.shape) {
    case Signal::Sine: return 2 * std::asin(0.8) / (2 * std::numbers::pi * s.frequency);
    case Signal::Triangle: return 0.8 * Period(s) / 2;
    case Signal::Sawtooth: return 0.8 * Period(s);
    default: return kEdge;
  }
}

// Sine and triangle fall as they rise; the other two drop at an edge.
double FallTime(const Signal& s) {
  return s.shape == Signal::Sawtooth || s.shape == Signal::Square ? kEdge : RiseTime(s);
}

// Time spent above the middle level: 25 us of channel 2's 100 us period, half a period for the
// other shapes.
double PositiveWidth(const Signal& s) { return s.shape == Signal::Square ? s.duty * Period(s) : Period(s) / 2; }

// One measurement as a closed formula over the signal; recordTime serves those that depend on the
// acquired time span.
struct MeasurementRow {
  int32_t function;
  std::function<double(const Signal&, double recordTime)> value;
};

// IviScope measurement functions, and the driver's own (1001, 1005, 1006).
const std::vector<MeasurementRow>& Measurements() {
  // Built on the first call and kept, so the returned reference stays valid. Measure searches by
  // function number, so row order does not matter and gaps in the numbering are refused.
  static const std::vector<MeasurementRow> rows = {
      {0, [](const Signal& s, double) { return RiseTime(s); }},
      {1, [](const Signal& s, double) { return FallTime(s); }},
      {2, [](const Signal& s, double) { return s.frequency; }},
      {3, [](const Signal& s, double) { return Period(s); }},
      {4, [](const Signal& s, double) { return Rms(s); }},
      {5, [](const Signal& s, double) { return s.high - s.low; }},
      {6, [](const Signal& s, double) { return s.high; }},
      {7, [](const Signal& s, double) { return s.low; }},
      {8, [](const Signal& s, double) { return s.high; }},
      {9, [](const Signal& s, double) { return s.low; }},
      {10, [](const Signal& s, double) { return Mean(s); }},
      {11, [](const Signal& s, double) { return Period(s) - PositiveWidth(s); }},
      {12, [](const Signal& s, double) { return PositiveWidth(s); }},
      {13, [](const Signal& s, double) { return 100 - 100 * PositiveWidth(s) / Period(s); }},
      {14, [](const Signal& s, double) { return 100 * PositiveWidth(s) / Period(s); }},
      {15, [](const Signal& s, double) { return s.high - s.low; }},
      {16, [](const Signal& s, double) { return Rms(s); }},
      {18, [](const Signal& s, double) { return s.shape == Signal::Square ? 1.5 : 0.0; }},
      {1001, [](const Signal& s, double) { return s.shape == Signal::Square ? 1.0 : 0.0; }},
      {1005, [](const Signal& s, double record) { return Mean(s) * record; }},
      {1006, [](const Signal& s, double) { return Mean(s) * Period(s); }},
  };
  return rows;
}

}  // namespace

// A channel out of range gets channel 1's signal instead of reading past the table; Record and
// Measure refuse such a channel before they come here.
const Signal& SignalOf(int channel) { return kSignals[(channel >= 1 && channel <= kChannels ? channel : 1) - 1]; }

double SignalAt(const Signal& s, double t) {
  // floor rather than truncation keeps the phase right for negative times, which the first half of
  // a record has: -0.25 periods becomes phase 0.75.
  const double phase = t * s.frequency - std::floor(t * s.frequency);  // 0 <= phase < 1
  switch (s.shape) {
    case Signal::Sine: return Mid(s) + Half(s) * std::sin(2 * std::numbers::pi * phase);
    case Signal::Square: return phase < s.duty ? s.high : s.low;
    case Signal::Triangle:
      return phase < 0.5 ? s.low + (s.high - s.low) * 2 * phase : s.high - (s.high - s.low) * 2 * (phase - 0.5);
    case Signal::Sawtooth: return s.low + (s.high - s.low) * phase;
  }
  return 0;
}

// The setting may be any text: one that is no number reads as 0 and gives a length of 1, so a
// sampled record always has a point.
int DpoScope::RecordLength() {
  const int n = std::atoi(SettingOr(kRecordKey, std::to_string(kDefaultRecordLength)).c_str());
  return n < 1 ? 1 : n > kMaxRecordLength ? kMaxRecordLength : n;
}

double DpoScope::TimePerRecord() { return RealOr(nullptr, 1250007, 1e-2); }

int32_t DpoScope::Record(int channel, const std::vector<double>*& points, double& initialX, double& xIncrement) {
  points = nullptr;
  if (channel < 1 || channel > kChannels) return kUnknownChannel;
  if (!ChannelEnabled(channel)) return kChannelNotEnabled;
  const double record = TimePerRecord();
  auto own = State().find(kWaveKeyPrefix + ("CH" + std::to_string(channel)));
  // The test's own points replace the sampled ones and are parsed anew on each call, without
  // scaling or rounding. An empty item between commas reads as 0, while a comma at the end adds no
  // point.
  if (own != State().end()) {
    own_.clear();
    std::string_view rest = own->second;
    while (!rest.empty()) {
      const size_t comma = rest.find(',');
      // The test's own points may be anything a driver could hand out, nan and inf included.
      own_.push_back(std::strtod(std::string(rest.substr(0, comma)).c_str(), nullptr));
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    points = &own_;
  } else {
    const int length = RecordLength();
    // A single record is kept, so alternating between channels samples again each time. Reset and
    // AutoSetup empty the cache by setting its channel to 0, which no valid request matches.
    if (cache_.channel != channel || cache_.length != length || cache_.timePerRecord != record) {
      cache_.channel = channel;
      cache_.length = length;
      cache_.timePerRecord = record;
      cache_.points.resize(static_cast<size_t>(length));
      const Signal& s = SignalOf(channel);
      // With the default of 8 a division is 1 and a step 0.04: a level of 1.234 is 30.85 steps,
      // rounds to 31 and is stored as 1.24.
      const double scale = RealOr(("CH" + std::to_string(channel)).c_str(), 1250001, 8) / 8;
      for (int i = 0; i < length; ++i) {
        // An 8-bit converter over the screen's 8 divisions plus margin: 25 steps a division.
        const double v = SignalAt(s, -record / 2 + record * i / length);
        // + 0.0: a step rounded to zero from below is no negative zero.
        cache_.points[static_cast<size_t>(i)] = std::round(v / scale * 25) * scale / 25 + 0.0;
      }
    }
    points = &cache_.points;
  }
  // An own record may be empty, and the test avoids dividing by zero. The defaults, 1000 points
  // over 0.01 s, give an increment of 1e-5 and a start of -0.005; a delay of 0.001 moves the start
  // to -0.004.
  xIncrement = points->empty() ? 0 : record / static_cast<double>(points->size());
  initialX = -record / 2 + ParseNumber(SettingOr("HOR:DEL:TIM", "0"));
  return 0;
}

// Works from the signal's formulas, not from the points of Record, so neither converter steps nor
// a test's own points affect the result. On a refusal value is left as it was.
int32_t DpoScope::Measure(int channel, int32_t function, double& value) {
  if (channel < 1 || channel > kChannels) return kUnknownChannel;
  if (!ChannelEnabled(channel)) return kChannelNotEnabled;
  for (const MeasurementRow& row : Measurements())
    if (row.function == function) {
      value = row.value(SignalOf(channel), TimePerRecord());
      return 0;
    }
  return kInvalidMeasurement;
}

}  // namespace znsim::dpo
