// Run-time module loading with LoadLibraryW / GetProcAddress / FreeLibrary semantics.
#pragma once
#include <mutex>

#include "platform/win_types.h"

namespace zn {

// A path with a '/' is opened as it is; a bare name is looked up on the search path
// (LD_LIBRARY_PATH, RUNPATH, the system folders). Every load counts a reference.
// Returns null when the module cannot be loaded.
HMODULE LoadLibraryW(const wchar_t* path);
HMODULE LoadLibraryA(const char* path);

// Null for a null module or a missing symbol; a null module never searches the process.
// Like Windows exports, only symbols the module itself defines are found, not those
// of the libraries it depends on.
void* GetProcAddress(HMODULE module, const char* name);

// Drops one reference; FALSE for a null module.
BOOL FreeLibrary(HMODULE module);

// The last loader error text, for diagnostics only.
const char* LastLoaderError();

// Held around every load, lookup and unload above. The platform's own calls into the
// loader (the hub hooks' lookup) take it too: the loader's internal lock is invisible to
// thread checkers, so every call into it must be ordered by this one.
std::recursive_mutex& LoaderLock();

template <typename Fn>
Fn GetProcAs(HMODULE module, const char* name) {
  return reinterpret_cast<Fn>(GetProcAddress(module, name));
}

}  // namespace zn
