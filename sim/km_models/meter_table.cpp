// The meter and data logger: its commands and queries.
#include "sim/km_models/km_tables.h"

namespace znsim::km {

const CommandTable& MeterTable() {
  static const CommandTable table = {};
  return table;
}

}  // namespace znsim::km
