// The KM1800 models registered with the hub, and what the driver stand-in reads.
#include "sim/km1800_model/km1800_model.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include "sim/km1800_model/km1800_tables.h"
#include "sim/km_models/km_models.h"

namespace znsim::km1800 {

namespace {

using km::ScpiInstrument;

const std::vector<km::ModelInfo>& Models() {
  static const std::vector<km::ModelInfo> models = {
      {.name = kModel, .product = "KM1800-Q63", .productType = "1800", .channels = 4},
      {.name = kModelQ57, .product = "KM1800-Q57", .productType = "1800", .channels = 4},
      {.name = kModelQ59, .product = "KM1800-Q59", .productType = "1800", .channels = 4},
  };
  return models;
}

__attribute__((constructor)) void RegisterAtLoad() { RegisterModels(); }

ScpiInstrument* Scpi(Instrument& instrument) { return dynamic_cast<ScpiInstrument*>(&instrument); }

}  // namespace

void RegisterModels() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const km::ModelInfo& info : Models())
      Hub::Get().RegisterModel(info.name, [info](const std::string& resource) -> std::unique_ptr<Instrument> {
        return std::make_unique<ScpiInstrument>(
            resource, info, std::vector<const km::CommandTable*>{&SystemTable(), &SourceTable(), &LoadTable(),
                                                                  &TraceTable()});
      });
  });
}

Readings ReadingsOf(ScpiInstrument& in, int channel) {
  Readings r{};
  r.volt = km::ParseNumber(in.StateOr(km::ChannelKey(channel, "VOLT"), "0"));
  r.curr = km::ParseNumber(in.StateOr(km::ChannelKey(channel, "CURR"), "0")) * 0.5;
  r.pow = r.volt * r.curr;
  r.ampHours = r.curr / 10;
  r.wattHours = r.pow / 10;
  return r;
}

std::optional<double> Reading(Instrument& instrument, int channel, int type) {
  ScpiInstrument* in = Scpi(instrument);
  if (!in) return std::nullopt;
  const Readings r = ReadingsOf(*in, channel);
  switch (type) {
    case 0: return r.curr;
    case 1: return r.volt;
    case 2: return r.pow;
    case 3: return 25.0 + channel;
    case 4: return r.ampHours;
    case 5: return r.volt;
    case 6: return r.curr;
    case 8: return r.wattHours * 3600;
    default: return std::nullopt;
  }
}

std::string ChannelSetting(Instrument& instrument, int channel, const std::string& header) {
  ScpiInstrument* in = Scpi(instrument);
  return in ? in->StateOr(km::ChannelKey(channel, header), "") : "";
}

void SetChannelSetting(Instrument& instrument, int channel, const std::string& header, const std::string& value) {
  instrument.State()[km::ChannelKey(channel, header)] = value;
}

int CurrentChannel(Instrument& instrument) {
  ScpiInstrument* in = Scpi(instrument);
  return in ? in->Channel() : 1;
}

std::pair<int, std::string> NextError(Instrument& instrument) {
  ScpiInstrument* in = Scpi(instrument);
  const std::string entry = in ? in->NextError() : "0,\"No error\"";
  const size_t comma = entry.find(',');
  std::string message = comma == std::string::npos ? "" : entry.substr(comma + 1);
  if (message.size() >= 2 && message.front() == '"' && message.back() == '"')
    message = message.substr(1, message.size() - 2);
  return {std::atoi(entry.c_str()), message};
}

std::string TraceText(int channel, const std::string& feed, int count) {
  std::string text;
  text.reserve(static_cast<size_t>(count > 0 ? count : 0) * 18);
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += ',';
    const std::string volt = km::FormatNumber(10 + 0.5 * (i % 100) + 100.0 * (channel - 1));
    const std::string curr = km::FormatNumber(1 + 0.25 * (i % 16));
    if (feed == "CURR")
      text += curr;
    else if (feed == "BOTH")
      text += volt + " " + curr;
    else
      text += volt;
  }
  return text;
}

}  // namespace znsim::km1800
