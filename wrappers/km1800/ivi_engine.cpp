#include "wrappers/km1800/ivi_engine.h"

#include <atomic>
#include <mutex>

#include "platform/module_loader.h"

namespace zn::km1800 {

namespace {

struct LoadedEngine {
  std::mutex mu;
  std::atomic<const IviEngine*> found{nullptr};
  IviEngine table{};
  HMODULE module = nullptr;

  ~LoadedEngine() {
    if (module) FreeLibrary(module);
  }
};

LoadedEngine& Engine() {
  static LoadedEngine engine;
  return engine;
}

// The module of that name when it has all three functions; it is kept loaded then.
bool Bind(const wchar_t* name, LoadedEngine& engine) {
  HMODULE module = LoadLibraryW(name);
  if (!module) return false;
  IviEngine table{};
  table.LockSession = GetProcAs<decltype(table.LockSession)>(module, "Ivi_LockSession");
  table.IOSession = GetProcAs<decltype(table.IOSession)>(module, "Ivi_IOSession");
  table.UnlockSession = GetProcAs<decltype(table.UnlockSession)>(module, "Ivi_UnlockSession");
  if (!table.LockSession || !table.IOSession || !table.UnlockSession) {
    FreeLibrary(module);
    return false;
  }
  engine.table = table;
  engine.module = module;
  return true;
}

}  // namespace

const IviEngine* TheIviEngine() {
  LoadedEngine& engine = Engine();
  if (const IviEngine* found = engine.found.load(std::memory_order_acquire)) return found;
  std::lock_guard lock(engine.mu);
  if (const IviEngine* found = engine.found.load(std::memory_order_acquire)) return found;
  if (!Bind(L"ivi.dll", engine) && !Bind(L"niivi.dll", engine)) return nullptr;
  engine.found.store(&engine.table, std::memory_order_release);
  return &engine.table;
}

IviSessionLock::IviSessionLock(const IviEngine& engine, ViSession vi)
    : engine_(engine), vi_(vi), status_(engine.LockSession(vi, nullptr)) {}

IviSessionLock::~IviSessionLock() {
  // Only a lock that was taken is released.
  if (Held()) engine_.UnlockSession(vi_, nullptr);
}

}  // namespace zn::km1800
