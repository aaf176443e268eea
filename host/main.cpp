// zn-host [options] <deliverable.so> <script>: the stand-in of the test-system host.
// Exit code: 0 clean run, 1 a script error occurred, 2 stopped by --stop-on-error,
// 3 the host could not start (command line, module folder, loading).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "host/journal_print.h"
#include "host/loaded_module.h"
#include "host/module_folder.h"
#include "host/options.h"
#include "host/script_runner.h"
#include "host/text_codec.h"
#include "sim/hub/hub.h"

namespace {

constexpr int kExitSetup = 3;

// Returns the exit code so that main can report and leave in one statement.
int Fail(const std::string& message) {
  std::fprintf(stderr, "zn-host: %s\n", message.c_str());
  return kExitSetup;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zn::host;
  HostOptions options;
  std::string error;
  if (!ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "zn-host: %s\n%s", error.c_str(), UsageText());
    return kExitSetup;
  }
  if (options.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }

  std::ifstream file;
  std::istream* script = &std::cin;
  std::string scriptName = "<stdin>";
  if (options.script != "-") {
    file.open(options.script);
    if (!file) return Fail("cannot read script " + options.script);
    script = &file;
    scriptName = options.script;
  }

  if (!options.journalData.empty()) SetJournalDataLimit(std::strtoull(options.journalData.c_str(), nullptr, 10));
  ModuleFolder folder;
  if (!folder.Prepare(options, error)) return Fail(error);
  if (options.keep && folder.Temporary()) folder.Keep();
  // A folder laid out here that stays is named first.
  if (folder.Kept()) std::printf("module folder: %s\n", folder.Path().c_str());
  znsim::Hub::Get().SetModuleDir(WideFromUtf8(folder.Path()));

  // Declared in this order so that the deliverable is closed (its shut-down run) first.
  LoadedModule shared;
  LoadedModule ivi;
  LoadedModule deliverable;
  if (!options.shared.empty()) {
    std::error_code ec;
    if (options.sharedGiven || std::filesystem::exists(options.shared, ec)) {
      if (!shared.Open(options.shared, error)) return Fail("cannot load " + options.shared + ": " + error);
    }
  }
  // The IVI engine is found by its bare name, as an installed one would be.
  if (!options.ivi.empty()) {
    std::error_code ec;
    if (options.iviGiven || std::filesystem::exists(options.ivi, ec)) {
      if (!ivi.Open(options.ivi, error)) return Fail("cannot load " + options.ivi + ": " + error);
    }
  }
  if (!deliverable.Open(options.deliverable, error)) return Fail("cannot load " + options.deliverable + ": " + error);
  auto getObjects = reinterpret_cast<GetAllWrapperObjectsFn>(deliverable.Find("GetAllWrapperObjects"));
  if (!getObjects) return Fail(options.deliverable + " does not export GetAllWrapperObjects");

  ScriptRunner runner(options, deliverable, getObjects, scriptName);
  if (!runner.LoadSignatures(error)) return Fail(error);
  runner.FirstObjects();
  runner.Run(*script);

  deliverable.Close();
  if (options.journal) {
    std::puts("unload");
    runner.PrintNewJournal();
  }
  ivi.Close();
  shared.Close();
  std::fflush(stdout);
  if (runner.Stopped()) return 2;
  return runner.Errors() > 0 ? 1 : 0;
}
