// Which series a hand-out name selects, and the list the caller receives.
#include "platform/shell_strings.h"
#include "wrappers/km2100/meter.h"

namespace zn::km {

// Case is ignored but the whole spelling must match. The result points into the caller's set, so
// it lives no longer than that set.
TimedSeries* KmMeter::Select(SeriesSet& set, const char* name) {
  static const struct {
    const char* shortName;
    const char* longName;
    Quantity quantity;
  } kNames[] = {{"VOLT", "VOLTage", kVolt}, {"CURR", "CURRent", kCurr}, {"POW", "Power", kPow}};
  if (!name) return nullptr;
  for (const auto& n : kNames)
    if (StrCmpIA(name, n.shortName) == 0 || StrCmpIA(name, n.longName) == 0) return &set[n.quantity];
  return nullptr;
}

void KmMeter::WriteList(char* io, int32_t capacity, const TimedSeries& series) const {
  // AppendFloatList adds behind the text already in io, so io has to be cleared or terminated
  // first.
  AppendFloatList(io, capacity, series.values, {Model().meterListPrecision, Model().meterListMargin});
}

}  // namespace zn::km
