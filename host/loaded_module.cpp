/*
 * Wraps dlopen, dlsym and dlclose around a single handle; opening another library closes the
 * previous one first.
 */
#include "host/loaded_module.h"

#include <dlfcn.h>

namespace zn::host {

bool LoadedModule::Open(const std::string& path, std::string& error) {
  Close();
  // Clears any older message, so the one read below belongs to this dlopen.
  dlerror();
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error = why ? why : ("cannot load " + path);
    return false;
  }
  return true;
}

void* LoadedModule::Find(const std::string& name) const {
  return handle_ ? dlsym(handle_, name.c_str()) : nullptr;
}

void LoadedModule::Close() {
  if (handle_) dlclose(handle_);
  handle_ = nullptr;
}

}  // namespace zn::host
