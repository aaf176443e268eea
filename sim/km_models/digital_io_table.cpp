// The digital I/O unit: its commands and queries.
#include "sim/km_models/km_tables.h"

namespace znsim::km {

const CommandTable& DigitalIoTable() {
  static const CommandTable table = {};
  return table;
}

}  // namespace znsim::km
