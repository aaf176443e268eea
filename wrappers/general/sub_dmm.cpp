// CSubDmm's operations: the rows of dmm_rows.def. KorDMM_SetThermocouple keeps the
// meter base's behaviour and leaves the "_TC_" text alone.
#include "wrappers/general/operation_rows.h"
#include "wrappers/general/sub_classes.h"

namespace zn::general {

namespace {

struct Index {
  enum : size_t {
#define ZN_GENERAL_ROW ZN_GENERAL_ROW_INDEX
#include "wrappers/general/dmm_rows.def"
#undef ZN_GENERAL_ROW
  };
};

constexpr OperationRow kRows[] = {
#define ZN_GENERAL_ROW(...) ZN_GENERAL_ROW_DATA(CSubDmm, __VA_ARGS__)
#include "wrappers/general/dmm_rows.def"
#undef ZN_GENERAL_ROW
};

}  // namespace

std::span<const OperationRow> DmmRows() { return kRows; }

#define ZN_GENERAL_ROW(...) ZN_GENERAL_ROW_BODY(CSubDmm, kRows, __VA_ARGS__)
#include "wrappers/general/dmm_rows.def"
#undef ZN_GENERAL_ROW

}  // namespace zn::general
