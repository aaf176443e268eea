// The power source's session: driver binding, simulation from the settings file, open
// and close, presets, device function, the status word, the channel override; and the
// load's exported members.
#include <dlfcn.h>

#include "km2100/km_fixture.h"
#include "sim/km_models/km_models.h"

namespace kmtest {
namespace {

using Text1 = int (*)(CObject*, const char*);
using Text2 = int (*)(CObject*, const char*, const char*);
using Out1 = int (*)(CObject*, char*);
using NoArg = int (*)(CObject*);
using LoadDriverFn = int (*)(CObject*, const wchar_t*);
using SetAttr = int (*)(CObject*, int, void*);

// Follows one object from LoadDriver through ZnInitWithOptions and its operations to ZnClose, and
// checks what it answers at each stage. An operation whose driver, driver entry or session is
// missing returns -201, sends nothing and leaves the last status alone. LoadDriver also decides,
// from the settings file, whether the object simulates, so a test writes the file before that
// call. Failures are planned on the hub, and the journal since the last Mark() shows what was
// really sent.
class PowerSession : public KmTest {};

TEST_P(PowerSession, ReducedDriverRefusesWithoutSending) {
  // The basic driver has only the twelve inherent entries.
  folder_->Link(std::string(ZN_KMC_VARIANTS_DIR) + "/basic/KMC.dll", "IVIDrivers", "KMCBasic.dll");
  // Loading and opening succeed with the reduced driver; the lack of an entry shows only when an
  // operation needs it.
  Open(1, kLan, L"KMCBasic");
  // Attribute 543 sets the object's last status, and the value travels in the pointer itself. The
  // 77 is a marker: finding it again at the end proves that the refusals did not overwrite it.
  Export<SetAttr>("ZnSetAttribute")(Object(), 543, reinterpret_cast<void*>(intptr_t{77}));
  Mark();
  EXPECT_EQ(Export<Text2>("KorPow_SetVoltage")(Object(), "", "5"), -201);
  EXPECT_EQ(Export<NoArg>("KorPow_Cls")(Object()), -201);
  char answer[256] = "untouched";
  EXPECT_EQ(Export<Out1>("KorPow_SystemError")(Object(), answer), -201);
  EXPECT_STREQ(answer, "untouched");
  EXPECT_TRUE(Traffic().empty());
  EXPECT_EQ(LastStatus(), 77);
}

TEST_P(PowerSession, OperationsNeedDriverAndSession) {
  EXPECT_EQ(Export<Text2>("KorPow_SetVoltage")(Object(), "", "5"), -201);
  // This is the status an object has before its first successful init; the refusal above did not
  // change it.
  EXPECT_EQ(LastStatus(), static_cast<int>(0xBFFA0000u));
  // The driver alone is not enough: with KMC loaded but ZnInitWithOptions not yet called, the same
  // operation is still refused.
  ASSERT_EQ(Export<LoadDriverFn>("LoadDriver")(Object(), L"KMC"), 1);
  EXPECT_EQ(Export<Text2>("KorPow_SetVoltage")(Object(), "", "5"), -201);  // no session yet
  EXPECT_TRUE(Traffic().empty());
}

// The Simulate flag is read again by each LoadDriver, not once per library. Rewriting the file and
// loading again therefore switches the same object from simulated texts to real queries.
TEST_P(PowerSession, SimulateFollowsTheSettingsFileAtEveryLoadDriver) {
  const std::string section = Is3300() ? "[KM3300]\n" : "[KM2100]\n";
  WriteSettings(section + "Simulate=1\n");
  Open();
  char info[256] = {};
  EXPECT_EQ(Export<Out1>("ZnGetInstrInfo")(Object(), info), 0);
  EXPECT_STREQ(info, Is3300() ? "KM3300 Simulating" : "KM2100 Simulating");
  EXPECT_TRUE(Traffic().empty());
  // In simulation every attribute is taken and ignored, 608 included.
  EXPECT_EQ(Export<SetAttr>("ZnSetAttribute")(Object(), 608, nullptr), 1);

  WriteSettings(section + "Simulate=0\n");
  // There is no second ZnInitWithOptions here: the session opened in simulation is still usable,
  // as the "*IDN?" below shows.
  ASSERT_EQ(Export<LoadDriverFn>("LoadDriver")(Object(), L"KMC"), 1);
  Mark();
  EXPECT_EQ(Export<Out1>("ZnGetInstrInfo")(Object(), info), 0);
  EXPECT_EQ(Traffic(), std::vector<std::string>{"Q *IDN?"});
  EXPECT_NE(std::string(info).find(Is3300() ? "KM3300" : "KM2100"), std::string::npos);
}

// Each library looks only at the section of its own model, so the other model's Simulate=1 must
// leave this one sending real queries.
TEST_P(PowerSession, OtherModelsSectionDoesNotCount) {
  WriteSettings(Is3300() ? "[KM2100]\nSimulate=1\n" : "[KM3300]\nSimulate=1\n");
  Open();
  char info[256] = {};
  EXPECT_EQ(Export<Out1>("ZnGetInstrInfo")(Object(), info), 0);
  EXPECT_EQ(Traffic(), std::vector<std::string>{"Q *IDN?"});
}

TEST_P(PowerSession, InitConfiguresTerminationAndReadsInterfaceType) {
  ASSERT_EQ(Export<LoadDriverFn>("LoadDriver")(Object(), L"KMC"), 1);
  Mark();
  using Init = int32_t (*)(CObject*, const wchar_t*, unsigned short, unsigned short, const wchar_t*, const wchar_t*);
  EXPECT_EQ(Export<Init>("ZnInitWithOptions")(Object(), L"TCPIP0::10.1.1.1::INSTR", 1, 0, L"", nullptr), 0);
  const auto calls = Calls({"KMC_InitWithOptions", "KMC_ConfigureScpiCommandTermination", "viGetAttribute"});
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].function, "KMC_InitWithOptions");
  EXPECT_EQ(calls[1].function, "KMC_ConfigureScpiCommandTermination");
  EXPECT_EQ(calls[2].function, "viGetAttribute");
  EXPECT_EQ(calls[0].args, "resource=\"TCPIP0::10.1.1.1::INSTR\" idQuery=1 reset=0 options=\"\"");
  EXPECT_EQ(calls[1].args, "enable=1 termChar=10");
  EXPECT_EQ(calls[2].args.rfind("attr=0x3FFF0171", 0), 0u) << calls[2].args;  // VI_ATTR_INTF_TYPE
  EXPECT_EQ(LastStatus(), 0);
}

TEST_P(PowerSession, FailedOpenStillConfiguresTerminationAndReadsInterfaceType) {
  ASSERT_EQ(Export<LoadDriverFn>("LoadDriver")(Object(), L"KMC"), 1);
  znsim::Fault f;
  f.function = "KMC_InitWithOptions";
  f.status = static_cast<int32_t>(0xBFFF0011u);
  znsim::Hub::Get().PlanFault(f);
  Mark();
  using Init = int32_t (*)(CObject*, const wchar_t*, unsigned short, unsigned short, const wchar_t*, const wchar_t*);
  EXPECT_EQ(Export<Init>("ZnInitWithOptions")(Object(), L"TCPIP0::10.1.1.1::INSTR", 0, 0, L"", nullptr),
            static_cast<int32_t>(0xBFFF0011u));
  std::vector<std::string> order;
  for (const auto& c : Calls({"KMC_InitWithOptions", "KMC_ConfigureScpiCommandTermination", "KMC_GetIOSession",
                              "viGetAttribute"}))
    order.push_back(c.function);
  EXPECT_EQ(order, (std::vector<std::string>{"KMC_InitWithOptions", "KMC_ConfigureScpiCommandTermination",
                                             "KMC_GetIOSession", "viGetAttribute"}));
  EXPECT_EQ(LastStatus(), static_cast<int32_t>(0xBFFF0011u));
  // A null options text reaches the driver as null, the resource as ANSI text.
  Mark();
  Export<Init>("ZnInitWithOptions")(Object(), L"ASRL3::INSTR", 0, 1, nullptr, nullptr);
  const auto open = Calls({"KMC_InitWithOptions"});
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].args, "resource=\"ASRL3::INSTR\" idQuery=0 reset=1 options=null");
}

TEST_P(PowerSession, SimulationStillNeedsDriverAndSession) {
  WriteSettings(Is3300() ? "[KM3300]\nSimulate=1\n" : "[KM2100]\nSimulate=1\n");
  ASSERT_EQ(Export<LoadDriverFn>("LoadDriver")(Object(), L"KMC"), 1);  // no session
  char answer[256] = "untouched";
  EXPECT_EQ(Export<Out1>("ZnGetInstrInfo")(Object(), answer), -201);
  EXPECT_EQ(Export<Out1>("KorPow_GetOutputState")(Object(), answer), -201);
  EXPECT_EQ(Export<Out1>("ZnGetInstrFuncMode")(Object(), answer), -201);
  EXPECT_STREQ(answer, "untouched");
  EXPECT_EQ(LastStatus(), static_cast<int>(0xBFFA0000u));
}

TEST_P(PowerSession, InitWithoutDriverKeepsLastStatus) {
  using Init = int32_t (*)(CObject*, const wchar_t*, unsigned short, unsigned short, const wchar_t*, const wchar_t*);
  // No LoadDriver came before, so the init is refused and the status stays at its starting value.
  EXPECT_EQ(Export<Init>("ZnInitWithOptions")(Object(), L"TCPIP0::1::INSTR", 0, 0, L"", L""), -201);
  EXPECT_EQ(LastStatus(), static_cast<int>(0xBFFA0000u));
}

TEST_P(PowerSession, CloseUnloadsTheDriverOfThePowerSourceOnly) {
  Open(1);
  Open(2);
  using Handle = void* (*)(CObject*);
  EXPECT_EQ(Export<NoArg>("ZnClose")(Object(1)), 0);
  // Closing the power source also drops its driver handle, so the object needs a new LoadDriver
  // before it can be opened again; the init below is refused for that reason.
  EXPECT_EQ(Export<Handle>("GetDriverHandle")(Object(1)), nullptr);
  // With no driver to ask, the device function falls back to 1, the same value a source reports.
  EXPECT_EQ(Export<NoArg>("ZnGetDeviceFunction")(Object(1)), 1);
  using Init = int32_t (*)(CObject*, const wchar_t*, unsigned short, unsigned short, const wchar_t*, const wchar_t*);
  EXPECT_EQ(Export<Init>("ZnInitWithOptions")(Object(1), L"TCPIP0::1::INSTR", 0, 0, L"", L""), -201);

  EXPECT_EQ(Export<NoArg>("ZnClose")(Object(2)), 0);
  EXPECT_NE(Export<Handle>("GetDriverHandle")(Object(2)), nullptr);  // the load keeps it
  // The first close already took both driver and session, so a second close is refused like any
  // other operation without them.
  EXPECT_EQ(Export<NoArg>("ZnClose")(Object(1)), -201);             // nothing left to close
}

TEST_P(PowerSession, PresetOutputEnable) {
  struct Row {
    const char* ini;
    std::vector<std::string> traffic;
  };
  // SYST:REM comes first in every row. PowOutpEna 1 switches the output on, 2 leaves it as it is
  // by sending no OUTP, and a missing, zero or out-of-range value such as 7 or -1 switches it off.
  const Row rows[] = {
      {"", {"W SYST:REM", "W OUTP 0"}},
      {"[Initialization]\nPowOutpEna=0\n", {"W SYST:REM", "W OUTP 0"}},
      {"[Initialization]\nPowOutpEna=1\n", {"W SYST:REM", "W OUTP 1"}},
      {"[Initialization]\nPowOutpEna=2\n", {"W SYST:REM"}},
      {"[Initialization]\nPowOutpEna=7\n", {"W SYST:REM", "W OUTP 0"}},
      {"[Initialization]\nPowOutpEna=-1\n", {"W SYST:REM", "W OUTP 0"}},
  };
  Open();
  for (const Row& row : rows) {
    // The file changes after Open, so the test also shows that ZnPreConfig reads the setting
    // afresh on each call.
    WriteSettings(row.ini);
    Mark();
    EXPECT_EQ(Export<NoArg>("ZnPreConfig")(Object()), 0) << row.ini;
    EXPECT_EQ(Traffic(), row.traffic) << row.ini;
  }
}

TEST_P(PowerSession, DeviceFunction) {
  Open();
  struct Row {
    const char* reply;
    bool fail;
    int expected;
  } rows[] = {{"SOUR", false, 1}, {"source", false, 1}, {"LOAD", false, 2}, {"SOU", false, 2}, {"", true, 1}};
  for (const auto& row : rows) {
    if (row.fail) {
      znsim::Fault f;
      f.function = "KMC_QueryString";
      f.status = -1073807339;
      znsim::Hub::Get().PlanFault(f);
    } else {
      znsim::Hub::Get().ScriptReply(kLan, "SYST:FUNC?", row.reply);
    }
    Mark();
    EXPECT_EQ(Export<NoArg>("ZnGetDeviceFunction")(Object()), row.expected) << row.reply;
    EXPECT_EQ(Traffic(), std::vector<std::string>{"Q SYST:FUNC?\n"});
  }
  using SetFn = int32_t (*)(CObject*, int);
  // Only 2 selects the load; the other values tried, 0 and 3 included, select the source, and the
  // call still returns 0.
  for (int function : {0, 1, 2, 3}) {
    Mark();
    EXPECT_EQ(Export<SetFn>("ZnSetDeviceFunction")(Object(), function), 0);
    EXPECT_EQ(Traffic(), std::vector<std::string>{function == 2 ? "W SYST:FUNC LOAD" : "W SYST:FUNC SOUR"});
  }
}

TEST_P(PowerSession, StatusWordMapping) {
  Open();
  using Query = int (*)(CObject*, int, int, int*);
  struct Row {
    uint32_t ques;
    int high;
    int expected;
  } rows[] = {{0x0001, -1, 0x2},     {0x0006, -1, 0x1},       {0x0018, -1, 0x4},     {0x0020, -1, 0x800},
              {0x0040, -1, 0x8},     {0x0080, -1, 0x400},     {0x0400, -1, 0x1000},  {0x1000, -1, 0x40000},
              {0x2000, -1, 0x100000}, {0x4000, -1, 0x10},     {0x0300, -1, 0},       {0x7FFF, 0, 0},
              {0x0021, 0x800, 0x800}};
  for (const auto& row : rows) {
    Instrument().State()[znsim::km::kQuesKey] = std::to_string(row.ques);
    // The -5 fill proves that both words are written, the first one with 0.
    int out[2] = {-5, -5};
    Mark();
    EXPECT_EQ(Export<Query>("KorPow_QueryStatus")(Object(), -1, row.high, out), 1) << row.ques;
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], row.expected) << std::hex << row.ques;
    // Both registers are read on every call, even though these rows vary only the questionable
    // one.
    EXPECT_EQ(Traffic(), (std::vector<std::string>{"L STAT:QUES?", "L STAT:OPER?"}));
  }
}

TEST_P(PowerSession, StatusWordFailures) {
  using Query = int (*)(CObject*, int, int, int*);
  int out[2] = {-5, -5};
  // This function reports success as 1 and refusal as 0, unlike the operations that return -201.
  // Before Open it leaves the out-values alone.
  EXPECT_EQ(Export<Query>("KorPow_QueryStatus")(Object(), -1, -1, out), 0);  // not ready
  EXPECT_EQ(out[0], -5);
  Open();
  znsim::Fault f;
  f.function = "KMC_QueryLong";
  f.status = -1073807339;
  znsim::Hub::Get().PlanFault(f);  // STAT:QUES? fails, STAT:OPER? succeeds
  EXPECT_EQ(Export<Query>("KorPow_QueryStatus")(Object(), -1, -1, out), 1);
  // A failed STAT:QUES? counts as no bits set. The return value follows the STAT:OPER? query,
  // which comes second.
  EXPECT_EQ(out[1], 0);
  // The fault now passes over the first KMC_QueryLong, STAT:QUES?, and strikes the second.
  f.nth = 2;
  znsim::Hub::Get().PlanFault(f);  // now STAT:OPER? fails: the result is 0
  EXPECT_EQ(Export<Query>("KorPow_QueryStatus")(Object(), -1, -1, out), 0);
  EXPECT_EQ(LastStatus(), -1073807339);
}

// The digits in the channel text make the number: "CH12" gives 12 and "7" stays 7, while "chx",
// with no digits, gives 0. The number is observed from outside: attribute 1200 makes the loaded
// extension run BackupEx, whose journal entry shows the channel.
TEST_P(PowerSession, ChannelTextBecomesTheNumber) {
  folder_->LinkAll(ZN_EXTENSIONS_DIR, "ZNWrapperExtensions");
  Open();
  using SetChannel = void (*)(CObject*, const wchar_t*);
  for (const auto& [text, expected] : std::vector<std::pair<const wchar_t*, std::string>>{
           {L"ch3", "3"}, {L"CH12", "12"}, {L"7", "7"}, {L"chx", "0"}}) {
    Export<SetChannel>("SetChannel")(Object(), text);
    ASSERT_EQ(Export<Text1>("LoadExtendedLib")(Object(), "ExtA"), 1);
    Mark();
    Export<SetAttr>("ZnSetAttribute")(Object(), 1200, nullptr);
    const auto backups = Calls({"BackupEx"});
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].args, "channel=" + expected);
  }
}

TEST_P(PowerSession, LoadExportsItsMembers) {
  const std::string cls = Is3300() ? "15CWrapperKM3300L" : "15CWrapperKM2100L";
  for (const char* member : {"10LoadDriverEPKw", "19ZnSetDeviceFunctionEi", "17ZnInitWithOptionsEPKwttS1_S1_",
                             "7ZnCloseEv", "14ZnGetInstrInfoEPc", "16ZnGetProductTypeEPi", "11ZnPreConfigEv"}) {
    // The pieces form an Itanium C++ mangled name, with each identifier preceded by its length:
    // "_ZN15CWrapperKM3300L10LoadDriverEPKw" is CWrapperKM3300L::LoadDriver(const wchar_t*).
    // Renaming a member or changing a parameter type changes the symbol and breaks the lookup.
    const std::string symbol = "_ZN" + cls + member;
    EXPECT_NE(lib_->Symbol(symbol.c_str()), nullptr) << symbol;
  }
  // Called as the host calls them: the object is the implicit first argument.
  auto loadDriver = reinterpret_cast<int (*)(CObject*, const wchar_t*)>(lib_->Symbol(("_ZN" + cls + "10LoadDriverEPKw").c_str()));
  ASSERT_NE(loadDriver, nullptr);
  EXPECT_EQ(loadDriver(Object(2), L"KMC"), 1);
  auto info = reinterpret_cast<int32_t (*)(CObject*, char*)>(lib_->Symbol(("_ZN" + cls + "14ZnGetInstrInfoEPc").c_str()));
  char answer[256] = "untouched";
  EXPECT_EQ(info(Object(2), answer), -201);  // no session yet
  EXPECT_STREQ(answer, "untouched");
}

TEST_P(PowerSession, IdentityQueries) {
  Open();
  using TypeFn = int32_t (*)(CObject*, int*);
  // Starting at -1 shows that the call really writes the type.
  int type = -1;
  EXPECT_EQ(Export<TypeFn>("ZnGetProductType")(Object(), &type), 0);
  EXPECT_EQ(type, Is3300() ? 3300 : 2100);
  EXPECT_EQ(Traffic(), std::vector<std::string>{"Q PROD:TYPE?\n"});
  Mark();
  znsim::Hub::Get().ScriptReply(kLan, "SYST:MACH:MODE?", "SOURCE_A");
  char mode[256] = {};
  EXPECT_EQ(Export<Out1>("ZnGetInstrFuncMode")(Object(), mode), 0);
  EXPECT_STREQ(mode, "SOURCE_A");
  EXPECT_EQ(Traffic(), std::vector<std::string>{"Q SYST:MACH:MODE?"});
  // A reply that is no number gives type 0; a failed query leaves the out-values.
  znsim::Hub::Get().ScriptReply(kLan, "PROD:TYPE?", "none");
  EXPECT_EQ(Export<TypeFn>("ZnGetProductType")(Object(), &type), 0);
  // The return value was 0 here as well, so a caller has to look at the type to notice an
  // unreadable reply.
  EXPECT_EQ(type, 0);
  znsim::Fault f;
  f.function = "KMC_QueryString";
  f.status = -1073807339;
  znsim::Hub::Get().PlanFault(f);
  type = 9;
  EXPECT_EQ(Export<TypeFn>("ZnGetProductType")(Object(), &type), -1073807339);
  EXPECT_EQ(type, 9);
}

TEST_P(PowerSession, IdentityInSimulation) {
  WriteSettings(Is3300() ? "[KM3300]\nSimulate=1\n" : "[KM2100]\nSimulate=1\n");
  Open();
  using TypeFn = int32_t (*)(CObject*, int*);
  int type = -1;
  char mode[256] = {};
  EXPECT_EQ(Export<TypeFn>("ZnGetProductType")(Object(), &type), 0);
  // In simulation the type is 0 and not the model number; the -1 before the call proves that it
  // was written.
  EXPECT_EQ(type, 0);
  EXPECT_EQ(Export<Out1>("ZnGetInstrFuncMode")(Object(), mode), 0);
  EXPECT_STREQ(mode, "SOURCE_C");
  EXPECT_EQ(Export<NoArg>("ZnGetDeviceFunction")(Object()), 1);
  EXPECT_TRUE(Traffic().empty());
}

TEST_P(PowerSession, UnloadReallyUnloadsTheLibrary) {
  Open();
  // From here until the objects are fetched again, the pointers in objects_ lead into an unloaded
  // library and must not be used.
  lib_.reset();
  // RTLD_NOLOAD loads nothing: it returns a handle only if the library is still resident. Such a
  // handle adds a reference, which is why a non-null result is closed again.
  void* still = dlopen(GetParam().path, RTLD_NOW | RTLD_NOLOAD);
  EXPECT_EQ(still, nullptr);
  if (still) dlclose(still);
  lib_ = std::make_unique<zntest::Library>(GetParam().path);  // for TearDown and a clean reload
  objects_ = lib_->Objects();
  EXPECT_EQ(objects_.size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Models, PowerSession, ::testing::ValuesIn(Libraries()), LibraryName);

}  // namespace
}  // namespace kmtest
