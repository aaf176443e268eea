// A shared object loaded by zn-host: the deliverable under test or the preloaded
// ZnSharedData.dll stand-in. Closed (its shut-down run) when this goes away.
#pragma once
#include <string>

#include "zn/object_map.h"

namespace zn::host {

class LoadedModule {
 public:
  LoadedModule() = default;
  ~LoadedModule() { Close(); }
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;

  // RTLD_NOW | RTLD_LOCAL; false with the loader's message.
  bool Open(const std::string& path, std::string& error);
  void* Find(const std::string& name) const;
  void Close();
  bool IsOpen() const { return handle_ != nullptr; }

 private:
  void* handle_ = nullptr;
};

using GetAllWrapperObjectsFn = int (*)(const wchar_t*, const wchar_t*, WrapperObjectMap*);

}  // namespace zn::host
