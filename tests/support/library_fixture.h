// Loads a library as the host does, inside a module folder laid out for the test.
#pragma once
#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "zn/object_map.h"

namespace zntest {

// A fresh module folder: IVIDrivers, ZNWrapperExtensions, config, GeneralDevices, Images.
class ModuleFolder {
 public:
  ModuleFolder();
  ~ModuleFolder();
  const std::filesystem::path& Path() const { return root_; }
  std::wstring WidePath() const { return root_.wstring(); }
  // Links every file of dir into the subfolder (IVIDrivers, ZNWrapperExtensions, ...).
  void LinkAll(const std::string& dir, const std::string& sub) const;
  void Link(const std::string& file, const std::string& sub, const std::string& as = "") const;
  void WriteFile(const std::string& relative, const std::string& text) const;

 private:
  std::filesystem::path root_;
};

// Makes "ZnSharedData.dll" of the given folder the one the process finds by name.
void PreloadShared(const std::string& dir);

class Library {
 public:
  explicit Library(const std::string& path);
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  void* Symbol(const char* name) const { return dlsym(handle_, name); }
  template <typename Fn>
  Fn Get(const char* name) const {
    void* sym = Symbol(name);
    if (!sym) throw std::runtime_error(std::string("missing export ") + name);
    return reinterpret_cast<Fn>(sym);
  }
  WrapperObjectMap Objects(const wchar_t* first = L"", const wchar_t* second = L"") const;
  void Unload();

 private:
  void* handle_ = nullptr;
};

}  // namespace zntest
