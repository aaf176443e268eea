#include "wrappers/general/operation_rows.h"

#include "platform/shell_strings.h"

namespace zn::general {

namespace {

// The caller's capacity, as decimal text at the start of the buffer.
ScanOutput Bulk(char* buffer) {
  if (!buffer) return {};
  const int capacity = StrToIntA(buffer);
  return {buffer, capacity > 1 ? static_cast<size_t>(capacity) - 1 : 0};
}

}  // namespace

size_t RowOutputs(const OperationRow& row, const void* const* params, ScanOutput (&outputs)[2]) {
  if (row.output == 0) return 0;
  const void* param = params[row.output - 1];
  switch (row.codes[row.output - 1]) {
    case 'o':
      outputs[0] = {static_cast<char*>(const_cast<void*>(param)), kAnswerRoom};
      return 1;
    case 'x':
      outputs[0] = Bulk(static_cast<char*>(const_cast<void*>(param)));
      return 1;
    case 'b': {
      // The trace pair: voltages into the first buffer, currents into the second.
      const auto* pair = static_cast<const TraceBuffers*>(param);
      outputs[0] = pair ? Bulk(pair->voltage) : ScanOutput{};
      outputs[1] = pair ? Bulk(pair->current) : ScanOutput{};
      return 2;
    }
  }
  return 0;
}

}  // namespace zn::general
