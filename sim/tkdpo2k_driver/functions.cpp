// The driver's instrument functions: auto setup, the Configure functions (each a group of
// attributes, set in order until one is refused), measurements and waveforms.
#include <cstring>
#include <functional>

#include "sim/tkdpo2k_driver/driver_call.h"

using namespace znsim;
using namespace znsim::tkdpo2k;

namespace {

// The first refusal of a sequence of attribute sets.
[[maybe_unused]] int32_t Each(std::initializer_list<std::function<int32_t()>> steps) {
  // Stops at the first nonzero status and undoes nothing: the sets made by earlier steps stay in
  // force. The steps are std::function because each lambda has its own type and an
  // initializer_list needs a single one.
  for (const auto& step : steps)
    if (int32_t status = step()) return status;
  return 0;
}

}  // namespace

// It has no arguments to journal and reports 0 once the session and its instrument are found.
extern "C" ViStatus tkdpo2k_AutoSetup(ViSession vi) {
  return OnScope("tkdpo2k_AutoSetup", vi, "", [](dpo::DpoScope& s, JournalEntry&) {
    s.AutoSetup();
    return 0;
  });
}

// A null name addresses an attribute of the instrument as a whole; the channel functions below
// pass their channel instead. The status of SetInt is the result of the call.
extern "C" ViStatus tkdpo2k_ConfigureAcquisitionType(ViSession vi, ViInt32 type) {
  return OnScope("tkdpo2k_ConfigureAcquisitionType", vi, "type=" + std::to_string(type),
                  [&](dpo::DpoScope& s, JournalEntry&) { return s.SetInt(nullptr, 1250101, type); });
}

extern "C" ViStatus tkdpo2k_ConfigureNumAverages(ViSession vi, ViInt32 count) {
  return OnScope("tkdpo2k_ConfigureNumAverages", vi, "count=" + std::to_string(count),
                  [&](dpo::DpoScope& s, JournalEntry&) { return s.SetInt(nullptr, 1250130, count); });
}

extern "C" ViStatus tkdpo2k_ConfigureInitiateContinuous(ViSession vi, ViBoolean continuous) {
  return OnScope("tkdpo2k_ConfigureInitiateContinuous", vi, "continuous=" + std::to_string(continuous),
                  [&](dpo::DpoScope& s, JournalEntry&) {
                    // Any nonzero value counts as true, as in the boolean attribute setter; the
                    // journal still shows the number given.
                    return s.SetBool(nullptr, 1250107, continuous != 0);
                  });
}

extern "C" ViStatus tkdpo2k_ConfigureDataResolution(ViSession vi, ViInt32 resolution) {
  return OnScope("tkdpo2k_ConfigureDataResolution", vi, "resolution=" + std::to_string(resolution),
                  [&](dpo::DpoScope& s, JournalEntry&) { return s.SetInt(nullptr, 1150002, resolution); });
}

extern "C" ViStatus tkdpo2k_ConfigureTrigger(ViSession vi, ViInt32 type, ViReal64 holdoff) {
  return OnScope("tkdpo2k_ConfigureTrigger", vi, "type=" + std::to_string(type) + " holdoff=" + Real(holdoff),
                  [&](dpo::DpoScope& s, JournalEntry&) {
                    // The type goes first: if it is refused, the holdoff keeps its old value. If
                    // the holdoff is refused, the new type stays.
                    return Each({[&] { return s.SetInt(nullptr, 1250012, type); },
                                 [&] { return s.SetReal(nullptr, 1250016, holdoff); }});
                  });
}

extern "C" ViStatus tkdpo2k_ConfigureTriggerCoupling(ViSession vi, ViInt32 coupling) {
  return OnScope("tkdpo2k_ConfigureTriggerCoupling", vi, "coupling=" + std::to_string(coupling),
                  [&](dpo::DpoScope& s, JournalEntry&) { return s.SetInt(nullptr, 1250014, coupling); });
}

extern "C" ViStatus tkdpo2k_ConfigureEdgeTriggerSource(ViSession vi, const char* source, ViReal64 level,
                                                       ViInt32 slope) {
  return OnScope("tkdpo2k_ConfigureEdgeTriggerSource", vi,
                  "source=" + Quoted(source) + " level=" + Real(level) + " slope=" + std::to_string(slope),
                  [&](dpo::DpoScope& s, JournalEntry&) {
                    // Tested before Each so that a null source changes nothing; the level and
                    // slope are not set either.
                    if (!source) return kNullPointer;
                    // Source, level and slope are set in that order. A refused level leaves the
                    // new source in place and the old slope untouched.
                    return Each({[&] { return s.SetString(nullptr, 1250013, source); },
                                 [&] { return s.SetReal(nullptr, 1250017, level); },
                                 [&] { return s.SetInt(nullptr, 1250018, slope); }});
                  });
}

extern "C" ViStatus tkdpo2k_ConfigureChannel(ViSession vi, const char* channel, ViReal64 range, ViReal64 offset,
                                             ViInt32 coupling, ViReal64 probe, ViBoolean enabled) {
  return OnScope("tkdpo2k_ConfigureChannel", vi,
                  "channel=" + Quoted(channel) + " range=" + Real(range) + " offset=" + Real(offset) +
                      " coupling=" + std::to_string(coupling) + " probe=" + Real(probe) +
                      " enabled=" + std::to_string(enabled),
                  [&](dpo::DpoScope& s, JournalEntry&) {
                    // The probe is set before the range and offset, and enabled comes last. If the
                    // coupling is refused, the new probe, range and offset stay and the channel's
                    // enabled state is as before. Reordering the steps changes what remains after
                    // a refusal.
                    return Each({[&] { return s.SetReal(channel, 1250004, probe); },
                                 [&] { return s.SetReal(channel, 1250001, range); },
                                 [&] { return s.SetReal(channel, 1250002, offset); },
                                 [&] { return s.SetInt(channel, 1250003, coupling); },
                                 [&] { return s.SetBool(channel, 1250005, enabled != 0); }});
                  });
}

extern "C" ViStatus tkdpo2k_ConfigureChanCharacteristics(ViSession vi, const char* channel, ViReal64 impedance,
                                                         ViReal64 maxFrequency) {
  return OnScope("tkdpo2k_ConfigureChanCharacteristics", vi,
                  "channel=" + Quoted(channel) + " impedance=" + Real(impedance) + " maxFrequency=" + Real(maxFrequency),
                  [&](dpo::DpoScope& s, JournalEntry&) {
                    // Both are channel attributes; a refused impedance ends the call before the
                    // frequency is tried.
                    return Each({[&] { return s.SetReal(channel, 1250103, impedance); },
                                 [&] { return s.SetReal(channel, 1250006, maxFrequency); }});
                  });
}

extern "C" ViStatus tkdpo2k_FetchWaveformMeasurement(ViSession vi, const char* channel, ViInt32 function,
                                                     ViReal64* result) {
  return OnScope("tkdpo2k_FetchWaveformMeasurement", vi,
                  "channel=" + Quoted(channel) + " function=" + std::to_string(function),
                  [&](dpo::DpoScope& s, JournalEntry& e) -> int32_t {
                    // The pointer is tested before the channel, so a call with both wrong reports
                    // the null pointer.
                    if (!result) return kNullPointer;
                    const int number = dpo::DpoScope::ChannelNumber(channel);
                    // ChannelNumber gives 0 for a name that is no channel, which is why 0 is no
                    // valid number here.
                    if (!number) return dpo::kUnknownChannel;
                    // Measured into a local, so the caller's variable is untouched when the
                    // measurement fails.
                    double value = 0;
                    if (int32_t status = s.Measure(number, function, value)) return status;
                    *result = value;
                    e.reply = Real(value);
                    return 0;
                  });
}

// Starts from the instrument's general record length and lets a channel with its own points
// override it. The call has no channel argument, so one length stands for the instrument.
extern "C" ViStatus tkdpo2k_ActualRecordLength(ViSession vi, ViInt32* length) {
  return OnScope("tkdpo2k_ActualRecordLength", vi, "", [&](dpo::DpoScope& s, JournalEntry& e) -> int32_t {
    if (!length) return kNullPointer;
    // The record of the channel the test gave its own points is that long.
    int n = s.RecordLength();
    // The last channel that qualifies wins: with 500 points on CH1 and 1000 on CH2 alone, the
    // result is 1000.
    for (int channel = 1; channel <= dpo::kChannels; ++channel) {
      const std::vector<double>* points = nullptr;
      double x0 = 0, dx = 0;
      // The key test comes first, so Record is asked only about channels with their own points. If
      // Record fails, n stays as it was; x0 and dx are needed only to make the call.
      if (s.State().count(dpo::kWaveKeyPrefix + ("CH" + std::to_string(channel))) && s.Record(channel, points, x0, dx) == 0)
        n = static_cast<int>(points->size());
    }
    *length = n;
    e.reply = std::to_string(n);
    return 0;
  });
}

namespace {

// The shared body of FetchWaveform and ReadWaveform. It copies as many points as fit and reports
// that number, not the length of the whole record.
[[maybe_unused]] int32_t Fetch(dpo::DpoScope& s, JournalEntry& e, const char* channel, ViInt32 size, ViReal64* points,
                               ViInt32* actualPoints, ViReal64* initialX, ViReal64* xIncrement) {
  // Null points are allowed with size 0, which still gives the caller the time axis and a count of
  // 0.
  if (!actualPoints || !initialX || !xIncrement || (size > 0 && !points)) return kNullPointer;
  // This must come before the cast to size_t below, where a negative size would turn into a huge
  // one and lift the limit on the copy.
  if (size < 0) return dpo::kInvalidValue;
  const int number = dpo::DpoScope::ChannelNumber(channel);
  if (!number) return dpo::kUnknownChannel;
  const std::vector<double>* record = nullptr;
  // Record is handed the caller's initialX and xIncrement directly and sets record to point at the
  // samples, so no vector is copied. On a failure the call ends before actualPoints is written.
  if (int32_t status = s.Record(number, record, *initialX, *xIncrement)) return status;
  // A size of 100 on a record of 1000 points copies the first 100; a size of 2000 copies all 1000.
  const size_t n = std::min(record->size(), static_cast<size_t>(size));
  // Skipped for n = 0, when points may be null. The length is in bytes, so 100 points make 800
  // bytes with an 8-byte double.
  if (n) std::memcpy(points, record->data(), n * sizeof(double));
  *actualPoints = static_cast<ViInt32>(n);
  // The journal gets the number of points copied, not their values.
  e.reply = std::to_string(n);
  return 0;
}

}  // namespace

extern "C" ViStatus tkdpo2k_FetchWaveform(ViSession vi, const char* channel, ViInt32 size, ViReal64* points,
                                          ViInt32* actualPoints, ViReal64* initialX, ViReal64* xIncrement) {
  return OnScope("tkdpo2k_FetchWaveform", vi, "channel=" + Quoted(channel) + " size=" + std::to_string(size),
                  [&](dpo::DpoScope& s, JournalEntry& e) {
                    return Fetch(s, e, channel, size, points, actualPoints, initialX, xIncrement);
                  });
}

// Gives the same result as tkdpo2k_FetchWaveform for the same channel and size. maxTimeMs goes to
// the journal as maxTime and is not passed on to Fetch.
extern "C" ViStatus tkdpo2k_ReadWaveform(ViSession vi, const char* channel, ViInt32 size, ViInt32 maxTimeMs,
                                         ViReal64* points, ViInt32* actualPoints, ViReal64* initialX,
                                         ViReal64* xIncrement) {
  return OnScope("tkdpo2k_ReadWaveform", vi,
                  "channel=" + Quoted(channel) + " size=" + std::to_string(size) + " maxTime=" + std::to_string(maxTimeMs),
                  [&](dpo::DpoScope& s, JournalEntry& e) {
                    return Fetch(s, e, channel, size, points, actualPoints, initialX, xIncrement);
                  });
}
