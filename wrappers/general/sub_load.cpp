// CSubLoad's operations: the rows of load_rows.def; every other operation of the load
// interface keeps its default, whatever the device file holds.
#include "wrappers/general/operation_rows.h"
#include "wrappers/general/sub_classes.h"

namespace zn::general {

#define ZN_ROWS_CLASS CSubLoad
#define ZN_ROWS_FILE "wrappers/general/load_rows.def"
#define ZN_ROWS_LIST LoadRows
#include "wrappers/general/class_rows.inc"

}  // namespace zn::general
