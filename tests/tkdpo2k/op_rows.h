// One operation call as a row: the arguments in; the traffic, the answers and the status
// out. Rows run in order on one open object, so a getter row reads back what the rows
// before it set.
#pragma once
#include <string>
#include <vector>

#include "tkdpo2k/tk_fixture.h"

namespace tktest {

struct OpRow {
  const char* op;                // an export, or an exported member's decorated name
  std::vector<const char*> in;   // text arguments, after a leading unread one when ignored
  int outs;                      // answer buffers after them
  Strings traffic;
  Strings answers = {};          // the buffers afterwards; empty: all still "untouched"
  int32_t status = 0;
  bool ignored = false;          // a leading argument the operation does not read
};

inline std::ostream& operator<<(std::ostream& os, const OpRow& row) {
  os << row.op << "(";
  for (const char* t : row.in) os << '"' << (t ? t : "null") << "\" ";
  return os << row.outs << " buffers)";
}

// The decorated name of an appended member taking n char* arguments.
std::string MemberName(const char* op, int arguments);

class OpRows : public TkTest {
 protected:
  // Runs every row and checks it; the answer buffers start as "untouched".
  void Run(const std::vector<OpRow>& rows);
  // The answer buffers are a[0], a[1], ... (a null one stands for a null pointer).
  int32_t Call(const OpRow& row, char* const* a);
};

}  // namespace tktest
