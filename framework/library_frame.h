// The application object of a library: start-up and shut-down, the object container,
// the fixed-settings path, GetAllWrapperObjects and ZnControl.
#pragma once
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "framework/driver_wrapper_base.h"
#include "framework/form.h"
#include "zn/control_args.h"
#include "zn/object_map.h"

ZN_FORM_BEGIN

// The model DLL that ZnControl forwards to, and the two names it accepts.
struct ModelDll {
  const wchar_t* file;
  const char* first;   // called with the session and the first two arguments
  const char* second;  // called with the session and all four
};

class CWinAppBase {
 public:
  CWinAppBase(ModelDll model, bool keepsSettingsPath);
  virtual ~CWinAppBase();

  virtual bool InitInstance();
  virtual int ExitInstance();

  int GetAllWrapperObjects(const wchar_t* first, const wchar_t* second, WrapperObjectMap* map);
  int ZnControl(ViSession vi, const ZnControlArgs* request);

  size_t ObjectCount() const {
    std::lock_guard lock(mu_);
    return objects_.size();
  }

 protected:
  using Created = std::vector<std::pair<int, CDriverWrapperBase*>>;
  // The factory worker: appends the library's new objects with their kinds, in the
  // order of insertion. An object that could not be made is simply left out. Hosts may
  // ask from several threads: one call runs at a time.
  virtual void CreateObjects(const wchar_t* first, const wchar_t* second, Created& out) = 0;
  // Called by InitInstance after the container is emptied (device registries and the like).
  virtual void ResetLibraryState() {}

 private:
  ModelDll model_;
  bool keepsSettingsPath_;
  // Guards the container, the factory and the model DLL handle: threads of a host may
  // ask for objects and forward to the model DLL at the same time.
  mutable std::mutex mu_;
  std::vector<CDriverWrapperBase*> objects_;
  HMODULE control_ = nullptr;
};

// The fixed-settings file of this library; empty until InitInstance set it.
const std::wstring& FixedSettingsPath();
// The fixed-settings file under the module folder, composed now (libraries without the
// kept path compose it where they read a setting). Raises the shared library's error.
std::wstring ComposeFixedSettingsPath();
// The same, but empty when the shared library cannot tell the folder.
std::wstring ModuleFixedSettingsPath();

// The one application object of the library, made at load and deleted at unload.
CWinAppBase* TheApp();
void InstallApp(CWinAppBase* app);
void RemoveApp();

ZN_FORM_END

// Defines the library's application object: created and started when the library is
// loaded, shut down and deleted when it is unloaded.
#define ZN_DEFINE_APPLICATION(AppClass)                                              \
  namespace {                                                                        \
  __attribute__((constructor)) void ZnAttachLibrary() { ::zn::ZN_FORM_NS::InstallApp(new AppClass); } \
  __attribute__((destructor)) void ZnDetachLibrary() { ::zn::ZN_FORM_NS::RemoveApp(); } \
  }
