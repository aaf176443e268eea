// Writes the host header as it is installed: include/zn_wrapper.h with everything it takes
// from the source tree put in place, so that it stands alone. The zn/ headers are pasted
// in, the platform types it names are declared as a host sees them, and each export table
// it includes becomes the prototypes that table expands to (built from the same macros as
// the source header, so both declare the same functions).
//
//   zn_host_header <include folder> <output file>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "zn/arg_codes.h"

namespace {

#define ZN_HH_STR_(...) #__VA_ARGS__
#define ZN_HH_STR(...) ZN_HH_STR_(__VA_ARGS__)

// The form marks as the source header writes them.
#define ZN_HH_FORM_BOTH ""
#define ZN_HH_FORM_NEWER_ONLY "ZN_NEWER_FORM "
#define ZN_HH_FORM_EARLIER_ONLY "ZN_EARLIER_FORM "
#define ZN_HH_EXPORT_EXPORT(mark, text) mark text
#define ZN_HH_EXPORT_ROUTED(mark, text) mark text
#define ZN_HH_EXPORT_ROUTED_PM(mark, text) mark text
#define ZN_HH_EXPORT_EARLIER(mark, text) "ZN_EARLIER_FORM " mark text
#define ZN_HH_EXPORT_NONE(mark, text) ""
#define ZN_HH_GENERIC_PARAMS(...) (ZnHandle handle __VA_OPT__(, ) __VA_ARGS__)

const std::vector<std::string>& Generic() {
  static const std::vector<std::string> lines = {
#define ZN_GENERIC(form, name, R, fail, params, args) \
  std::string(ZN_HH_FORM_##form) + ZN_HH_STR(R name ZN_HH_GENERIC_PARAMS params) ";",
#define ZN_GENERIC_VOID(form, name, params, args) \
  std::string(ZN_HH_FORM_##form) + ZN_HH_STR(void name ZN_HH_GENERIC_PARAMS params) ";",
#include "framework/exports/generic.def"
#undef ZN_GENERIC
#undef ZN_GENERIC_VOID
  };
  return lines;
}

// The families whose exports take the object handle first.
std::map<std::string, std::vector<std::string>> HandleFirst() {
  std::map<std::string, std::vector<std::string>> tables;
#define ZN_OP(form, exp, name, def, fail, codes) \
  lines.push_back(ZN_HH_EXPORT_##exp(ZN_HH_FORM_##form, ZN_HH_STR(int name ZN_SIG_HANDLE codes) ";"));
  {
    std::vector<std::string>& lines = tables["pow"];
#include "framework/exports/pow.def"
  }
  {
    std::vector<std::string>& lines = tables["load"];
#include "framework/exports/load.def"
  }
  {
    std::vector<std::string>& lines = tables["io"];
#include "framework/exports/io.def"
  }
  {
    std::vector<std::string>& lines = tables["sig"];
#include "framework/exports/sig.def"
  }
  {
    std::vector<std::string>& lines = tables["ana"];
#include "framework/exports/ana.def"
  }
  {
    std::vector<std::string>& lines = tables["pm"];
#include "framework/exports/pm.def"
  }
  {
    std::vector<std::string>& lines = tables["dso"];
#include "framework/exports/dso.def"
  }
#undef ZN_OP
  return tables;
}

// KorDMM_: the instrument kind, then the handle.
std::vector<std::string> Meter() {
  std::vector<std::string> lines;
#define ZN_OP(form, exp, name, def, fail, codes) \
  lines.push_back(ZN_HH_EXPORT_##exp(ZN_HH_FORM_##form, ZN_HH_STR(int name ZN_SIG_KIND_HANDLE codes) ";"));
#define ZN_OP_BODY ZN_OP
#include "framework/exports/dmm.def"
#undef ZN_OP
#undef ZN_OP_BODY
  return lines;
}

bool ReadFile(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(path);
  if (!in) return false;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return true;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

// A stringized prototype as one would write it: "F (ZnHandle handle , int a)" becomes
// "F(ZnHandle handle, int a)".
std::string Tidy(std::string p) {
  ReplaceAll(p, " (", "(");
  ReplaceAll(p, " ,", ",");
  ReplaceAll(p, " )", ")");
  return p;
}

// A zn/ header without its own pragma and includes: the output has them once.
bool Paste(const std::string& path, std::ostream& out) {
  std::vector<std::string> lines;
  if (!ReadFile(path, lines)) return false;
  for (const std::string& line : lines)
    if (!StartsWith(line, "#pragma once") && !StartsWith(line, "#include")) out << line << '\n';
  return true;
}

// What the source header's C++ block takes from the platform layer, as a host needs it:
// the module handle type and the object class by name.
const char kCxxTypes[] =
    "typedef void* HMODULE;\n"
    "using CObject = zn::CObject;\n"
    "using WrapperObjectMap = std::map<int, CObject*>;\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: zn_host_header <include folder> <output file>\n";
    return 2;
  }
  const std::string include = argv[1];
  std::vector<std::string> source;
  if (!ReadFile(include + "/zn_wrapper.h", source)) {
    std::cerr << "zn_host_header: cannot read " << include << "/zn_wrapper.h\n";
    return 1;
  }
  const auto handleFirst = HandleFirst();
  std::ostringstream out;
  out << "/* Generated from the export tables at build time; edit include/zn_wrapper.h and the\n"
         " * tables, not this file. */\n";
  bool skipping = false;  // inside a table macro's definition
  for (const std::string& line : source) {
    if (skipping) {
      skipping = !line.empty() && line.back() == '\\';
      continue;
    }
    if (StartsWith(line, "#define ZN_GENERIC") || StartsWith(line, "#define ZN_OP")) {
      skipping = !line.empty() && line.back() == '\\';
      continue;
    }
    if (StartsWith(line, "#undef ZN_GENERIC") || StartsWith(line, "#undef ZN_OP")) continue;
    // The source header's own expansion helpers: the prototypes come expanded.
    if (StartsWith(line, "#define ZN_HDR_") || StartsWith(line, "#undef ZN_HDR_")) continue;
    if (!StartsWith(line, "#include \"")) {
      if (line == "using zn::HMODULE;") continue;  // declared with the platform types
      out << line << '\n';
      continue;
    }
    const std::string name = line.substr(10, line.find('"', 10) - 10);
    if (StartsWith(name, "zn/") && name != "zn/object_map.h") {
      if (!Paste(include + "/" + name, out)) {
        std::cerr << "zn_host_header: cannot read " << name << "\n";
        return 1;
      }
    } else if (name == "platform/win_types.h") {
      out << "#include <map>\n";
    } else if (name == "zn/object_map.h") {
      out << kCxxTypes;
    } else if (name == "framework/exports/generic.def") {
      for (const std::string& p : Generic()) out << Tidy(p) << '\n';
    } else if (name == "framework/exports/dmm.def") {
      for (const std::string& p : Meter())
        if (!p.empty()) out << Tidy(p) << '\n';
    } else if (StartsWith(name, "framework/exports/") && name.size() > 22 &&
               handleFirst.count(name.substr(18, name.size() - 22))) {
      for (const std::string& p : handleFirst.at(name.substr(18, name.size() - 22)))
        if (!p.empty()) out << Tidy(p) << '\n';
    } else {
      std::cerr << "zn_host_header: the header includes " << name << ", which it does not know\n";
      return 1;
    }
  }
  std::ofstream file(argv[2]);
  file << out.str();
  return file ? 0 : 1;
}
