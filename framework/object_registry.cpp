#include "framework/object_registry.h"

#include <mutex>
#include <unordered_set>

ZN_FORM_BEGIN

namespace {

struct Registry {
  std::mutex mu;
  std::unordered_set<const void*> objects;
};

// Made when the library starts and deleted when it stops. Not a static object: at
// process exit those are destroyed before the library stops and unregisters its objects.
constinit Registry* g_registry = nullptr;

}  // namespace

void OpenLibraryRegistry() {
  if (!g_registry) g_registry = new Registry;
}

void CloseLibraryRegistry() {
  delete g_registry;
  g_registry = nullptr;
}

CObject* LibraryObject(const void* handle) {
  if (!handle || !g_registry) return nullptr;
  std::lock_guard lock(g_registry->mu);
  return g_registry->objects.count(handle) ? static_cast<CObject*>(const_cast<void*>(handle)) : nullptr;
}

void RegisterLibraryObject(CObject* object) {
  OpenLibraryRegistry();
  std::lock_guard lock(g_registry->mu);
  g_registry->objects.insert(object);
}

void UnregisterLibraryObject(CObject* object) {
  if (!g_registry) return;
  std::lock_guard lock(g_registry->mu);
  g_registry->objects.erase(object);
}

ZN_FORM_END
