// CSubDmm's operations: the rows of dmm_rows.def. KorDMM_SetThermocouple keeps the
// meter base's behaviour and leaves the "_TC_" text alone.
#include "wrappers/general/operation_rows.h"
#include "wrappers/general/sub_classes.h"

namespace zn::general {

#define ZN_ROWS_CLASS CSubDmm
#define ZN_ROWS_FILE "wrappers/general/dmm_rows.def"
#define ZN_ROWS_LIST DmmRows
#include "wrappers/general/class_rows.inc"

}  // namespace zn::general
