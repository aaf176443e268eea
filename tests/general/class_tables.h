// The three class tables as the tests read them, from the same rows the library is
// built from: each operation's name, W or Q, parameter codes and number of write
// arguments.
#pragma once
#include <vector>

#include "wrappers/general/operation_rows.h"

namespace gentest {

struct TableRow {
  const char* name;
  char kind;
  const char* codes;
  int writes;
};

#define ZN_GENERAL_ROW(name, kind, codes, w1, w2, out) {#name, #kind[0], ZN_GENERAL_CODES codes, (w1 != 0) + (w2 != 0)},
inline const std::vector<TableRow> kDmmTable = {
#include "wrappers/general/dmm_rows.def"
};
inline const std::vector<TableRow> kLoadTable = {
#include "wrappers/general/load_rows.def"
};
inline const std::vector<TableRow> kPowerTable = {
#include "wrappers/general/power_rows.def"
};
#undef ZN_GENERAL_ROW

}  // namespace gentest
