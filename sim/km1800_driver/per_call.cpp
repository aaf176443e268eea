// The functions that callers look up at each call: measurements, status registers,
// priority, remote mode and the load function.
#include <cstdlib>

#include "sim/km1800_driver/driver_call.h"
#include "sim/km1800_model/km1800_model.h"
#include "sim/km_models/scpi_instrument.h"

using namespace znsim;
using namespace znsim::km1800pi;

namespace {

// Journals the call; body returns the status once the session is known to be open.
template <typename Body>
int32_t Call(const char* function, ViSession vi, std::string args, Body body) {
  return Shield(Hub::kBadBuffer, [&] {
    JournalEntry e = Entry(function, vi);
    e.args = std::move(args);
    if (auto refused = Refusal(e)) return Finish(e, *refused);
    return Finish(e, body(e));
  });
}

[[maybe_unused]] int32_t Reading(const char* function, ViSession vi, const char* channel, ViInt32 type,
                                 ViReal64* value) {
  return Call(function, vi, "channel=" + Quoted(channel) + " type=" + std::to_string(type), [&](JournalEntry& e) {
    if (!value) return Hub::kBadBuffer;
    const int number = ResolveChannel(vi, channel);
    std::optional<double> reading;
    Hub::Get().Visit(vi, [&](Instrument& in) { reading = km1800::Reading(in, number, type); });
    if (!reading) return kInvalidValue;
    *value = *reading;
    e.data = km::FormatNumber(*reading);
    return 0;
  });
}

[[maybe_unused]] int32_t Register(const char* function, const char* key, ViSession vi, const char* channel,
                                  ViInt32* value) {
  return Call(function, vi, "channel=" + Quoted(channel), [&](JournalEntry& e) {
    if (!value) return Hub::kBadBuffer;
    std::string text = "0";
    Hub::Get().Visit(vi, [&](Instrument& in) {
      auto it = in.State().find(key);
      if (it != in.State().end()) text = it->second;
    });
    *value = static_cast<ViInt32>(std::strtol(text.c_str(), nullptr, 0));
    e.data = std::to_string(*value);
    return 0;
  });
}

// Stores value as the channel's setting header.
[[maybe_unused]] int32_t Store(JournalEntry& e, ViSession vi, const char* channel, const char* header,
                               const std::string& value) {
  const int number = ResolveChannel(vi, channel);
  Hub::Get().Visit(vi, [&](Instrument& in) { km1800::SetChannelSetting(in, number, header, value); });
  e.data = value;
  return 0;
}

}  // namespace

extern "C" ViStatus KM1800PI_Measure(ViSession vi, const char* channel, ViInt32 type, ViReal64* value) {
  return Reading("KM1800PI_Measure", vi, channel, type, value);
}

extern "C" ViStatus KM1800PI_Fetch(ViSession vi, const char* channel, ViInt32 type, ViReal64* value) {
  return Reading("KM1800PI_Fetch", vi, channel, type, value);
}

extern "C" ViStatus KM1800PI_QueryStatusQuestionableCondition(ViSession vi, const char* channel, ViInt32* value) {
  return Register("KM1800PI_QueryStatusQuestionableCondition", km1800::kQuesKey, vi, channel, value);
}

extern "C" ViStatus KM1800PI_QueryStationOperCOND(ViSession vi, const char* channel, ViInt32* value) {
  return Register("KM1800PI_QueryStationOperCOND", km1800::kOperKey, vi, channel, value);
}

extern "C" ViStatus KM1800PI_ConfigureSourceFunctionPriority(ViSession vi, const char* channel,
                                                             const char* priority) {
  return Call("KM1800PI_ConfigureSourceFunctionPriority", vi, "channel=" + Quoted(channel),
              [&](JournalEntry& e) { return priority ? Store(e, vi, channel, "PRI:FUNC", priority) : kInvalidValue; });
}

extern "C" ViStatus KM1800PI_EnableRemoteMode(ViSession vi) {
  return Call("KM1800PI_EnableRemoteMode", vi, "", [&](JournalEntry&) {
    Hub::Get().Visit(vi, [](Instrument& in) { in.State()[km1800::kRemoteKey] = "1"; });
    return 0;
  });
}

extern "C" ViStatus KM1800PI_ConfigureLoadFunction(ViSession vi, const char* channel, const char* function) {
  return Call("KM1800PI_ConfigureLoadFunction", vi, "channel=" + Quoted(channel),
              [&](JournalEntry& e) { return function ? Store(e, vi, channel, "FUNC", function) : kInvalidValue; });
}

extern "C" ViStatus KM1800PI_ConfigureLoadFuncMode(ViSession vi, const char* channel, ViInt32 mode) {
  return Call("KM1800PI_ConfigureLoadFuncMode", vi, "channel=" + Quoted(channel) + " mode=" + std::to_string(mode),
              [&](JournalEntry& e) {
                static const char* const kModes[] = {"FIX", "LIST", "BAT", "TEST"};
                if (mode < 0 || mode > 3) return kInvalidValue;
                return Store(e, vi, channel, "FUNC:MODE", kModes[mode]);
              });
}
