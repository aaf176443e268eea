#include "platform/module_loader.h"

#include <dlfcn.h>

#include <algorithm>
#include <link.h>

#include <mutex>
#include <string>
#include <type_traits>

#include "platform/text.h"

namespace zn {
namespace {

// Trivially destructible on purpose: a thread_local with a destructor keeps glibc from
// ever unloading the library that holds it.
thread_local char t_lastError[512];

// The loader locks itself, but its lock is invisible to thread checkers, which would take
// two threads' loads and unloads for a race; one lock of ours orders them visibly. Made
// at compile time and never destroyed, so that it still works for an unload during exit.
constinit std::recursive_mutex g_loaderLock;
static_assert(std::is_trivially_destructible_v<std::recursive_mutex>);

void SetError(const std::string& text) {
  const size_t n = std::min(text.size(), sizeof t_lastError - 1);
  text.copy(t_lastError, n);
  t_lastError[n] = '\0';
}

void SaveError(const char* fallback) {
  const char* text = dlerror();
  SetError(text ? text : fallback);
}

HMODULE Load(const std::string& utf8) {
  // dlopen("") would hand out the main program, which is no module of its own.
  if (utf8.empty()) {
    SetError("empty module name");
    return nullptr;
  }
  std::lock_guard guard(g_loaderLock);
  void* handle = dlopen(utf8.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) SaveError("cannot load module");
  return handle;
}

// dlsym also searches the module's dependencies; a module exports only what it defines.
bool DefinedIn(void* handle, void* symbol) {
  link_map* own = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &own) != 0 || !own) return false;
  Dl_info info{};
  link_map* where = nullptr;
  if (!dladdr1(symbol, &info, reinterpret_cast<void**>(&where), RTLD_DL_LINKMAP) || !where)
    return false;
  return where == own;
}

}  // namespace

HMODULE LoadLibraryW(const wchar_t* path) {
  if (!path) {
    SetError("null module name");
    return nullptr;
  }
  return Load(Utf8FromWide(path));
}

HMODULE LoadLibraryA(const char* path) {
  if (!path) {
    SetError("null module name");
    return nullptr;
  }
  return Load(Utf8FromWide(WideFromAnsi(path)));
}

void* GetProcAddress(HMODULE module, const char* name) {
  if (!module || !name) return nullptr;
  std::lock_guard guard(g_loaderLock);
  dlerror();
  void* symbol = dlsym(module, name);
  if (!symbol) {
    SaveError("symbol not found");
    return nullptr;
  }
  if (!DefinedIn(module, symbol)) {
    SetError(std::string(name) + ": not defined by this module");
    return nullptr;
  }
  return symbol;
}

BOOL FreeLibrary(HMODULE module) {
  if (!module) return FALSE;
  std::lock_guard guard(g_loaderLock);
  if (dlclose(module) != 0) {
    SaveError("cannot free module");
    return FALSE;
  }
  return TRUE;
}

const char* LastLoaderError() { return t_lastError; }

std::recursive_mutex& LoaderLock() { return g_loaderLock; }

}  // namespace zn
