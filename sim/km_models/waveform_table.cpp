// The arbitrary-waveform source: its commands and queries.
#include "sim/km_models/km_tables.h"

namespace znsim::km {

const CommandTable& WaveformTable() {
  static const CommandTable table = {};
  return table;
}

}  // namespace znsim::km
