// Writes the linker version script of a library: the exports of the families named on
// the command line, then any extra C names given with --c and
// C++ member names given with --cxx.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/exports/forwarding.h"

namespace {

// Both pointers refer to string literals made by the table expansion, so a row owns nothing and
// can be copied freely.
struct Row {
  const char* family;
  const char* name;
};

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
#define ZN_GENERIC(form, name, R, fail, params, args) ZN_FORM_##form({"generic", #name},)
#define ZN_GENERIC_VOID(form, name, params, args) ZN_FORM_##form({"generic", #name},)
#include "framework/exports/generic.def"
#undef ZN_GENERIC
#undef ZN_GENERIC_VOID
      {"generic", "GetAllWrapperObjects"},
      {"generic", "ZnControl"},
#define ZN_OP(form, exp, name, def, fail, codes) ZN_IF_EXPORTED(form, exp, {ZN_FAMILY, #name},)
#define ZN_OP_BODY ZN_OP
#include "framework/exports/families.def"
#undef ZN_OP
#undef ZN_OP_BODY
  };
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> families, cxx, extra;
  for (int i = 1; i < argc; ++i) {
    // An option with nothing after it falls through to the families, where it matches no row and
    // prints nothing.
    if (std::strcmp(argv[i], "--cxx") == 0 && i + 1 < argc)
      cxx.push_back(argv[++i]);
    else if (std::strcmp(argv[i], "--c") == 0 && i + 1 < argc)
      extra.push_back(argv[++i]);
    else
      families.push_back(argv[i]);
  }
  std::printf("{\n  global:\n");
  // Names come out in table order, whatever the order of the arguments. An unknown family adds
  // nothing, and a family given twice prints its names twice.
  for (const Row& row : Rows())
    for (const std::string& f : families)
      if (f == row.family) std::printf("    %s;\n", row.name);
  for (const std::string& name : extra) std::printf("    %s;\n", name.c_str());
  if (!cxx.empty()) {
    // Quoted names are matched literally against demangled C++ names, so a parameter list must be
    // spelled exactly as the linker prints it.
    std::printf("    extern \"C++\" {\n");
    for (const std::string& name : cxx) std::printf("      \"%s\";\n", name.c_str());
    std::printf("    };\n");
  }
  // Hides every symbol not listed above, even one compiled with default visibility.
  std::printf("  local: *;\n};\n");
  return 0;
}
