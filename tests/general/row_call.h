// Calls an operation of a generic class through its export by the parameter codes of
// its row, with texts in and caller buffers out, and checks that no buffer was written
// past what it holds (256 bytes for an answer, its declared capacity for a bulk buffer).
#pragma once
#include <string>
#include <vector>

#include "support/library_fixture.h"

namespace gentest {

struct RowCall {
  std::string name;                 // the export
  std::string codes;                // t text, o answer, x bulk, b trace pair
  int kind = 4;                     // for the KorDMM_ exports, which take it first
  std::vector<const char*> texts;   // one per t
  std::vector<std::string> buffers; // initial text of each o and x, two for b
};

struct RowResult {
  int status = 0;
  std::vector<std::string> buffers;  // as the call left them
  bool overrun = false;
};

RowResult CallRow(const zntest::Library& lib, CObject* handle, const RowCall& call);

// The initial buffers a call needs for its codes: "untouched" answers, bulk buffers
// declaring 300 bytes.
std::vector<std::string> DefaultBuffers(const std::string& codes);

}  // namespace gentest
