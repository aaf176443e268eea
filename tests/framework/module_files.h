// Module files for the loading tests: where the stand-ins are and whether a module is
// in the process.
#pragma once
#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "support/library_fixture.h"

namespace fwtest {

inline const std::string kEmptyDriver = std::string(ZN_DRIVERS_DIR) + "/EmptyDrv.dll";
inline const std::string kNotShared = std::string(ZN_DRIVERS_DIR) + "/NotShared.dll";

inline std::string Extension(const std::string& name) { return std::string(ZN_EXTENSIONS_DIR) + "/" + name + ".dll"; }

// The handle the process has for the file at path (by any of its names), null when it
// is not loaded. The reference taken by the query is given back at once.
inline void* LoadedHandle(const std::string& path) {
  void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle;
}
inline bool IsLoaded(const std::string& path) { return LoadedHandle(path) != nullptr; }

// A copy of the stand-in driver of its own in the folder (other names link to it):
// whether it is loaded tells what this test did, whatever else the process loaded.
inline std::string PrivateDriver(const zntest::ModuleFolder& folder) {
  const std::filesystem::path copy = folder.Path() / "PrivateDrv.so";
  std::filesystem::copy_file(kEmptyDriver, copy);
  return copy.string();
}

inline std::filesystem::path MakeDir(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace fwtest
