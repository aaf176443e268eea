// The command tables of the KM family. An instrument is its model's texts plus a list
// of these tables; the load, meter, digital I/O and waveform-source parts of the
// family become further tables next to these.
#pragma once
#include "sim/km_models/scpi_instrument.h"

namespace znsim::km {

const CommandTable& SystemTable();       // identification, status words, errors, channels
const CommandTable& PowerSourceTable();  // output, limits, slews, list, triggers, readings
const CommandTable& LoadTable();         // the electronic load's settings and readings
const CommandTable& MeterTable();        // the meter: settings, triggers, data and energy logs
const CommandTable& DigitalIoTable();    // the digital I/O unit
const CommandTable& WaveformTable();     // the arbitrary-waveform source

}  // namespace znsim::km
