#include "platform/hooks.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

#include "platform/module_loader.h"

namespace zn::hooks {
namespace {

constexpr const char* kHubModule = "libznsim_hub.so";

std::atomic<const HubHooks*> g_found{nullptr};

}  // namespace

const HubHooks* Hub() {
  if (const HubHooks* found = g_found.load(std::memory_order_acquire)) return found;
  // The loader's lock: this lookup must not meet another thread's load or unload unordered.
  std::lock_guard lock(LoaderLock());
  if (const HubHooks* found = g_found.load(std::memory_order_acquire)) return found;
  // Only a hub that is already in the process counts; never load one. The reference
  // taken here is kept for good so that the hook pointers cannot dangle.
  void* handle = dlopen(kHubModule, RTLD_NOLOAD | RTLD_LAZY);
  if (!handle) return nullptr;
  static HubHooks hooks;
  hooks.nowNs = reinterpret_cast<NowNsFn>(dlsym(handle, "znsim_hook_now_ns"));
  hooks.sleepMs = reinterpret_cast<SleepMsFn>(dlsym(handle, "znsim_hook_sleep_ms"));
  hooks.debug = reinterpret_cast<DebugFn>(dlsym(handle, "znsim_hook_debug"));
  hooks.debugWanted = reinterpret_cast<DebugWantedFn>(dlsym(handle, "znsim_hook_debug_wanted"));
  g_found.store(&hooks, std::memory_order_release);
  return &hooks;
}

}  // namespace zn::hooks
