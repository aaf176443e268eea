/*
 * Turns a loaded test library into typed calls and readable state. TestLib owns the library and
 * the pointers Exports resolves from it; Objects, Inspect and FixedSettingsPath wrap the raw
 * exports, and ParseState splits the inspect text into a map. Logs and CallsOn read the
 * process-wide hub instead, which FormTest::SetUp resets before it sets the module folder and
 * loads the library.
 */
#include "testlib_client.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace fwtest {

namespace {

// The words ZnTest_Inspect writes, in its order; a value runs up to the next key.
const std::vector<std::string>& InspectKeys(bool newer) {
  // Must list the keys in the order Describe prints them in testlib.cpp, because ParseState
  // expects each one exactly where the previous value ended.
  static const std::vector<std::string> earlier = {
      "type", "driver", "channel", "channelText", "ansi", "list", "mapping", "resource",
      "address", "linkedSync", "user", "sync", "ext", "extLoaded"};
  // The newer form prints its own five words after the common ones, so they are appended.
  static const std::vector<std::string> both = [] {
    std::vector<std::string> keys = earlier;
    for (const char* key : {"name", "simulate", "synchro", "expiry", "peers"}) keys.push_back(key);
    return keys;
  }();
  return newer ? both : earlier;
}

// Values are unquoted, so each ends where the next key's head starts. In "type=PSU driver=KMC ..."
// the first head moves at to 5, " driver=" is found at 8, and the value is "PSU". A value may hold
// spaces but not the head of the next key.
State ParseState(const std::string& text, bool newer) {
  const auto& keys = InspectKeys(newer);
  State state;
  size_t at = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::string head = (i ? " " : "") + keys[i] + "=";
    if (text.compare(at, head.size(), head) != 0) throw std::runtime_error("unexpected inspect text: " + text);
    at += head.size();
    size_t end = text.size();
    // The last key has no successor and takes the rest of the text.
    if (i + 1 < keys.size()) {
      end = text.find(" " + keys[i + 1] + "=", at);
      if (end == std::string::npos) throw std::runtime_error("unexpected inspect text: " + text);
    }
    state[keys[i]] = text.substr(at, end - at);
    at = end;
  }
  return state;
}

// For an export that one form lacks: a null symbol becomes a null pointer, which callers must test
// before calling.
template <typename Fn>
Fn Optional(const zntest::Library& lib, const char* name) {
  return reinterpret_cast<Fn>(lib.Symbol(name));
}

}  // namespace

// The model file and its two function names repeat kModel of the newer build in testlib.cpp; the
// two must change together.
const Form& NewerForm() {
  static const Form form{"Newer",      true,          ZN_TESTLIB_NEWER,
                         "ExtA",       L"Failed to execute LoadExtendedLib().",
                         "KM2100.dll", "Kor3410_GetVoltage", "Kor3410_GetAttributeViString"};
  return form;
}

const Form& EarlierForm() {
  static const Form form{"Earlier",       false,          ZN_TESTLIB_EARLIER,
                         "ExtOld",        L"LoadExtendedLib fail.",
                         "tkTkdpo2k.dll", "TDS1K2K_GetVoltage", "TDS1K2K_GetAttributeViString"};
  return form;
}

std::vector<Form> BothForms() { return {NewerForm(), EarlierForm()}; }

const Form& OtherForm(const Form& form) { return form.newer ? EarlierForm() : NewerForm(); }

// The name becomes the suffix of the test name, so it must be unique and made of letters, digits
// or underscores.
std::string FormName(const testing::TestParamInfo<Form>& info) { return info.param.name; }

Exports::Exports(const zntest::Library& lib)
    : ZnSetAttribute(lib.Get<ZnSetAttributeFn>("ZnSetAttribute")),
      ZnGetAttribute(lib.Get<ZnGetAttributeFn>("ZnGetAttribute")),
      ZnGetDeviceFunction(lib.Get<ObjectIntFn>("ZnGetDeviceFunction")),
      ZnSetDeviceFunction(lib.Get<ZnSetDeviceFunctionFn>("ZnSetDeviceFunction")),
      GetDriverHandle(lib.Get<GetDriverHandleFn>("GetDriverHandle")),
      SetSession(lib.Get<SetSessionFn>("SetSession")),
      GetSession(lib.Get<GetSessionFn>("GetSession")),
      GetLastStatus(lib.Get<ObjectIntFn>("GetLastStatus")),
      SetName(Optional<SetTextFn>(lib, "SetName")),
      SetType(lib.Get<SetTextFn>("SetType")),
      SetAddress(lib.Get<SetAddressFn>("SetAddress")),
      SetChannel(lib.Get<SetTextFn>("SetChannel")),
      SetMappingType(lib.Get<SetTextFn>("SetMappingType")),
      LoadDriver(lib.Get<LoadDriverFn>("LoadDriver")),
      ZnInitWithOptions(lib.Get<ZnInitWithOptionsFn>("ZnInitWithOptions")),
      ZnClose(lib.Get<ObjectLongFn>("ZnClose")),
      ZnPreConfig(lib.Get<ObjectLongFn>("ZnPreConfig")),
      ZnGetInstrInfo(lib.Get<CharOutFn>("ZnGetInstrInfo")),
      ZnGetInstrFuncMode(lib.Get<CharOutFn>("ZnGetInstrFuncMode")),
      ZnGetProductType(lib.Get<ZnGetProductTypeFn>("ZnGetProductType")),
      ZnSwitchChannel(lib.Get<ZnSwitchChannelFn>("ZnSwitchChannel")),
      ZnQueryStatus(lib.Get<ZnQueryStatusFn>("ZnQueryStatus")),
      LoadExtendedLib(lib.Get<LoadExtendedLibFn>("LoadExtendedLib")),
      ExecCmdEx(lib.Get<ExecCmdExFn>("ExecCmdEx")),
      GetAllWrapperObjects(lib.Get<GetAllWrapperObjectsFn>("GetAllWrapperObjects")),
      ZnControl(lib.Get<ZnControlFn>("ZnControl")),
      Inspect(lib.Get<InspectFn>("ZnTest_Inspect")),
      FixedSettingsPath(lib.Get<FixedSettingsPathFn>("ZnTest_FixedSettingsPath")),
      ObjectCount(lib.Get<ObjectCountFn>("ZnTest_ObjectCount")) {}

// lib_ is declared before exports_, so it is loaded before Exports reads it and is destroyed after
// the pointers into it.
TestLib::TestLib(const Form& form)
    : lib_(std::make_unique<zntest::Library>(form.library)), exports_(std::make_unique<Exports>(*lib_)) {}

WrapperObjectMap TestLib::Objects(const wchar_t* type, const wchar_t* driver) const {
  WrapperObjectMap map;
  if (exports_->GetAllWrapperObjects(type, driver, &map) != 0) throw std::runtime_error("GetAllWrapperObjects failed");
  return map;
}

// Each call makes a whole new set, three objects in this library, and at() throws if kind 1 is not
// among them.
CObject* TestLib::NewObject(const wchar_t* type, const wchar_t* driver) const {
  return Objects(type, driver).at(zn::KindPowerSource);
}

State TestLib::Inspect(CObject* object) const {
  std::string text(1 << 15, '\0');
  if (exports_->Inspect(object, text.data(), static_cast<int>(text.size())) != 0)
    throw std::runtime_error("ZnTest_Inspect refused the handle");
  text.resize(std::strlen(text.c_str()));
  // The presence of SetName tells the form, and so which key list applies.
  return ParseState(text, exports_->SetName != nullptr);
}

std::wstring TestLib::FixedSettingsPath() const {
  std::wstring text(2048, L'\0');
  exports_->FixedSettingsPath(text.data(), static_cast<int>(text.size()));
  text.resize(std::wcslen(text.c_str()));
  return text;
}

// If the preload throws, the flag stays unset and the next call tries again.
void PreloadFullShared() {
  static std::once_flag once;
  std::call_once(once, [] { zntest::PreloadShared(ZN_SHARED_DIR); });
}

bool OwnProcess(const char* suite) {
  const char* named = std::getenv("ZN_FW_PROCESS");
  return named && std::strcmp(named, suite) == 0;
}

std::vector<Log> Logs() {
  std::vector<Log> out;
  for (const auto& line : znsim::Hub::Get().Logs()) out.push_back({line.level, line.source, line.text});
  return out;
}

void PrintTo(const Log& log, std::ostream* os) {
  *os << "{" << log.level << ", \"" << znsim::ToUtf8(log.source) << "\", \"" << znsim::ToUtf8(log.text) << "\"}";
}

// Entries of other roads are dropped. Empty args still leave the space after the session number.
std::vector<std::string> CallsOn(znsim::Road road) {
  std::vector<std::string> out;
  for (const auto& e : znsim::Hub::Get().Journal())
    if (e.road == road) out.push_back(e.function + " " + std::to_string(e.session) + " " + e.args);
  return out;
}

// A suite that overrides SetUp must call this one, or lib stays null and X() has nothing to
// dereference.
void FormTest::SetUp() {
  znsim::Hub::Get().Reset();
  PreloadFullShared();
  znsim::Hub::Get().SetModuleDir(folder.WidePath());
  lib = std::make_unique<TestLib>(F());
}

}  // namespace fwtest
