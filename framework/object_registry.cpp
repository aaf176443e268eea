#include "framework/object_registry.h"

#include <mutex>
#include <unordered_set>

ZN_FORM_BEGIN

namespace {

struct Registry {
  std::mutex mu;
  std::unordered_set<const void*> objects;
};

Registry& TheRegistry() {
  static Registry* registry = new Registry;  // outlives every object, even at unload
  return *registry;
}

}  // namespace

CObject* LibraryObject(const void* handle) {
  if (!handle) return nullptr;
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mu);
  return r.objects.count(handle) ? static_cast<CObject*>(const_cast<void*>(handle)) : nullptr;
}

void RegisterLibraryObject(CObject* object) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mu);
  r.objects.insert(object);
}

void UnregisterLibraryObject(CObject* object) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mu);
  r.objects.erase(object);
}

ZN_FORM_END
