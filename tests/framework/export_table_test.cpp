// What each form's library exports: exactly the generic functions of its form and the
// test library's own hooks, as functions, and no STB_GNU_UNIQUE symbol that would keep
// it from unloading.
#include <dlfcn.h>

#include <cstdio>
#include <set>
#include <sstream>

#include "testlib_client.h"

namespace fwtest {
namespace {

using ExportTable = FormTest;

// The generic device functions of the newer form, in the order of their table.
const std::vector<std::string> kNewerExports = {
    "ZnSetAttribute",    "ZnGetAttribute",     "ZnGetDeviceFunction", "ZnSetDeviceFunction", "GetDriverHandle",
    "SetSession",        "GetSession",         "GetLastStatus",       "SetName",             "SetType",
    "SetAddress",        "SetChannel",         "SetMappingType",      "LoadDriver",          "ZnInitWithOptions",
    "ZnClose",           "ZnPreConfig",        "ZnGetInstrInfo",      "ZnGetInstrFuncMode",  "ZnGetProductType",
    "ZnSwitchChannel",   "ZnQueryStatus",      "LoadExtendedLib",     "ExecCmdEx",           "GetAllWrapperObjects",
    "ZnControl",
};
// The earlier form has no SetName.
const std::vector<std::string> kEarlierExports = {
    "ZnSetAttribute",    "ZnGetAttribute",     "ZnGetDeviceFunction", "ZnSetDeviceFunction", "GetDriverHandle",
    "SetSession",        "GetSession",         "GetLastStatus",       "SetType",             "SetAddress",
    "SetChannel",        "SetMappingType",     "LoadDriver",          "ZnInitWithOptions",   "ZnClose",
    "ZnPreConfig",       "ZnGetInstrInfo",     "ZnGetInstrFuncMode",  "ZnGetProductType",    "ZnSwitchChannel",
    "ZnQueryStatus",     "LoadExtendedLib",    "ExecCmdEx",           "GetAllWrapperObjects", "ZnControl",
};
// Names that exist for the tests alone. NothingElseIsExported has to allow them next to the
// functions of the form.
const std::vector<std::string> kTestHooks = {"ZnTest_Inspect", "ZnTest_FixedSettingsPath", "ZnTest_ObjectCount"};

// Returns a reference on purpose: NothingElseIsExported takes begin() and end() from two separate
// calls, and with a copy they would belong to different vectors.
const std::vector<std::string>& Expected(const Form& form) { return form.newer ? kNewerExports : kEarlierExports; }

// Runs a shell command and returns what it prints. A command that cannot be started gives an empty
// text, which both callers turn into a failure: one compares it with a set of names, the other
// looks for a heading first.
std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  // pclose waits for the command and gives its exit status, so a tool that fails part way is
  // reported too.
  EXPECT_EQ(pclose(pipe), 0) << command;
  return out;
}

TEST_P(ExportTable, EveryNameIsExported) {
  // Guards the tables themselves: the earlier form has one function less, as it lacks SetName.
  ASSERT_EQ(Expected(F()).size(), F().newer ? 26u : 25u);
  for (const std::string& name : Expected(F())) EXPECT_NE(lib->Lib().Symbol(name.c_str()), nullptr) << name;
  if (!F().newer) {
    EXPECT_EQ(lib->Lib().Symbol("SetName"), nullptr);
  }
}

// "nm -D --defined-only": address, type letter, name.
TEST_P(ExportTable, NothingElseIsExported) {
  std::set<std::string> expected(Expected(F()).begin(), Expected(F()).end());
  expected.insert(kTestHooks.begin(), kTestHooks.end());
  std::set<std::string> found;
  // The quotes keep a library path with spaces as one argument of the shell command.
  std::istringstream lines(Output(std::string(ZN_NM) + " -D --defined-only '" + F().library + "'"));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string address, type, name;
    // Lines without all three words, such as blank ones, are no symbols and are passed over.
    if (!(words >> address >> type >> name)) continue;
    // "T" is a global symbol in the code section. Exported data or a weak symbol has another
    // letter and fails here.
    EXPECT_EQ(type, "T") << name << " is not a function of the library";
    found.insert(name);
  }
  // Comparing sets works in both directions: a missing name fails just as an extra one does.
  EXPECT_EQ(found, expected);
}

TEST_P(ExportTable, NoUniqueSymbols) {
  const std::string table = Output(std::string(ZN_READELF) + " --dyn-syms -W '" + F().library + "'");
  // Without this check an empty or unexpected output would pass, since it does not contain
  // "UNIQUE" either.
  ASSERT_NE(table.find("Symbol table"), std::string::npos);
  EXPECT_EQ(table.find("UNIQUE"), std::string::npos) << table;
}

FW_BOTH_FORMS(ExportTable);

}  // namespace
}  // namespace fwtest
