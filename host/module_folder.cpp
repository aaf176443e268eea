#include "host/module_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace zn::host {
namespace fs = std::filesystem;
namespace {

// Every file (or link to one) of from gets a symbolic link of the same name in to.
bool LinkFiles(const std::string& from, const fs::path& to, std::string& error) {
  // No source folder means nothing to link, which counts as success.
  if (from.empty()) return true;
  std::error_code ec;
  // A relative link target would be resolved from the folder of the link, not from the working
  // directory, so the source is made absolute first.
  const fs::path source = fs::absolute(from, ec);
  if (ec || !fs::is_directory(source, ec)) {
    error = "not a folder: " + from;
    return false;
  }
  for (const auto& entry : fs::directory_iterator(source, ec)) {
    if (fs::is_directory(entry.path(), ec)) continue;
    fs::create_symlink(entry.path(), to / entry.path().filename(), ec);
    if (ec) {
      error = "cannot link " + entry.path().string() + ": " + ec.message();
      return false;
    }
  }
  if (ec) {
    error = "cannot read " + from + ": " + ec.message();
    return false;
  }
  return true;
}

// Marks a folder as one zn-host laid out, and so may empty again.
constexpr const char* kMarker = ".zn-host-module-folder";

// The folder --fresh-module-dir names, made ready to be laid out: created, or emptied
// when zn-host laid it out before. Anything else already there is not touched.
bool MakeFresh(const fs::path& dir, std::string& error) {
  std::error_code ec;
  if (fs::exists(dir, ec)) {
    if (!fs::is_directory(dir, ec)) {
      error = "not a folder: " + dir.string();
      return false;
    }
    if (fs::exists(dir / kMarker, ec)) {
      fs::remove_all(dir, ec);
      if (ec) {
        error = "cannot empty " + dir.string() + ": " + ec.message();
        return false;
      }
    } else if (!fs::is_empty(dir, ec)) {
      error = "not a module folder zn-host laid out, and not empty: " + dir.string();
      return false;
    }
  }
  fs::create_directories(dir, ec);
  if (ec || !std::ofstream(dir / kMarker)) {
    error = "cannot create " + dir.string();
    return false;
  }
  return true;
}

}  // namespace

ModuleFolder::~ModuleFolder() {
  if (temporary_ && !keep_ && !path_.empty()) {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
}

bool ModuleFolder::Prepare(const HostOptions& options, std::string& error) {
  std::error_code ec;
  if (!options.moduleDir.empty()) {
    const fs::path dir = fs::canonical(options.moduleDir, ec);
    if (ec || !fs::is_directory(dir, ec)) {
      error = "module folder not found: " + options.moduleDir;
      return false;
    }
    path_ = dir.string();
    return true;
  }
  if (!options.freshModuleDir.empty()) {
    const fs::path dir = fs::absolute(options.freshModuleDir, ec).lexically_normal();
    if (ec || !MakeFresh(dir, error)) {
      if (error.empty()) error = "cannot use " + options.freshModuleDir;
      return false;
    }
    path_ = fs::canonical(dir, ec).string();
    fresh_ = true;
  } else {
    const char* tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zn-host-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
      error = "cannot create a temporary module folder from " + pattern;
      return false;
    }
    path_ = fs::canonical(name.data(), ec).string();
    temporary_ = true;
  }
  const fs::path root = path_;
  for (const char* sub : {"IVIDrivers", "ZNWrapperExtensions", "config", "GeneralDevices", "Images"}) {
    if (!fs::create_directory(root / sub, ec)) {
      error = "cannot create " + (root / sub).string();
      return false;
    }
  }
  const fs::path ini = root / "config" / "zn4400_fixed.ini";
  if (options.ini.empty()) {
    if (!std::ofstream(ini)) {
      error = "cannot create " + ini.string();
      return false;
    }
  } else if (!fs::copy_file(options.ini, ini, ec)) {
    error = "cannot copy " + options.ini + ": " + ec.message();
    return false;
  }
  return LinkFiles(options.drivers, root / "IVIDrivers", error) &&
         LinkFiles(options.extensions, root / "ZNWrapperExtensions", error) &&
         LinkFiles(options.devices, root / "GeneralDevices", error);
}

}  // namespace zn::host
