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

size_t RowOutputs(const OperationRow& row, const void* const* params, ScanOutput& output) {
  if (row.output == 0) return 0;
  const void* param = params[row.output - 1];
  switch (row.codes[row.output - 1]) {
    case 'o':
      output = {static_cast<char*>(const_cast<void*>(param)), kAnswerRoom};
      return 1;
    case 'x':
      output = Bulk(static_cast<char*>(const_cast<void*>(param)));
      return 1;
    case 'b': {
      // The row passes the pair as its one output. Scanning into the pair itself would
      // overwrite the caller's two pointers, so the text goes into the first (voltage)
      // buffer, bounded by the capacity it declares; the second is left as it is.
      const auto* pair = static_cast<const TraceBuffers*>(param);
      output = pair ? Bulk(pair->voltage) : ScanOutput{};
      return 1;
    }
  }
  return 0;
}

}  // namespace zn::general
