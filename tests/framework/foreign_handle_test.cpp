// Every generic export with a handle that is no wrapper of this library: null, an
// object of the host's, a pointer to plain memory and an object of the other form's
// library. Each answers its fail value and reaches nothing.
#include <cstring>
#include <functional>

#include "module_files.h"
#include "testlib_client.h"

namespace fwtest {
namespace {

using ForeignHandle = FormTest;

// A row pairs one export with the value it must answer for a foreign handle. The results are
// widened to int64_t so that one table can hold different return types; GetDriverHandle's pointer
// is reduced to 0 or 1, so its fail value 0 means null.
struct Call {
  const char* name;
  // Depends on the export: 255 for ZnGetDeviceFunction, -201 for calls that answer an error code,
  // 0 for the rest.
  int64_t fail;
  std::function<int64_t(const Exports&, CObject*)> run;
};

// Output targets at namespace scope, because the lambdas in the table capture nothing. The test
// refills both before a call and checks them after it, so a write through a refused handle shows.
char g_text[64];
int g_type;

// Built at the first call and shared afterwards. Some exports have a second row with an empty or
// null argument, so the handle check is also seen to win over the argument's own handling:
// LoadDriver with an empty name answers -201 on a real object but 0 here.
const std::vector<Call>& Calls() {
  static const std::vector<Call> rows = {
      {"ZnSetAttribute", 0, [](const Exports& x, CObject* h) { return x.ZnSetAttribute(h, 600, &g_type); }},
      {"ZnSetAttribute 543", 0,
       [](const Exports& x, CObject* h) { return x.ZnSetAttribute(h, 543, reinterpret_cast<void*>(5)); }},
      {"ZnGetAttribute", 0, [](const Exports& x, CObject* h) { return x.ZnGetAttribute(h, 1, 2); }},
      {"ZnGetDeviceFunction", 255, [](const Exports& x, CObject* h) { return x.ZnGetDeviceFunction(h); }},
      {"ZnSetDeviceFunction", -201, [](const Exports& x, CObject* h) { return x.ZnSetDeviceFunction(h, 1); }},
      {"GetDriverHandle", 0,
       [](const Exports& x, CObject* h) { return static_cast<int64_t>(x.GetDriverHandle(h) != nullptr); }},
      {"GetSession", 0, [](const Exports& x, CObject* h) { return int64_t{x.GetSession(h)}; }},
      {"GetLastStatus", 0, [](const Exports& x, CObject* h) { return x.GetLastStatus(h); }},
      {"LoadDriver", 0, [](const Exports& x, CObject* h) { return x.LoadDriver(h, L"drv"); }},
      {"LoadDriver empty", 0, [](const Exports& x, CObject* h) { return x.LoadDriver(h, L""); }},
      {"ZnInitWithOptions", -201,
       [](const Exports& x, CObject* h) { return x.ZnInitWithOptions(h, L"GPIB0::1::INSTR", 0, 0, L"", L""); }},
      {"ZnClose", -201, [](const Exports& x, CObject* h) { return x.ZnClose(h); }},
      {"ZnPreConfig", -201, [](const Exports& x, CObject* h) { return x.ZnPreConfig(h); }},
      {"ZnGetInstrInfo", -201, [](const Exports& x, CObject* h) { return x.ZnGetInstrInfo(h, g_text); }},
      {"ZnGetInstrFuncMode", -201, [](const Exports& x, CObject* h) { return x.ZnGetInstrFuncMode(h, g_text); }},
      {"ZnGetProductType", -201, [](const Exports& x, CObject* h) { return x.ZnGetProductType(h, &g_type); }},
      {"ZnSwitchChannel", -201, [](const Exports& x, CObject* h) { return x.ZnSwitchChannel(h, "CH1", 0); }},
      {"ZnQueryStatus", 0, [](const Exports& x, CObject* h) { return x.ZnQueryStatus(h, 1, 2, 3); }},
      {"LoadExtendedLib", 0, [](const Exports& x, CObject* h) { return x.LoadExtendedLib(h, "ExtA"); }},
      {"LoadExtendedLib null", 0, [](const Exports& x, CObject* h) { return x.LoadExtendedLib(h, nullptr); }},
      {"ExecCmdEx", 0, [](const Exports& x, CObject* h) { return x.ExecCmdEx(h, 1, 2, 3, 4, 5); }},
  };
  return rows;
}

// The exports without a result.
const std::vector<std::pair<const char*, std::function<void(const Exports&, CObject*)>>>& VoidCalls() {
  // SetName is tested before it is called because a form may lack that export; calling it
  // unchecked would go through a null pointer. With nothing returned, these rows are judged by the
  // logs and by the memory compared at the end of the test.
  static const std::vector<std::pair<const char*, std::function<void(const Exports&, CObject*)>>> rows = {
      {"SetSession", [](const Exports& x, CObject* h) { x.SetSession(h, 42); }},
      {"SetName", [](const Exports& x, CObject* h) { if (x.SetName) x.SetName(h, L"Name"); }},
      {"SetType", [](const Exports& x, CObject* h) { x.SetType(h, L"Type"); }},
      {"SetAddress", [](const Exports& x, CObject* h) { x.SetAddress(h, 17); }},
      {"SetChannel", [](const Exports& x, CObject* h) { x.SetChannel(h, L"CH9"); }},
      {"SetChannel null", [](const Exports& x, CObject* h) { x.SetChannel(h, nullptr); }},
      {"SetMappingType", [](const Exports& x, CObject* h) { x.SetMappingType(h, L"K"); }},
  };
  return rows;
}

// A valid CObject that the library did not make. The payload gives a stray write past the base
// part somewhere to land where the test can see it.
struct Dummy : CObject {
  unsigned char payload[256];
};

TEST_P(ForeignHandle, EveryExportFails) {
  // A real driver and the extensions are put where the load rows would look. Without files that
  // can be loaded, the IsLoaded checks at the end would pass even if a foreign handle were
  // accepted.
  const std::string driver = PrivateDriver(folder);
  folder.Link(driver, "IVIDrivers", "drv.dll");
  folder.LinkAll(ZN_EXTENSIONS_DIR, "ZNWrapperExtensions");
  // The library of the other form is loaded beside the one under test, so the stranger is a live,
  // genuine object, just not one of this library's.
  TestLib other(OtherForm(F()));
  CObject* stranger = other.NewObject();
  // The channel is set before the snapshot, so the stranger holds something besides its initial
  // values when the two states are compared.
  other->SetChannel(stranger, L"CH1");
  const State strangerBefore = other.Inspect(stranger);
  Dummy dummy;
  std::memset(dummy.payload, 0x5A, sizeof dummy.payload);
  // No object at all: the first word, where a real object's would be read, is zero.
  int plain[64] = {};

  const std::vector<std::pair<const char*, CObject*>> handles = {
      {"null", nullptr},
      {"host object", &dummy},
      {"plain memory", reinterpret_cast<CObject*>(plain)},
      {"other form", stranger},
  };
  for (const auto& [what, handle] : handles) {
    SCOPED_TRACE(what);
    // The folder is given again after Reset, so the load rows look in this test's folder whatever
    // Reset clears. Starting afresh for a handle also ties the log checks below to that handle.
    znsim::Hub::Get().Reset();
    znsim::Hub::Get().SetModuleDir(folder.WidePath());
    for (const Call& call : Calls()) {
      SCOPED_TRACE(call.name);
      // Refilled for the row, so a changed byte is blamed on the call that wrote it.
      std::memset(g_text, 'x', sizeof g_text);
      g_type = 12345;
      EXPECT_EQ(call.run(X(), handle), call.fail);
      // ASSERT stops the test at the first changed byte instead of reporting up to 64 failures.
      for (char c : g_text) ASSERT_EQ(c, 'x');
      EXPECT_EQ(g_type, 12345);
    }
    for (const auto& [name, run] : VoidCalls()) {
      SCOPED_TRACE(name);
      run(X(), handle);
    }
    // Checked after both tables have run: a foreign handle is refused silently, even by
    // LoadDriver, which logs an empty name for an object of its own.
    EXPECT_TRUE(Logs().empty());
    EXPECT_TRUE(znsim::Hub::Get().DebugLines().empty());
    EXPECT_TRUE(znsim::Hub::Get().Journal().empty());
  }
  // The stranger is read through the library that owns it. Its session is asked for separately
  // because the inspected state does not include it; an accepted SetSession row would have left 42
  // there.
  EXPECT_EQ(other.Inspect(stranger), strangerBefore);
  EXPECT_EQ(other->GetSession(stranger), 0u);
  for (unsigned char c : dummy.payload) ASSERT_EQ(c, 0x5A);
  for (int word : plain) ASSERT_EQ(word, 0);
  // The driver is this test's own copy, so only this test can have loaded it. ExtA is looked up at
  // its shared path and would also be found if something else in the process still held it.
  EXPECT_FALSE(IsLoaded(driver));
  EXPECT_FALSE(IsLoaded(Extension("ExtA")));
}

FW_BOTH_FORMS(ForeignHandle);

}  // namespace
}  // namespace fwtest
