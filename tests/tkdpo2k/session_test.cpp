// Binding the driver with its variants, and the session operations: open, close, the
// fixed presets, identification and the driver's error.
#include <cstring>

#include "sim/dpo_scope/dpo_scope.h"
#include "tkdpo2k/tk_fixture.h"
#include "zn/types.h"

namespace tktest {
namespace {

using LoadDriverFn = int (*)(CObject*, const wchar_t*);
using InitFn = int32_t (*)(CObject*, const wchar_t*, unsigned short, unsigned short, const wchar_t*, const wchar_t*);
using NoArg = int (*)(CObject*);
using Out1 = int (*)(CObject*, char*);
using Text1 = int (*)(CObject*, const char*);
using Text2 = int (*)(CObject*, const char*, const char*);
using Text1Out1 = int (*)(CObject*, const char*, char*);

class Session : public TkTest {
 protected:
  int Load(const wchar_t* name) { return Export<LoadDriverFn>("LoadDriver")(Object(), name); }
  int32_t Init(const wchar_t* resource = L"TCPIP0::10.1.1.7::INSTR", const wchar_t* options = L"") {
    return Export<InitFn>("ZnInitWithOptions")(Object(), resource, 1, 0, options, L"reserved");
  }
};

// What each driver offers: LoadDriver's result, then whether the session opens and
// which operations find what they need.
struct BindingRow {
  const char* variant;  // "" for the full driver
  const wchar_t* name;
  int loaded;
  int32_t init;        // ZnInitWithOptions once loaded
  int32_t lock;        // KorDSO_SetLockState("1"): needs the raw write
  int32_t invert;      // KorDSO_GetChannelInvert: needs the raw write and read
  int32_t autoSetup;   // KorDSO_Auto: tkdpo2k_AutoSetup looked up at the call
  Strings traffic;     // of the three operations
};

TEST_F(Session, LoadDriverBindsTheTwelveEntriesAndTheOptionalRawOnes) {
  const std::vector<BindingRow> rows = {
      {"", L"tkdpo2k", 1, 0, 0, 0, 0, {"viWrite LOCK 1\n", "viWrite CH1:INV?\n", "viRead count=260", "AutoSetup"}},
      {"", L" tkdpo2k.dll ", 1, 0, 0, 0, 0, {"viWrite LOCK 1\n", "viWrite CH1:INV?\n", "viRead count=260", "AutoSetup"}},
      {"no_raw", L"tkNoRaw", 1, 0, -201, -201, 0, {"AutoSetup"}},
      {"no_read", L"tkNoRead", 1, 0, 0, -201, 0, {"viWrite LOCK 1\n", "AutoSetup"}},
      {"basic", L"tkBasic", 1, 0, -201, -201, -201, {}},
      // One of the twelve missing: 0, but the entries found are kept.
      {"no_GetAttributeViBoolean", L"tkNoBool", 0, 0, 0, 0, 0,
       {"viWrite LOCK 1\n", "viWrite CH1:INV?\n", "viRead count=260", "AutoSetup"}},
  };
  for (const BindingRow& row : rows) {
    SCOPED_TRACE(row.variant);
    TearDown();
    SetUp();
    if (*row.variant) LinkVariant(row.variant, std::string(row.name, row.name + std::wcslen(row.name)));
    EXPECT_EQ(Load(row.name), row.loaded);
    EXPECT_EQ(LastStatus(), row.loaded);  // the load's result is kept
    EXPECT_EQ(Init(), row.init);
    Mark();
    char answer[256] = "untouched";
    EXPECT_EQ(Export<Text1>("KorDSO_SetLockState")(Object(), "1"), row.lock);
    EXPECT_EQ(Export<Text1Out1>("KorDSO_GetChannelInvert")(Object(), "1", answer), row.invert);
    EXPECT_EQ(Export<NoArg>("KorDSO_Auto")(Object()), row.autoSetup);
    EXPECT_EQ(Traffic(), row.traffic);
  }
}

TEST_F(Session, LoadDriverWithoutAUsableNameGivesZero) {
  for (const wchar_t* name : {L"", L"   ", static_cast<const wchar_t*>(nullptr), L"nosuch"}) {
    ASSERT_EQ(Export<Text1>("KorDSO_SetCursorFunction")(Object(), nullptr), -201);  // no module yet
    EXPECT_EQ(Load(name), 0);
    EXPECT_EQ(LastStatus(), 0);  // the load's result, also when the base answered -201
    EXPECT_EQ(Init(), -201);  // no module: nothing to open with, and the last status stays
    EXPECT_EQ(LastStatus(), 0);
  }
  const auto logs = znsim::Hub::Get().Logs();
  ASSERT_EQ(logs.size(), 4u);
  EXPECT_EQ(logs[0].text, L"Driver name is empty.");
  EXPECT_EQ(logs[0].level, 3);
  EXPECT_NE(logs[3].text.find(L"nosuch.dll\" unsuccessfully!"), std::wstring::npos);
  EXPECT_TRUE(Traffic().empty());
}

TEST_F(Session, InitPassesTheTextsAndKeepsNoResource) {
  ASSERT_EQ(Load(L"tkdpo2k"), 1);
  Mark();
  EXPECT_EQ(Export<InitFn>("ZnInitWithOptions")(Object(), L"TCPIP0::10.1.1.7::INSTR", 1, 1, nullptr, L"x"), 0);
  EXPECT_EQ(Traffic(), (Strings{"InitWithOptions resource=\"TCPIP0::10.1.1.7::INSTR\" idQuery=1 reset=1 options=null"}));
  using GetSession = ViSession (*)(CObject*);
  const ViSession vi = Export<GetSession>("GetSession")(Object());
  EXPECT_NE(vi, 0u);
  EXPECT_EQ(LastStatus(), 0);

  // The resource is not recorded: an extension's back-up sees an empty one.
  folder_->Link(std::string(ZN_EXTENSIONS_DIR) + "/ExtOld.dll", "ZNWrapperExtensions");
  ASSERT_EQ(Export<Text1>("LoadExtendedLib")(Object(), "ExtOld"), 1);
  Mark();
  using SetAttr = int (*)(CObject*, int, void*);
  Export<SetAttr>("ZnSetAttribute")(Object(), 1200, nullptr);
  const auto backups = Calls({"BackupEx"});
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(backups[0].args, "resource= channel=");

  // A refused open is the result and the last status.
  Fail("tkdpo2k_InitWithOptions", -1073807343);
  EXPECT_EQ(Init(L"GPIB0::1::INSTR", L"opt"), -1073807343);
  EXPECT_EQ(LastStatus(), -1073807343);
}

TEST_F(Session, CloseKeepsModuleAndSession) {
  Open();
  using GetSession = ViSession (*)(CObject*);
  using GetHandle = void* (*)(CObject*);
  const ViSession vi = Export<GetSession>("GetSession")(Object());
  void* module = Export<GetHandle>("GetDriverHandle")(Object());
  EXPECT_EQ(Export<NoArg>("ZnClose")(Object()), 0);
  EXPECT_EQ(Traffic(), (Strings{"close"}));
  EXPECT_EQ(Export<GetSession>("GetSession")(Object()), vi);
  EXPECT_EQ(Export<GetHandle>("GetDriverHandle")(Object()), module);
  // The session is gone on the driver's side: it says so itself.
  EXPECT_EQ(Export<NoArg>("ZnClose")(Object()), znsim::Hub::kNoSession);
  EXPECT_EQ(LastStatus(), znsim::Hub::kNoSession);
}

TEST_F(Session, PreConfigAppliesTheEightPresets) {
  Open();
  EXPECT_EQ(Export<NoArg>("ZnPreConfig")(Object()), 0);
  EXPECT_EQ(Traffic(), (Strings{
                           "ConfigureAcquisitionType type=0",
                           "ConfigureInitiateContinuous continuous=0",
                           "ConfigureDataResolution resolution=2",
                           "ConfigureTrigger type=1 holdoff=5e-07",
                           "ConfigureTriggerCoupling coupling=1",
                           "ConfigureEdgeTriggerSource source=\"CH1\" level=0 slope=1",
                           "ConfigureChannel channel=\"CH1\" range=200 offset=0 coupling=1 probe=10 enabled=1",
                           "ConfigureChanCharacteristics channel=\"CH1\" impedance=1e+06 maxFrequency=2e+07",
                       }));
  // A failing preset is kept as the last status and the others still run; the result is 0.
  Mark();
  Fail("tkdpo2k_ConfigureTrigger", -5);
  EXPECT_EQ(Export<NoArg>("ZnPreConfig")(Object()), 0);
  EXPECT_EQ(Traffic().size(), 8u);
  EXPECT_EQ(LastStatus(), 0);  // the last preset's
  Fail("tkdpo2k_ConfigureChanCharacteristics", -6);
  EXPECT_EQ(Export<NoArg>("ZnPreConfig")(Object()), 0);
  EXPECT_EQ(LastStatus(), -6);
}

TEST_F(Session, PreConfigSkipsWhatTheDriverLacks) {
  LinkVariant("no_configure", "tkNoConf");
  Open(kLan, L"tkNoConf");
  EXPECT_EQ(Export<Text1>("KorDSO_SetLockState")(Object(), nullptr), -1);  // a last status to keep
  Mark();
  EXPECT_EQ(Export<NoArg>("ZnPreConfig")(Object()), 0);
  EXPECT_TRUE(Traffic().empty());
  EXPECT_EQ(LastStatus(), -1);
  // Without a session nothing is checked first: the driver answers for itself.
  TearDown();
  SetUp();
  ASSERT_EQ(Load(L"tkdpo2k"), 1);
  Mark();
  EXPECT_EQ(Export<NoArg>("ZnPreConfig")(Object()), 0);
  EXPECT_EQ(Traffic().size(), 8u);
  EXPECT_EQ(LastStatus(), znsim::Hub::kNoSession);
}

TEST_F(Session, InstrInfoKeepsTheFirstFieldOnSuccessOnly) {
  Open();
  Instrument().State()["idn"] = "TEKTRONIX,DPO2024,C010203";
  char info[256];
  std::memset(info, '#', sizeof info);
  EXPECT_EQ(Export<Out1>("ZnGetInstrInfo")(Object(), info), 0);
  EXPECT_STREQ(info, "TEKTRONIX");
  // Cut at the comma, and nothing written past the end of the driver's text.
  EXPECT_EQ(std::string(info + 10, 16), std::string("DPO2024,C010203", 16));  // its NUL included
  for (size_t i = 26; i < sizeof info; ++i) ASSERT_EQ(info[i], '#') << i;
  EXPECT_EQ(Traffic(), (Strings{"GetAttributeViString name=\"\" attr=1150001 size=256"}));
  // A reply without a comma stays whole.
  Instrument().State()["idn"] = "SCOPE";
  EXPECT_EQ(Export<Out1>("ZnGetInstrInfo")(Object(), info), 0);
  EXPECT_STREQ(info, "SCOPE");
  // A failure leaves the buffer as the driver left it.
  Fail("tkdpo2k_GetAttributeViString", -9);
  std::strcpy(info, "A,B");
  EXPECT_EQ(Export<Out1>("ZnGetInstrInfo")(Object(), info), -9);
  EXPECT_STREQ(info, "A,B");
  EXPECT_EQ(LastStatus(), -9);
  EXPECT_EQ(Export<Out1>("ZnGetInstrInfo")(Object(), nullptr), -1);
}

TEST_F(Session, SystemErrorFormatsTheDriversLastError) {
  Open();
  char error[256] = "untouched";
  EXPECT_EQ(Export<Out1>("KorDSO_SystemError")(Object(), error), 0);
  EXPECT_STREQ(error, "0,");
  EXPECT_EQ(Traffic(), (Strings{"GetError size=256"}));
  // A refused setting leaves its error with the driver.
  EXPECT_EQ(Export<Text1>("KorDSO_SetTrigType")(Object(), "9"), znsim::dpo::kInvalidValue);
  EXPECT_EQ(Export<Out1>("KorDSO_SystemError")(Object(), error), 0);
  EXPECT_EQ(std::string(error), std::to_string(znsim::dpo::kInvalidValue) + ",Invalid value for parameter or property.");
  // A failing query leaves the buffer.
  Fail("tkdpo2k_GetError", -3);
  std::strcpy(error, "untouched");
  EXPECT_EQ(Export<Out1>("KorDSO_SystemError")(Object(), error), -3);
  EXPECT_STREQ(error, "untouched");
  EXPECT_EQ(LastStatus(), -3);
}

TEST_F(Session, SessionOperationsNeedADriverAndASession) {
  char buffer[256] = "untouched";
  EXPECT_EQ(Export<NoArg>("ZnClose")(Object()), -201);
  EXPECT_EQ(Export<Out1>("ZnGetInstrInfo")(Object(), buffer), -201);
  EXPECT_EQ(Export<Out1>("KorDSO_SystemError")(Object(), buffer), -201);
  EXPECT_EQ(Export<NoArg>("KorDSO_Auto")(Object()), -201);
  EXPECT_EQ(LastStatus(), static_cast<int>(0xBFFA0000u));
  ASSERT_EQ(Load(L"tkdpo2k"), 1);
  EXPECT_EQ(Export<Out1>("ZnGetInstrInfo")(Object(), buffer), -201);  // no session yet
  EXPECT_EQ(Export<Out1>("KorDSO_SystemError")(Object(), buffer), -201);
  EXPECT_STREQ(buffer, "untouched");
  EXPECT_TRUE(Traffic().empty());
  EXPECT_EQ(LastStatus(), 1);  // that of the load
}

}  // namespace
}  // namespace tktest
