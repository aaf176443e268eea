#include "framework/library_frame.h"

#include <cstring>

#include "framework/object_registry.h"
#include "framework/shared_library_client.h"
#include "platform/module_loader.h"

ZN_FORM_BEGIN

namespace {

// Set by InitInstance, which the library's constructor runs before the dynamic
// initialisers of this file: neither may be initialised dynamically, or it would be
// reset after start-up. The path is made on first use.
std::wstring& FixedSettingsStorage() {
  static std::wstring path;
  return path;
}
constinit CWinAppBase* g_app = nullptr;

constexpr const wchar_t* kFixedSettingsTail = L"/config/zn4400_fixed.ini";

}  // namespace

const std::wstring& FixedSettingsPath() { return FixedSettingsStorage(); }

std::wstring ModuleFixedSettingsPath() {
  using GetDirFn = int (*)(std::wstring*);
  auto fn = SharedFunction<GetDirFn>("GetCurrModulDir");
  std::wstring folder;
  if (fn && fn(&folder)) return folder + kFixedSettingsTail;
  return {};
}

std::wstring ComposeFixedSettingsPath() {
  std::wstring path = ModuleFixedSettingsPath();
  return path.empty() ? kFixedSettingsTail : path;
}

CWinAppBase::CWinAppBase(ModelDll model, bool keepsSettingsPath)
    : model_(model), keepsSettingsPath_(keepsSettingsPath) {}

CWinAppBase::~CWinAppBase() = default;

bool CWinAppBase::InitInstance() {
  std::lock_guard lock(mu_);
  objects_.clear();
  ResetLibraryState();
  LoadSharedLibrary();  // its result is not needed: every binding checks the handle
  control_ = nullptr;
  if (keepsSettingsPath_) {
    try {
      using GetDirFn = int (*)(std::wstring*);
      std::wstring folder;
      auto fn = SharedFunction<GetDirFn>("GetCurrModulDir");
      if (fn && fn(&folder)) FixedSettingsStorage() = folder + kFixedSettingsTail;
    } catch (const SharedLibraryError&) {
      // No shared library: start-up goes on with an empty settings path.
    }
  }
  return true;
}

int CWinAppBase::ExitInstance() {
  std::lock_guard lock(mu_);
  for (CDriverWrapperBase* object : objects_) {
    UnregisterLibraryObject(object);
    delete object;
  }
  objects_.clear();
  if (control_) {
    FreeLibrary(control_);
    control_ = nullptr;
  }
  return 0;
}

int CWinAppBase::GetAllWrapperObjects(const wchar_t* first, const wchar_t* second, WrapperObjectMap* map) {
  if (!map) return StatusNotReady;  // nothing to fill: refused rather than dereferenced
  map->clear();
  std::lock_guard lock(mu_);
  Created created;
  try {
    CreateObjects(first, second, created);
  } catch (...) {
    // The objects made before the failure are kept and handed out.
  }
  for (const auto& [kind, object] : created) {
    if (!object) continue;
    objects_.push_back(object);
    RegisterLibraryObject(object);
    map->emplace(kind, object);
  }
  return 0;
}

int CWinAppBase::ZnControl(ViSession vi, const ZnControlArgs* request) {
  if (!request) return StatusNotReady;
  HMODULE control = nullptr;
  {
    std::lock_guard lock(mu_);
    if (!control_) control_ = LoadLibraryW(model_.file);
    control = control_;
  }
  if (!control) return StatusNotReady;
  if (!request->name || !*request->name) return StatusNotReady;
  if (std::strcmp(request->name, model_.first) == 0) {
    using FirstFn = int32_t (*)(ViSession, intptr_t, intptr_t);
    auto fn = GetProcAs<FirstFn>(control, model_.first);
    return fn ? fn(vi, request->arg1, request->arg2) : StatusNotReady;
  }
  if (std::strcmp(request->name, model_.second) == 0) {
    using SecondFn = int32_t (*)(ViSession, intptr_t, intptr_t, intptr_t, intptr_t);
    auto fn = GetProcAs<SecondFn>(control, model_.second);
    return fn ? fn(vi, request->arg1, request->arg2, request->arg3, request->arg4) : StatusNotReady;
  }
  return StatusRejected;
}

CWinAppBase* TheApp() { return g_app; }

void InstallApp(CWinAppBase* app) {
  OpenLibraryRegistry();
  g_app = app;
  g_app->InitInstance();
}

void RemoveApp() {
  if (g_app) {
    g_app->ExitInstance();
    delete g_app;
    g_app = nullptr;
  }
  CloseLibraryRegistry();
}

ZN_FORM_END
