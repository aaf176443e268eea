// The library frame: its exports, the three objects of every GetAllWrapperObjects call
// and their lifetime, ZnControl's model DLL, the library's own LoadExtendedLib and the
// serial-resource test of the cached exchanges.
#include <dlfcn.h>

#include <cstdio>
#include <set>
#include <sstream>

#include "interfaces/export_rows.h"
#include "km1800/km1800_fixture.h"
#include "support/dynamic_symbols.h"
#include "zn/control_args.h"

namespace km1800test {
namespace {

using Frame = Km1800Test;

using zntest::DynamicSymbols;

// The set folds together names listed twice. The count is checked on its own, so a change in the
// tables shows even if the library changed along with them.
TEST_F(Frame, ExportsExactlyTheGenericPowerLoadAndMeterFamilies) {
  std::set<std::string> expected;
  for (const std::string& name : iftest::GenericNames(iftest::Form::Newer)) expected.insert(name);
  for (const iftest::Family& family : iftest::FamiliesOf(iftest::Form::Newer)) {
    const std::string which = family.name;
    if (which != "pow" && which != "load" && which != "dmm") continue;
    for (const iftest::ExportRow& row : family.rows)
      if (iftest::InForm(row, iftest::Form::Newer)) expected.insert(row.name);
  }
  EXPECT_EQ(expected.size(), 330u);
  EXPECT_EQ(DynamicSymbols(ZN_KM1800_LIB), expected);
}

// The device function tells the classes apart without a session: 1, 2 and 255.
TEST_F(Frame, MapHoldsExactlyAPowerSourceALoadAndAMeter) {
  struct Bogus : CObject {
  } bogus;
  // The address of bogus marks entries made before the call. Kind 1 must be replaced, 3 and 9 must
  // vanish, and 2 and 4 must be added, so filling in only what is absent would not do.
  WrapperObjectMap map{{9, &bogus}, {1, &bogus}, {3, &bogus}};
  using Factory = int (*)(const wchar_t*, const wchar_t*, WrapperObjectMap*);
  ASSERT_EQ(Export<Factory>("GetAllWrapperObjects")(L"T", L"D", &map), 0);
  std::vector<int> keys;
  for (const auto& [kind, object] : map) keys.push_back(kind);
  EXPECT_EQ(keys, (std::vector<int>{1, 2, 4}));
  const struct {
    int kind;
    int deviceFunction;
  } rows[] = {{kPower, 1}, {kLoad, 2}, {kMeter, 255}};
  auto deviceFunction = Export<int (*)(CObject*)>("ZnGetDeviceFunction");
  for (const auto& row : rows) {
    EXPECT_NE(map.at(row.kind), &bogus);
    EXPECT_EQ(deviceFunction(map.at(row.kind)), row.deviceFunction) << row.kind;
    EXPECT_EQ(LastStatus(row.kind), zn::StatusInitial) << row.kind;
  }
}

// SetUp made the first three objects. Attribute 543 gets a different value in each of the six, and
// GetLastStatus reads it back: 10 and 100 for the power sources, 20 and 200 for the loads, 40 and
// 400 for the meters, so shared state would show.
TEST_F(Frame, EveryCallMakesThreeNewObjectsAndUnloadDeletesAllSix) {
  const WrapperObjectMap first = objects_;
  const WrapperObjectMap second = lib_->Objects(L"KM1800", L"KM1800PI");
  auto setAttribute = Export<int (*)(CObject*, int, void*)>("ZnSetAttribute");
  auto loadDriver = Export<int (*)(CObject*, const wchar_t*)>("LoadDriver");
  for (const WrapperObjectMap* map : {&first, &second}) {
    for (const auto& [kind, object] : *map) {
      EXPECT_EQ(loadDriver(object, L"KM1800PI"), 1);
      setAttribute(object, 543, reinterpret_cast<void*>(intptr_t{kind * (map == &first ? 10 : 100)}));
    }
  }
  for (const auto& [kind, object] : second) {
    EXPECT_NE(object, first.at(kind));
    EXPECT_EQ(Export<int (*)(CObject*)>("GetLastStatus")(object), kind * 100);
    EXPECT_EQ(Export<int (*)(CObject*)>("GetLastStatus")(first.at(kind)), kind * 10) << "an earlier handle works";
  }
  // Each object holds the driver; the driver goes away only when all six are deleted.
  Mark();
  // Unloading happens here because TearDown resets the hub, and the journal has to be read before
  // that. The handles in both maps are dead afterwards.
  lib_->Unload();
  EXPECT_EQ(Calls({"unload"}).size(), 1u);
}

TEST_F(Frame, ZnControlReachesTheModelDll) {
  // The handle is static and never closed, so the model DLL stays loaded for the process.
  static void* model = dlopen(ZN_MODELS_DIR "/KM1800.dll", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(model, nullptr);
  using Control = int (*)(ViSession, const ZnControlArgs*);
  auto control = Export<Control>("ZnControl");
  // The answers depend on each number's place: 7 - 2 + 40 gives 45 from two arguments and the
  // session, and 1, 2, 3, 4 come back as the digits of 1234. The lower-case spelling gets -1, so
  // names are matched with their case.
  const ZnControlArgs first{"Kor3410_GetVoltage", 7, 2, 0, 0};
  const ZnControlArgs second{"Kor3410_GetAttributeViString", 1, 2, 3, 4};
  const ZnControlArgs other{"kor3410_getvoltage", 7, 2, 0, 0};
  EXPECT_EQ(control(40, &first), 7 - 2 + 40);
  EXPECT_EQ(control(40, &second), 1234);
  EXPECT_EQ(control(40, &other), -1);
  EXPECT_EQ(control(40, nullptr), -201);
  const auto calls = Calls({"Kor3410_GetVoltage", "Kor3410_GetAttributeViString"});
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].module, "KM1800.dll");
}

// The serial test of the cached exchange, by the resource the object was opened on.
TEST_F(Frame, SerialResourcesFlushTheOthersClear) {
  // Both prefixes count in either case, but only at the very start: the space before COM1 makes it
  // not serial. The empty text and CO are too short for a prefix and must count as not serial.
  const struct {
    const wchar_t* resource;
    bool serial;
  } rows[] = {
      {L"COM3", true},           {L"com3", true},          {L"ASRL1::INSTR", true}, {L"asrl7::INSTR", true},
      {L"GPIB0::5::INSTR", false}, {L" COM1", false},       {L"TCPIP0::1.2.3.4::INSTR", false},
      {L"", false},              {L"CO", false},
  };
  using Init = int32_t (*)(CObject*, const wchar_t*, unsigned short, unsigned short, const wchar_t*, const wchar_t*);
  using Fetch = int (*)(int, CObject*, const char*, char*);
  for (const auto& row : rows) {
    // A fresh power source per row ties the answer to that row's resource. Open would reuse the
    // object made by SetUp.
    const WrapperObjectMap map = lib_->Objects(L"KM1800", L"KM1800PI");
    CObject* power = map.at(kPower);
    ASSERT_EQ(Export<int (*)(CObject*, const wchar_t*)>("LoadDriver")(power, L"KM1800PI"), 1);
    ASSERT_EQ(Export<Init>("ZnInitWithOptions")(power, row.resource, 0, 0, L"", L""), 0);
    Mark();
    char answer[32] = {};
    EXPECT_EQ(Export<Fetch>("KorDMM_Fetch")(kPower, power, "Volt", answer), 0);
    const Strings traffic = Traffic();
    // Index 2 is read below, so a shorter exchange must stop the test here. The @1 also requires
    // the flush or clear to run while the session lock is held.
    ASSERT_GE(traffic.size(), 3u);
    EXPECT_EQ(traffic[2], row.serial ? "V viFlush mask=0x90 @1" : "V viClear @1") << znsim::ToUtf8(row.resource);
  }
}

// Puts the extension modules in the module folder and gives the three objects different names, so
// a log line tells which of them loaded what.
class Extensions : public Km1800Test {
 protected:
  void SetUp() override {
    Km1800Test::SetUp();
    folder_->LinkAll(ZN_EXTENSIONS_DIR, "ZNWrapperExtensions");
    auto setName = Export<void (*)(CObject*, const wchar_t*)>("SetName");
    setName(Object(kPower), L"PS");
    setName(Object(kLoad), L"LD");
    setName(Object(kMeter), L"DM");
  }
  int Load(int kind, const char* name) { return Export<int (*)(CObject*, const char*)>("LoadExtendedLib")(Object(kind), name); }
  // The modules whose SetDeviceInfoEx ran since the mark: one per load.
  Strings Loaded() const {
    Strings out;
    for (const auto& e : Calls({"SetDeviceInfoEx"})) out.push_back(e.module);
    return out;
  }
  // Covers the log lines since the test began, whatever the mark, and leaves out the level.
  std::vector<std::wstring> LogTexts() const {
    std::vector<std::wstring> out;
    for (const auto& line : Logs()) out.push_back(line.source + L"|" + line.text);
    return out;
  }
};

// Four loads leave three lines. ExtNoExec answers 0 although its line reports success, so the
// result and the log are checked separately.
TEST_F(Extensions, LoadLinesNameTheWrapperAndThePath) {
  const std::wstring dir = folder_->WidePath() + L"/ZNWrapperExtensions/";
  EXPECT_EQ(Load(kPower, "ExtA"), 1);
  EXPECT_EQ(Load(kLoad, "Missing"), 0);
  EXPECT_EQ(Load(kMeter, "ExtNoExec"), 0);
  EXPECT_EQ(Load(kPower, "exta"), 1);  // already loaded: nothing logged again
  const std::vector<std::wstring> expected = {
      L"ZN4K|ExecCmdEx: The ext module is loaded successfully for specifed module [ PS  ## KM1800 ] -- " + dir +
          L"ExtA.dll",
      L"ZN4K|ExecCmdEx: Failed to execute LoadExtendedLib() for specifed module [ LD  ## KM1800 ] -- " + dir +
          L"Missing.dll",
      L"ZN4K|ExecCmdEx: The ext module is loaded successfully for specifed module [ DM  ## KM1800 ] -- " + dir +
          L"ExtNoExec.dll",
  };
  EXPECT_EQ(LogTexts(), expected);
}

TEST_F(Extensions, NullNameReloadsEveryPeerUnderItsOwnName) {
  EXPECT_EQ(Load(kLoad, "ExtA"), 1);
  EXPECT_EQ(Load(kMeter, "ExtB"), 1);
  // The load's module is freed by a failed load of another; its name stays ExtA.
  EXPECT_EQ(Load(kLoad, "Missing"), 0);
  // The value is the other object's handle. Setting the meter does not displace the load, which
  // the reload below still reaches.
  SetAttribute(kPower, 612, Object(kLoad));
  SetAttribute(kPower, 612, Object(kMeter));
  EXPECT_EQ(Load(kPower, "ExtB"), 1);
  // Logs() does not start at the mark, so the lines already there are counted and used as an
  // offset.
  znsim::Hub::Get().ClearJournal();
  const size_t logsBefore = Logs().size();
  Mark();

  EXPECT_EQ(Load(kPower, nullptr), 1);
  // The load reloads its own ExtA (not the caller's ExtB); the meter keeps its ExtB.
  EXPECT_EQ(Loaded(), Strings{"ExtA.dll"});
  const auto logs = Logs();
  // One line announces the reload and one reports the load's ExtA. The meter's module is still
  // loaded and adds none.
  ASSERT_EQ(logs.size(), logsBefore + 2);
  EXPECT_EQ(logs[logsBefore].text, L"ExecCmdEx: Reload all ext module for all driver wrappers.");
  EXPECT_EQ(logs[logsBefore].source, L"ZN4K");
  EXPECT_EQ(logs[logsBefore].level, 1);
  EXPECT_NE(logs[logsBefore + 1].text.find(L"[ LD  ## KM1800 ] -- "), std::wstring::npos);
}

TEST_F(Extensions, NullNameWithoutPeersOnlyLogs) {
  EXPECT_EQ(Load(kMeter, nullptr), 1);
  ASSERT_EQ(Logs().size(), 1u);
  EXPECT_EQ(Logs()[0].text, L"ExecCmdEx: Reload all ext module for all driver wrappers.");
  // An empty name is not treated as null: it answers 0 and adds no line, while null answered 1 and
  // logged the reload.
  EXPECT_EQ(Load(kMeter, ""), 0);
  EXPECT_EQ(Logs().size(), 1u);
}

}  // namespace
}  // namespace km1800test
