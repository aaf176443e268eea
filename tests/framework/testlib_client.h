// The framework's test library as the host sees it: both forms, their exports as typed
// pointers, an object's state read back through ZnTest_Inspect, and the fixture that
// gives every test a fresh hub, a fresh module folder and a freshly loaded library.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "sim/hub/hub.h"
#include "support/library_fixture.h"
#include "zn/control_args.h"
#include "zn/object_map.h"
#include "zn/types.h"

namespace fwtest {

struct Form {
  const char* name;           // "Newer" or "Earlier"
  bool newer;
  std::string library;        // this form's test library
  const char* extension;      // an extension module with this form's arguments
  const wchar_t* loadFailed;  // the log line of a failed LoadExtendedLib
  const char* modelFile;      // the model DLL of ZnControl
  const char* first;          // its two accepted function names
  const char* second;
};
const Form& NewerForm();
const Form& EarlierForm();
std::vector<Form> BothForms();
const Form& OtherForm(const Form& form);
std::string FormName(const testing::TestParamInfo<Form>& info);
inline void PrintTo(const Form& form, std::ostream* os) { *os << form.name; }

using ZnSetAttributeFn = int (*)(CObject*, int, void*);
using ZnGetAttributeFn = int (*)(CObject*, intptr_t, intptr_t);
using ObjectIntFn = int (*)(CObject*);
using ObjectLongFn = int32_t (*)(CObject*);
using ZnSetDeviceFunctionFn = int32_t (*)(CObject*, int);
using GetDriverHandleFn = void* (*)(CObject*);
using SetSessionFn = void (*)(CObject*, ViSession);
using GetSessionFn = ViSession (*)(CObject*);
using SetTextFn = void (*)(CObject*, const wchar_t*);
using SetAddressFn = void (*)(CObject*, int);
using LoadDriverFn = int (*)(CObject*, const wchar_t*);
using ZnInitWithOptionsFn = int32_t (*)(CObject*, const wchar_t*, unsigned short, unsigned short, const wchar_t*,
                                        const wchar_t*);
using CharOutFn = int32_t (*)(CObject*, char*);
using ZnGetProductTypeFn = int32_t (*)(CObject*, int*);
using ZnSwitchChannelFn = int32_t (*)(CObject*, const char*, intptr_t);
using ZnQueryStatusFn = int32_t (*)(CObject*, intptr_t, intptr_t, intptr_t);
using LoadExtendedLibFn = int (*)(CObject*, const char*);
using ExecCmdExFn = int (*)(CObject*, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t);
using GetAllWrapperObjectsFn = int (*)(const wchar_t*, const wchar_t*, WrapperObjectMap*);
using ZnControlFn = int (*)(ViSession, const ZnControlArgs*);
using InspectFn = int (*)(CObject*, char*, int);
using FixedSettingsPathFn = int (*)(wchar_t*, int);
using ObjectCountFn = int (*)();

// Every export of the test library; SetName is null in the earlier form.
struct Exports {
  explicit Exports(const zntest::Library& lib);
  ZnSetAttributeFn ZnSetAttribute;
  ZnGetAttributeFn ZnGetAttribute;
  ObjectIntFn ZnGetDeviceFunction;
  ZnSetDeviceFunctionFn ZnSetDeviceFunction;
  GetDriverHandleFn GetDriverHandle;
  SetSessionFn SetSession;
  GetSessionFn GetSession;
  ObjectIntFn GetLastStatus;
  SetTextFn SetName;
  SetTextFn SetType;
  SetAddressFn SetAddress;
  SetTextFn SetChannel;
  SetTextFn SetMappingType;
  LoadDriverFn LoadDriver;
  ZnInitWithOptionsFn ZnInitWithOptions;
  ObjectLongFn ZnClose;
  ObjectLongFn ZnPreConfig;
  CharOutFn ZnGetInstrInfo;
  CharOutFn ZnGetInstrFuncMode;
  ZnGetProductTypeFn ZnGetProductType;
  ZnSwitchChannelFn ZnSwitchChannel;
  ZnQueryStatusFn ZnQueryStatus;
  LoadExtendedLibFn LoadExtendedLib;
  ExecCmdExFn ExecCmdEx;
  GetAllWrapperObjectsFn GetAllWrapperObjects;
  ZnControlFn ZnControl;
  InspectFn Inspect;
  FixedSettingsPathFn FixedSettingsPath;
  ObjectCountFn ObjectCount;
};

// An object's state as ZnTest_Inspect writes it: key -> value text.
using State = std::map<std::string, std::string>;

// One loaded test library.
class TestLib {
 public:
  explicit TestLib(const Form& form);
  const Exports* operator->() const { return exports_.get(); }
  const Exports& X() const { return *exports_; }
  const zntest::Library& Lib() const { return *lib_; }

  // A fresh set of objects; the object of kind 1 (power source) of it.
  WrapperObjectMap Objects(const wchar_t* type = L"PSU", const wchar_t* driver = L"KMC") const;
  CObject* NewObject(const wchar_t* type = L"PSU", const wchar_t* driver = L"KMC") const;
  State Inspect(CObject* object) const;
  std::wstring FixedSettingsPath() const;

 private:
  std::unique_ptr<zntest::Library> lib_;
  std::unique_ptr<Exports> exports_;
};

// "ZnSharedData.dll" of the full stand-in, once per process.
void PreloadFullShared();
// A suite that needs a process-wide setting of its own runs only in the ctest case that
// names it in ZN_FW_PROCESS (see CMakeLists.txt); anywhere else it is skipped.
bool OwnProcess(const char* suite);

// Log lines and debug lines as the hub recorded them.
struct Log {
  int level;
  std::wstring source;
  std::wstring text;
  bool operator==(const Log&) const = default;
};
std::vector<Log> Logs();
void PrintTo(const Log& log, std::ostream* os);

// Calls of the extension modules and model DLLs as "function session args".
std::vector<std::string> CallsOn(znsim::Road road);

// A fresh hub, a module folder as the module dir and this form's library loaded.
class FormTest : public testing::TestWithParam<Form> {
 protected:
  void SetUp() override;
  const Form& F() const { return GetParam(); }
  const Exports& X() const { return lib->X(); }

  zntest::ModuleFolder folder;
  std::unique_ptr<TestLib> lib;
};

}  // namespace fwtest

// Both forms under one test suite name; or the newer form only, for what the earlier
// form does not have.
#define FW_BOTH_FORMS(Suite) \
  INSTANTIATE_TEST_SUITE_P(Forms, Suite, ::testing::ValuesIn(::fwtest::BothForms()), ::fwtest::FormName)
#define FW_NEWER_FORM(Suite) \
  INSTANTIATE_TEST_SUITE_P(Forms, Suite, ::testing::Values(::fwtest::NewerForm()), ::fwtest::FormName)
