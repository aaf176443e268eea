// Representative rows of a class table as transcripts: the entry a device file gives the
// operation, the call with its texts and buffers, the instrument's reply; the traffic,
// the status, the last status and the buffers out. Each case loads its own device.
#pragma once
#include <string>
#include <vector>

#include "general/general_fixture.h"
#include "general/row_call.h"

namespace gentest {

struct RowCase {
  const char* what;
  RowCall call;
  // The entry of the operation's key: a query entry when readFmt is given.
  std::string writeFmt;
  std::string readFmt = "";
  std::vector<std::string> traffic = {};
  int status = 0;
  std::vector<std::string> buffers = {};  // afterwards; empty: as they went in
  std::string reply = "";                 // the instrument's answer to the last command written
  std::string channel = "";               // SetChannel before the call
};

class ClassRows : public GeneralTest {
 protected:
  void RunCases(const char* className, int kind, const std::vector<RowCase>& cases);
};

}  // namespace gentest
