// The command tables of the simulated KM1800 (internal to the model library).
#pragma once
#include "sim/km_models/scpi_instrument.h"

namespace znsim::km1800 {

const km::CommandTable& SystemTable();  // identity, channel, device function, errors
const km::CommandTable& SourceTable();  // output, levels, limits, lists, triggers, readings
const km::CommandTable& LoadTable();    // the load function's input and settings
const km::CommandTable& TraceTable();   // trace settings and trace data

// The five readings of a channel.
struct Readings {
  double volt, curr, pow, ampHours, wattHours;
};
Readings ReadingsOf(km::ScpiInstrument& in, int channel);

}  // namespace znsim::km1800
