// The class tables as data: one row per operation of a generic class (dmm_rows.def,
// load_rows.def, power_rows.def). The same rows declare each class's overrides, define
// their bodies and give the tables the tests read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "wrappers/general/reply_scan.h"
#include "zn/arg_codes.h"

namespace zn::general {

struct OperationRow {
  const char* literal;  // class name, "::" and the operation: the key once the prefix is stripped
  char kind;            // 'W' writes with the write entry, 'Q' queries with the query entry
  const char* codes;    // one letter per parameter: t text, o answer, x bulk (io), b trace pair
  uint8_t write[2];     // write arguments: parameter numbers from 1, 0 for none
  uint8_t output;       // the parameter the reply goes into; 0 for none
};

// The tables, in the order of their interfaces.
std::span<const OperationRow> DmmRows();
std::span<const OperationRow> LoadRows();
std::span<const OperationRow> PowerRows();

// The one output of a row and what it can hold: an answer buffer 255 characters, a bulk
// buffer what its capacity text declares less the zero, a trace pair its first buffer
// so. Returns the number of outputs (0 or 1).
size_t RowOutputs(const OperationRow& row, const void* const* params, ScanOutput& output);

inline constexpr size_t kAnswerRoom = 255;

}  // namespace zn::general

// The parameter codes of a row as its codes text ("t", "o", "x" for io, "b" for tb).
#define ZN_GENERAL_CODE_t "t"
#define ZN_GENERAL_CODE_o "o"
#define ZN_GENERAL_CODE_io "x"
#define ZN_GENERAL_CODE_tb "b"
#define ZN_GENERAL_CODES_0() ""
#define ZN_GENERAL_CODES_1(a) ZN_GENERAL_CODE_##a
#define ZN_GENERAL_CODES_2(a, b) ZN_GENERAL_CODE_##a ZN_GENERAL_CODE_##b
#define ZN_GENERAL_CODES_3(a, b, c) ZN_GENERAL_CODES_2(a, b) ZN_GENERAL_CODE_##c
#define ZN_GENERAL_CODES_4(a, b, c, d) ZN_GENERAL_CODES_3(a, b, c) ZN_GENERAL_CODE_##d
#define ZN_GENERAL_CODES(...) ZN_CODE_CAT(ZN_GENERAL_CODES_, ZN_CODE_COUNT(__VA_ARGS__))(__VA_ARGS__)

// Inside a class: the row's override.
#define ZN_GENERAL_DECLARE_ROW(name, kind, codes, w1, w2, out) int name ZN_SIG_TYPES codes override;

// The table of a class: its row data, an index per row, and the overrides' bodies, which
// hand their parameters to the class's RunRow with the row.
#define ZN_GENERAL_ROW_DATA(Class, name, kind, codes, w1, w2, out) \
  {#Class "::" #name, #kind[0], ZN_GENERAL_CODES codes, {w1, w2}, out},
#define ZN_GENERAL_ROW_INDEX(name, ...) name,
#define ZN_GENERAL_ROW_BODY(Class, table, name, kind, codes, w1, w2, out) \
  int Class::name(ZN_CODE_PARAMS codes) {                                  \
    const void* params[] = {nullptr, ZN_CODE_NAMES codes};               \
    return RunRow(table[Index::name], params + 1);                         \
  }
