// zn-host's command line.
#pragma once
#include <optional>
#include <string>

namespace zn::host {

struct HostOptions {
  std::string moduleDir;   // --module-dir: used as it is; empty: a fresh temp folder
  std::string freshModuleDir;  // --fresh-module-dir: laid out anew there and kept
  std::string drivers;     // linked into IVIDrivers
  std::string extensions;  // linked into ZNWrapperExtensions
  std::string devices;     // linked into GeneralDevices
  std::string ini;         // copied to config/zn4400_fixed.ini
  std::string shared;      // the ZnSharedData.dll stand-in; empty with --no-shared
  bool sharedGiven = false;
  std::string ivi;         // the IVI engine stand-in ("ivi.dll"); empty with --no-ivi
  bool iviGiven = false;
  std::string type;        // texts of the first GetAllWrapperObjects call
  std::string driver;
  bool journal = false;
  std::string journalData; // --journal-data N: at most N bytes of each entry's data shown
  bool stopOnError = false;
  bool keep = false;
  bool help = false;
  std::string deliverable;
  std::string script;      // "-" reads standard input
};

// Fills the defaults of the build (its sim_out drivers, extensions and shared library)
// where an option is not given. False with a message for a bad command line.
bool ParseOptions(int argc, char** argv, HostOptions& options, std::string& error);
const char* UsageText();

}  // namespace zn::host
