#include "host/options.h"

#include <filesystem>
#include <string_view>

namespace zn::host {
namespace {

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  // The error_code overload returns false for a missing or unreadable path instead of throwing.
  return std::filesystem::is_directory(path, ec);
}

}  // namespace

const char* UsageText() {
  return "usage: zn-host [options] <deliverable.so> <script|->\n"
         "  --module-dir DIR   use DIR as the module folder as it is\n"
         "  --fresh-module-dir DIR  lay the module folder out anew in DIR and keep it\n"
         "  --drivers DIR      link every file of DIR into IVIDrivers\n"
         "  --extensions DIR   link every file of DIR into ZNWrapperExtensions\n"
         "  --devices DIR      link every file of DIR into GeneralDevices\n"
         "  --ini FILE         copy FILE to config/zn4400_fixed.ini\n"
         "  --shared PATH      the ZnSharedData.dll stand-in to preload\n"
         "  --no-shared        preload none\n"
         "  --ivi PATH         the IVI engine stand-in to preload (found by its name ivi.dll)\n"
         "  --no-ivi           preload none\n"
         "  --type TEXT        first text of the first GetAllWrapperObjects call\n"
         "  --driver TEXT      second text of it\n"
         "  --journal          print the journal entries each call produced\n"
         "  --journal-data N   show at most N bytes of each entry's data (bulk reads)\n"
         "  --stop-on-error    end the run at the first script error (exit code 2)\n"
         "  --keep             keep the temporary module folder and print its path\n";
}

bool ParseOptions(int argc, char** argv, HostOptions& o, std::string& error) {
  struct Valued {
    std::string_view name;
    std::string* target;
  };
  const Valued valued[] = {
      {"--module-dir", &o.moduleDir}, {"--fresh-module-dir", &o.freshModuleDir},
      {"--drivers", &o.drivers},      {"--extensions", &o.extensions},
      {"--devices", &o.devices},      {"--ini", &o.ini},         {"--shared", &o.shared},
      {"--ivi", &o.ivi},
      {"--type", &o.type},            {"--driver", &o.driver},
      {"--journal-data", &o.journalData},
  };
  bool driversGiven = false, extensionsGiven = false, noShared = false, noIvi = false;
  std::string positional[2];
  int positionals = 0;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--journal") {
      o.journal = true;
    } else if (arg == "--stop-on-error") {
      o.stopOnError = true;
    } else if (arg == "--keep") {
      o.keep = true;
    } else if (arg == "--no-shared") {
      noShared = true;
    } else if (arg == "--no-ivi") {
      noIvi = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
      return true;
    } else if (arg.size() > 2 && arg.starts_with("--")) {
      const size_t eq = arg.find('=');
      const std::string_view name = arg.substr(0, eq);
      const Valued* match = nullptr;
      for (const auto& v : valued) {
        if (v.name == name) match = &v;
      }
      if (!match) {
        error = "unknown option " + std::string(arg);
        return false;
      }
      if (eq != std::string_view::npos) {
        *match->target = std::string(arg.substr(eq + 1));
      } else if (i + 1 < argc) {
        *match->target = argv[++i];
      } else {
        error = "option " + std::string(name) + " needs a value";
        return false;
      }
      driversGiven |= name == "--drivers";
      extensionsGiven |= name == "--extensions";
      o.sharedGiven |= name == "--shared";
      o.iviGiven |= name == "--ivi";
    } else if (positionals < 2) {
      positional[positionals++] = std::string(arg);
    } else {
      error = "unexpected argument " + std::string(arg);
      return false;
    }
  }
  if (positionals != 2) {
    error = "a deliverable and a script are needed";
    return false;
  }
  o.deliverable = positional[0];
  o.script = positional[1];
  if (noShared && o.sharedGiven) {
    error = "--shared and --no-shared exclude each other";
    return false;
  }
  if (!o.moduleDir.empty() && !o.freshModuleDir.empty()) {
    error = "--module-dir and --fresh-module-dir exclude each other";
    return false;
  }
  if (!o.moduleDir.empty() && (driversGiven || extensionsGiven || !o.devices.empty() || !o.ini.empty())) {
    error = "--module-dir is used as it is: --drivers, --extensions, --devices and --ini do not apply";
    return false;
  }
  if (!o.journalData.empty() && o.journalData.find_first_not_of("0123456789") != std::string::npos) {
    error = "--journal-data takes a number of bytes";
    return false;
  }
  if (!driversGiven && IsDirectory(ZN_HOST_DEFAULT_DRIVERS)) o.drivers = ZN_HOST_DEFAULT_DRIVERS;
  if (!extensionsGiven && IsDirectory(ZN_HOST_DEFAULT_EXTENSIONS)) o.extensions = ZN_HOST_DEFAULT_EXTENSIONS;
  if (noShared) {
    o.shared.clear();
  } else if (!o.sharedGiven) {
    o.shared = ZN_HOST_DEFAULT_SHARED;
  }
  if (noIvi && o.iviGiven) {
    error = "--ivi and --no-ivi exclude each other";
    return false;
  }
  if (noIvi) {
    o.ivi.clear();
  } else if (!o.iviGiven) {
    o.ivi = ZN_HOST_DEFAULT_IVI;
  }
  return true;
}

}  // namespace zn::host
