// CSubLoad's operations: the rows of load_rows.def; every other operation of the load
// interface keeps its default, whatever the device file holds.
#include "wrappers/general/operation_rows.h"
#include "wrappers/general/sub_classes.h"

namespace zn::general {

namespace {

struct Index {
  enum : size_t {
#define ZN_GENERAL_ROW ZN_GENERAL_ROW_INDEX
#include "wrappers/general/load_rows.def"
#undef ZN_GENERAL_ROW
  };
};

constexpr OperationRow kRows[] = {
#define ZN_GENERAL_ROW(...) ZN_GENERAL_ROW_DATA(CSubLoad, __VA_ARGS__)
#include "wrappers/general/load_rows.def"
#undef ZN_GENERAL_ROW
};

}  // namespace

std::span<const OperationRow> LoadRows() { return kRows; }

#define ZN_GENERAL_ROW(...) ZN_GENERAL_ROW_BODY(CSubLoad, kRows, __VA_ARGS__)
#include "wrappers/general/load_rows.def"
#undef ZN_GENERAL_ROW

}  // namespace zn::general
