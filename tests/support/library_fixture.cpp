/*
 * Builds a temporary module folder on disk and loads libraries from given paths with dlopen. A
 * test fills the folder with symbolic links and written files, then opens a library and calls its
 * exports by name. The folder is deleted with its ModuleFolder object, and a library is closed by
 * Unload or at the latest by its destructor.
 */
#include "support/library_fixture.h"

#include <cstdlib>
#include <fstream>

namespace zntest {

namespace fs = std::filesystem;

ModuleFolder::ModuleFolder() {
  // mkdtemp replaces the XXXXXX in place, so pattern holds the real folder name only after the
  // call.
  std::string pattern = (fs::temp_directory_path() / "zn-module-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  for (const char* sub : {"IVIDrivers", "ZNWrapperExtensions", "config", "GeneralDevices", "Images"})
    fs::create_directories(root_ / sub);
}

ModuleFolder::~ModuleFolder() {
  // With an error code remove_all reports a failure there instead of throwing out of the
  // destructor.
  std::error_code ec;
  fs::remove_all(root_, ec);
}

void ModuleFolder::LinkAll(const std::string& dir, const std::string& sub) const {
  for (const auto& entry : fs::directory_iterator(dir))
    if (!entry.is_directory()) fs::create_symlink(entry.path(), root_ / sub / entry.path().filename());
}

void ModuleFolder::Link(const std::string& file, const std::string& sub, const std::string& as) const {
  // An empty name keeps the file's own name for the link.
  const fs::path source(file);
  fs::create_symlink(source, root_ / sub / (as.empty() ? source.filename() : fs::path(as)));
}

void ModuleFolder::WriteFile(const std::string& relative, const std::string& text) const {
  fs::create_directories((root_ / relative).parent_path());
  std::ofstream(root_ / relative, std::ios::binary) << text;
}

void PreloadShared(const std::string& dir) {
  // Kept for the life of the process, as the libraries keep it.
  if (!dlopen((dir + "/ZnSharedData.dll").c_str(), RTLD_NOW | RTLD_LOCAL))
    throw std::runtime_error(std::string("cannot preload the shared library: ") + dlerror());
}

Library::Library(const std::string& path) {
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) throw std::runtime_error(std::string("cannot load ") + path + ": " + dlerror());
}

Library::~Library() { Unload(); }

void Library::Unload() {
  if (handle_) dlclose(handle_);
  // Clearing the handle lets the destructor run after an explicit Unload without closing the
  // library twice.
  handle_ = nullptr;
}

WrapperObjectMap Library::Objects(const wchar_t* first, const wchar_t* second) const {
  using Fn = int (*)(const wchar_t*, const wchar_t*, WrapperObjectMap*);
  WrapperObjectMap map;
  Get<Fn>("GetAllWrapperObjects")(first, second, &map);
  return map;
}

}  // namespace zntest
