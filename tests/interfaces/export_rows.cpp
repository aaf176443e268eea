/*
 * Answers which exports belong to a library form by filtering the row tables on their form mark.
 * FormHas decides for a single mark, and the name lists and counts all rest on it, for the generic
 * functions as well as the instrument families. FamiliesOf picks the tables, while InForm still
 * has to be applied to their rows, because a table may hold rows of the other form.
 */
#include "export_rows.h"

namespace iftest {

namespace {

// The generic functions need only a name and a mark, as they are listed and counted but not called
// through argument codes.
struct GenericRow {
  const char* name;
  char form;
};

// The generic device functions; SetName exists in the newer form only.
constexpr GenericRow kGenericRows[] = {
    {"ZnSetAttribute", 'B'},     {"ZnGetAttribute", 'B'},    {"ZnGetDeviceFunction", 'B'},
    {"ZnSetDeviceFunction", 'B'}, {"GetDriverHandle", 'B'},  {"SetSession", 'B'},
    {"GetSession", 'B'},         {"GetLastStatus", 'B'},     {"SetName", 'N'},
    {"SetType", 'B'},            {"SetAddress", 'B'},        {"SetChannel", 'B'},
    {"SetMappingType", 'B'},     {"LoadDriver", 'B'},        {"ZnInitWithOptions", 'B'},
    {"ZnClose", 'B'},            {"ZnPreConfig", 'B'},       {"ZnGetInstrInfo", 'B'},
    {"ZnGetInstrFuncMode", 'B'}, {"ZnGetProductType", 'B'},  {"ZnSwitchChannel", 'B'},
    {"ZnQueryStatus", 'B'},      {"LoadExtendedLib", 'B'},   {"ExecCmdEx", 'B'},
    {"GetAllWrapperObjects", 'B'}, {"ZnControl", 'B'},
};

// A mark fits when it is 'B' or the letter of the form: 'N' with Form::Earlier is compared with
// 'E' and gives false.
bool FormHas(char mark, Form form) { return mark == 'B' || mark == (form == Form::Newer ? 'N' : 'E'); }

}  // namespace

bool InForm(const ExportRow& row, Form form) { return FormHas(row.form, form); }

// The rows are spans over the static tables, so returning families by value copies no rows.
std::vector<Family> FamiliesOf(Form form) {
  std::vector<Family> families = {
      {"pow", 1, "power", false, kPowRows}, {"load", 2, "load", false, kLoadRows},
      {"dmm", 4, "meter", true, kDmmRows},  {"io", 3, "io", false, kIoRows},
      {"sig", 8, "signal", false, kSigRows},
  };
  // These three kinds are found in the earlier form only, so their rows must be marked 'B' or 'E'
  // to count at all.
  if (form == Form::Earlier) {
    families.push_back({"ana", 5, "analyzer", false, kAnaRows});
    families.push_back({"pm", 6, "pm", false, kPmRows});
    families.push_back({"dso", 7, "scope", false, kDsoRows});
  }
  return families;
}

std::vector<std::string> GenericNames(Form form) {
  std::vector<std::string> names;
  for (const GenericRow& row : kGenericRows)
    if (FormHas(row.form, form)) names.push_back(row.name);
  return names;
}

// Generic names come first, then the families in table order. Duplicates are kept, so that a
// caller can detect them.
std::vector<std::string> AllNames(Form form) {
  std::vector<std::string> names = GenericNames(form);
  for (const Family& family : FamiliesOf(form))
    for (const ExportRow& row : family.rows)
      if (InForm(row, form)) names.push_back(row.name);
  return names;
}

size_t CountInForm(const Family& family, Form form) {
  size_t n = 0;
  for (const ExportRow& row : family.rows) n += InForm(row, form) ? 1 : 0;
  return n;
}

}  // namespace iftest
