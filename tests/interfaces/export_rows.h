// The exports of both forms, written out from the interface tables: one row per export
// with its argument codes, the forms that have it, the base default and the fail value.
#pragma once
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace iftest {

// Argument codes, one letter per argument after the handle: t text read, o text buffer
// written, x buffer with the capacity protocol, i int, p int*, v a value nobody reads,
// f float, b the TraceBuffers pair.
struct ExportRow {
  const char* name;
  const char* codes = "";
  char form = 'B';  // B both forms, N newer only, E earlier only
  int def = 500;
  int fail = -201;
  char route = 0;  // KorDMM_: R routed by kind, P routed and kind 6 to the power meter
};

enum class Form { Newer, Earlier };
inline void PrintTo(Form form, std::ostream* out) { *out << (form == Form::Newer ? "newer" : "earlier"); }

struct Family {
  const char* name;  // as zn_add_deliverable names it
  int kind;          // the instrument kind of its objects
  const char* tag;   // the test library's recorder of that kind
  bool kindFirst;    // KorDMM_: the kind code before the handle
  std::span<const ExportRow> rows;
};

bool InForm(const ExportRow& row, Form form);
// The instrument families a library of the form carries, in table order.
std::vector<Family> FamiliesOf(Form form);
// The generic device functions of the form.
std::vector<std::string> GenericNames(Form form);
// Every export of the form, generic ones included.
std::vector<std::string> AllNames(Form form);
size_t CountInForm(const Family& family, Form form);

extern const ExportRow kPowRows[128];
extern const ExportRow kLoadRows[111];
extern const ExportRow kDmmRows[66];
extern const ExportRow kIoRows[32];
extern const ExportRow kSigRows[28];
extern const ExportRow kAnaRows[41];
extern const ExportRow kPmRows[16];
extern const ExportRow kDsoRows[52];

}  // namespace iftest
