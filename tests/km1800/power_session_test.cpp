// The power source's session: the driver binding, opening and closing, the channel
// selection, the identity with its model, the device function, the product type, the
// attributes and the presets. Each row: the call in, the traffic, the answer and the
// status out.
#include <cstring>

#include "km1800/km1800_fixture.h"

namespace km1800test {
namespace {

using InitFn = int32_t (*)(CObject*, const wchar_t*, unsigned short, unsigned short, const wchar_t*, const wchar_t*);
using LoadDriverFn = int (*)(CObject*, const wchar_t*);
using Fetch = int (*)(int, CObject*, const char*, char*);

// The helpers split what Open does in one go, so that a test can bind the driver, open the
// resource and look at the handle as separate steps.
class PowerSession : public Km1800Test {
 protected:
  int LoadDriver(const wchar_t* name = L"KM1800PI", int kind = kPower) {
    return Export<LoadDriverFn>("LoadDriver")(Object(kind), name);
  }
  // Identity query and reset are passed as 0. The driver is not bound here, so a test that needs
  // it calls LoadDriver first.
  int32_t Init(const wchar_t* resource, int kind = kPower, const wchar_t* options = L"") {
    return Export<InitFn>("ZnInitWithOptions")(Object(kind), resource, 0, 0, options, L"");
  }
  void* DriverHandle() { return Export<void* (*)(CObject*)>("GetDriverHandle")(Object()); }
  int DeviceFunction(int kind = kPower) { return Export<int (*)(CObject*)>("ZnGetDeviceFunction")(Object(kind)); }
};

// The return value tells whether the binding is complete, the handle whether a module is loaded.
// The two can disagree, as the next test shows.
TEST_F(PowerSession, DriverBindingNeedsAllTwelveInherentFunctions) {
  EXPECT_EQ(LoadDriver(), 1);
  EXPECT_NE(DriverHandle(), nullptr);
  // Each of these names must also drop the driver bound just before, because the handle is
  // expected to be null afterwards. The unknown name has to stay last: the log check below looks
  // at the newest entry alone.
  for (const wchar_t* name : {L"", L"   ", L"NoSuchDriver"}) {
    EXPECT_EQ(LoadDriver(name), 0) << znsim::ToUtf8(name);
    EXPECT_EQ(DriverHandle(), nullptr);
  }
  EXPECT_EQ(Logs().back().text, L"Load driver \"NoSuchDriver.dll\" unsuccessfully!");
}

// Without one of them the module stays loaded and the instrument still opens.
TEST_F(PowerSession, DriverWithoutOneInherentFunctionStillOpens) {
  UseDriver(DriverVariant("no_SetAttributeViBoolean"));
  // The binding is reported as incomplete with 0, yet the handle is kept and the open that follows
  // succeeds.
  EXPECT_EQ(LoadDriver(), 0);
  EXPECT_NE(DriverHandle(), nullptr);
  EXPECT_EQ(Init(L"TCPIP0::10.1.1.18::INSTR"), 0);
  EXPECT_NE(Session(), 0u);
}

// The open fails, but the resource name given to it must survive, because later reads depend on
// the kind of connection it names.
TEST_F(PowerSession, ResourceIsKeptEvenWhenTheOpenIsRefused) {
  // The planted status shows that the refusal is returned to the caller and not stored: the call
  // gives -201 while the stored status stays 77.
  SetAttribute(kPower, 543, reinterpret_cast<void*>(intptr_t{77}));
  EXPECT_EQ(Init(L"COM3"), -201);
  EXPECT_EQ(LastStatus(), 77);
  // The object then works on a session it is given: the kept name says serial.
  Open(kLoad);
  ASSERT_EQ(LoadDriver(), 1);
  // The object borrows the load's open session, as its own open was refused and left it without
  // one.
  Export<void (*)(CObject*, ViSession)>("SetSession")(Object(), Session(kLoad));
  char answer[32] = {};
  EXPECT_EQ(Export<Fetch>("KorDMM_Fetch")(kPower, Object(), "Volt", answer), 0);
  // The flush belongs to serial connections. It appears although the borrowed session is a network
  // one, so the decision rests on the kept "COM3".
  EXPECT_EQ(Calls({"viFlush"}).size(), 1u);
}

TEST_F(PowerSession, OpenAndCloseGoThroughTheDriver) {
  ASSERT_EQ(LoadDriver(), 1);
  Mark();
  EXPECT_EQ(Init(L"TCPIP0::10.1.1.18::INSTR", kPower, L"Model=km1800_q59"), 0);
  const auto opens = Calls({"KM1800PI_InitWithOptions"});
  ASSERT_EQ(opens.size(), 1u);
  EXPECT_EQ(opens[0].args, "resource=\"TCPIP0::10.1.1.18::INSTR\" idQuery=0 reset=0 options=\"Model=km1800_q59\"");
  // Remembered before closing, to show below that closing does not reset the value.
  const uint32_t session = Session();
  Mark();
  auto close = Export<int32_t (*)(CObject*)>("ZnClose");
  EXPECT_EQ(close(Object()), 0);
  EXPECT_EQ(Traffic(), Strings{"D KM1800PI_close"});
  EXPECT_EQ(Session(), session);  // the value stays, so do the driver and the extension
  EXPECT_NE(DriverHandle(), nullptr);
  // Later operations address the closed session and report what the driver says.
  EXPECT_EQ(close(Object()), znsim::Hub::kNoSession);
  EXPECT_EQ(LastStatus(), znsim::Hub::kNoSession);
  EXPECT_EQ(close(Object(kLoad)), -201);
}

// The number at the start of the text is used if it is positive; otherwise the object's own
// channel is. With channel 2 as its own, "-5" and "abc" select 2, while " 4x" selects 4.
TEST_F(PowerSession, SelectionUsesTheGivenChannelOrTheObjectsOwn) {
  Open(kPower, kLan, L"", L"CH2");
  using Text = int (*)(CObject*, const char*);
  const struct {
    const char* text;
    const char* selected;
  } rows[] = {{"0", "W CHAN 2"}, {"-5", "W CHAN 2"}, {"abc", "W CHAN 2"}, {"3", "W CHAN 3"}, {" 4x", "W CHAN 4"}};
  for (const auto& row : rows) {
    Mark();
    EXPECT_EQ(Export<Text>("KorPow_SetChannelNum")(Object(), row.text), 0);
    EXPECT_EQ(Traffic(), Strings{row.selected}) << row.text;
  }
  Mark();
  // The last argument, 99, has no effect on the traffic.
  EXPECT_EQ(Export<int32_t (*)(CObject*, const char*, intptr_t)>("ZnSwitchChannel")(Object(), "4", 99), 0);
  EXPECT_EQ(Export<Text>("KorPow_SetVoltRange")(Object(), "60"), 0);
  // The object's own channel did not move.
  EXPECT_EQ(Traffic(), (Strings{"W CHAN 4", "W CHAN 2", "W VOLT:RANG 60"}));
}

// The selection and the command are two writes, and a fault is placed on each in turn to see which
// one decides the result.
TEST_F(PowerSession, SelectionStatusNeverStopsTheCommand) {
  Open();
  // Without a count the fault meets the next write, which is the selection. The command is still
  // sent and its 0 is returned, so the -5 is lost.
  Fail("znWrite", -5);
  using Text = int (*)(CObject*, const char*);
  EXPECT_EQ(Export<Text>("KorPow_SetVoltProtect")(Object(), "15"), 0);
  EXPECT_EQ(Traffic(), (Strings{"W CHAN 1", "W VOLT:PROT 15"}));
  // The count 2 moves the fault to the second write, the command, and now its status is both
  // returned and stored.
  Fail("znWrite", -7, 2);
  EXPECT_EQ(Export<Text>("KorPow_SetVoltProtect")(Object(), "16"), -7);
  EXPECT_EQ(LastStatus(), -7);
}

// The model is the second field of the identity with the blanks around it removed. It decides how
// the device function is found: a Q63 model has to be asked, a Q59 model counts as a load, and the
// other models here count as a power source without any traffic.
TEST_F(PowerSession, IdentityNamesTheModel) {
  Open();
  const struct {
    // The row with null must come first, because an identity set by a later row stays in the
    // simulated instrument.
    const char* idn;  // null: the simulated reply
    const char* model;
    int deviceFunction;
    Strings functionTraffic;  // of ZnGetDeviceFunction once the model is known
  } rows[] = {
      {nullptr, "KM1800-Q63", 1, {"W CHAN 1", "R(11,256) SYST:FUNC?\n"}},
      {"ZN, Q59 load ,SN1,1.0", "Q59 load", 2, {}},
      {"ZN,Q57,SN1", "Q57", 1, {}},
      {"ZN,KM-Q58,SN1", "KM-Q58", 1, {}},
      {"ZN,KM9000,SN1", "KM9000", 1, {}},
  };
  auto info = Export<int32_t (*)(CObject*, char*)>("ZnGetInstrInfo");
  for (const auto& row : rows) {
    if (row.idn) Instrument().State()["idn"] = row.idn;
    Mark();
    char answer[256] = {};
    EXPECT_EQ(info(Object(), answer), 0);
    EXPECT_EQ(Traffic(), (Strings{"W CHAN 1", "R(6,256) *IDN?\n"}));
    // The caller gets the identity as it was sent, with the blanks that are removed for the model.
    EXPECT_EQ(std::string(answer), row.idn ? row.idn : "ZN,KM1800-Q63,SN000001,1.00");
    Mark();
    EXPECT_EQ(DeviceFunction(), row.deviceFunction) << row.model;
    EXPECT_EQ(Traffic(), row.functionTraffic) << row.model;
  }
}

// A Q63 unit can work as either kind, so its answer is not remembered. The reply is compared
// without regard to case or surrounding white space: "  SOURCE\r" gives 1. A reply that does not
// name the source, even an empty one, gives 2, but a failed read gives 1 although the scripted
// reply says "LOAD".
TEST_F(PowerSession, DeviceFunctionOfAQ63UnitAsksEveryTime) {
  Open();
  const struct {
    const char* reply;  // to "SYST:FUNC?"
    int32_t readStatus;
    int function;
  } rows[] = {{"SOUR", 0, 1}, {"sour", 0, 1}, {"  SOURCE\r", 0, 1}, {"LOAD", 0, 2}, {"", 0, 2}, {"LOAD", -9, 1}};
  // The first call learns the model from the identity.
  Mark();
  EXPECT_EQ(DeviceFunction(), 1);
  // Two exchanges on the first call, identity and then function, each with its own selection. The
  // calls in the loop below need just the second, as the model is known by then.
  EXPECT_EQ(Traffic(), (Strings{"W CHAN 1", "R(6,256) *IDN?\n", "W CHAN 1", "R(11,256) SYST:FUNC?\n"}));
  for (const auto& row : rows) {
    znsim::Hub::Get().ScriptReply(kLan, "SYST:FUNC?", row.reply);
    if (row.readStatus) Fail("znRead", row.readStatus);
    Mark();
    EXPECT_EQ(DeviceFunction(), row.function) << row.reply;
    EXPECT_EQ(Traffic(), (Strings{"W CHAN 1", "R(11,256) SYST:FUNC?\n"}));
    // The status is replaced on each call, so a good read stores 0.
    EXPECT_EQ(LastStatus(), row.readStatus);
  }
}

// An identity without a comma has no second field and yields no model. Nothing can be remembered,
// so the second pass of the loop must cause the same traffic as the first.
TEST_F(PowerSession, DeviceFunctionWithoutAModelAsksForTheIdentityAgain) {
  Open();
  Instrument().State()["idn"] = "LONELY";
  for (int i = 0; i < 2; ++i) {
    Mark();
    EXPECT_EQ(DeviceFunction(), 1);
    EXPECT_EQ(Traffic(), (Strings{"W CHAN 1", "R(6,256) *IDN?\n"}));
  }
  EXPECT_EQ(DeviceFunction(kLoad), 2);  // not ready: the load's answer
  SetAttribute(kPower, 543, reinterpret_cast<void*>(intptr_t{5}));
  EXPECT_EQ(Export<int (*)(CObject*)>("ZnGetDeviceFunction")(objects_.at(kPower)), 1);
}

// Value 2 sends the load command and the others tried here send the source command. Both commands
// are 14 characters long: 9 for "SYST:FUNC", a blank and a word of 4.
TEST_F(PowerSession, SetDeviceFunctionSendsItsLength) {
  Open();
  auto set = Export<int32_t (*)(CObject*, int)>("ZnSetDeviceFunction");
  const struct {
    int function;
    const char* command;
  } rows[] = {{2, "W(14) SYST:FUNC LOAD"}, {0, "W(14) SYST:FUNC SOUR"}, {1, "W(14) SYST:FUNC SOUR"},
              {3, "W(14) SYST:FUNC SOUR"}};
  for (const auto& row : rows) {
    Mark();
    EXPECT_EQ(set(Object(), row.function), 0);
    EXPECT_EQ(Traffic(), (Strings{"W CHAN 1", row.command}));
  }
  // The last row sent the source command, so that is what the instrument has kept.
  EXPECT_EQ(Instrument().State()["SYST:FUNC"], "SOUR");
}

// Digits are read up to the first other character, so "63-A" gives 63, and a reply without a
// leading number gives 0.
TEST_F(PowerSession, ProductTypeIsTheLeadingNumber) {
  Open();
  auto type = Export<int32_t (*)(CObject*, int*)>("ZnGetProductType");
  const struct {
    const char* reply;
    int32_t status;
    int value;
  } rows[] = {{"1800", 0, 1800}, {"63-A", 0, 63}, {"none", 0, 0}, {"1800", -3, -1}};
  for (const auto& row : rows) {
    Instrument().State()["dev_type"] = row.reply;
    if (row.status) Fail("znRead", row.status);
    Mark();
    // Starting from -1 separates a written 0 from a value left alone; the row with the failing
    // read expects the -1 to remain.
    int value = -1;
    EXPECT_EQ(type(Object(), &value), row.status);
    EXPECT_EQ(value, row.value) << row.reply;
    EXPECT_EQ(Traffic(), (Strings{"W CHAN 1", "R(15,256) SYST:DEV:TYPE?\n"}));
  }
  // A null target is accepted and the status is still 0.
  EXPECT_EQ(type(Object(), nullptr), 0);
}

// Attribute 610 is the one in this table that reaches the instrument. The rest, including the
// unknown 9999, answer 0 without traffic.
TEST_F(PowerSession, AttributesAnswerZeroExceptClearProtection) {
  Open();
  const struct {
    int id;
    intptr_t value;
    int result;
    Strings traffic;
  } rows[] = {
      {610, 0, 0, {"W CHAN 1", "W PROT:CLE"}}, {601, 200, 0, {}}, {543, 9, 0, {}}, {600, 1, 0, {}},
      {611, 5, 0, {}},                          {613, 0, 0, {}},   {614, 0, 0, {}}, {9999, 1, 0, {}},
  };
  for (const auto& row : rows) {
    Mark();
    EXPECT_EQ(SetAttribute(kPower, row.id, reinterpret_cast<void*>(row.value)), row.result) << row.id;
    EXPECT_EQ(Traffic(), row.traffic) << row.id;
  }
  EXPECT_EQ(LastStatus(), 9);  // 543 took effect
  // The fault is placed on the second write, the clear command, whose status then becomes the
  // attribute's result.
  Fail("znWrite", -4, 2);
  EXPECT_EQ(SetAttribute(kPower, 610, nullptr), -4);
  Mark();
  // The load has not been opened in this test; it answers 0 and sends nothing.
  EXPECT_EQ(SetAttribute(kLoad, 610, nullptr), 0);
  EXPECT_TRUE(Traffic().empty());
}

// A setting of 1 switches the output on, and 2 sends no output command. Other values, such as 0, 7
// and -1, switch it off, and so does a missing key or a missing file. Section and key are found
// whatever their case.
TEST_F(PowerSession, PresetsFollowTheSettingsFile) {
  const struct {
    const char* ini;  // null: no settings file
    Strings traffic;
  } rows[] = {
      {"[Initialization]\nPowOutpEna=1\n", {"W CHAN 1", "W SYST:REM\n", "W CHAN 1", "W OUTP 1"}},
      {"[Initialization]\nPowOutpEna=0\n", {"W CHAN 1", "W SYST:REM\n", "W CHAN 1", "W OUTP 0"}},
      {"[Initialization]\nPowOutpEna=2\n", {"W CHAN 1", "W SYST:REM\n"}},
      {"[initialization]\npowoutpena=7\n", {"W CHAN 1", "W SYST:REM\n", "W CHAN 1", "W OUTP 0"}},
      {"[Initialization]\nPowOutpEna=-1\n", {"W CHAN 1", "W SYST:REM\n", "W CHAN 1", "W OUTP 0"}},
      {"[Initialization]\nLoadInpEna=2\n", {"W CHAN 1", "W SYST:REM\n", "W CHAN 1", "W OUTP 0"}},
      {nullptr, {"W CHAN 1", "W SYST:REM\n", "W CHAN 1", "W OUTP 0"}},
  };
  Open();
  for (const auto& row : rows) {
    // Each row starts without the file of the row before, which the last row needs in order to
    // test the missing file.
    std::filesystem::remove(folder_->Path() / "config" / "zn4400_fixed.ini");
    if (row.ini) WriteSettings(row.ini);
    Mark();
    EXPECT_EQ(Export<int32_t (*)(CObject*)>("ZnPreConfig")(Object()), 0);
    Strings traffic;
    for (const std::string& word : Traffic()) traffic.push_back(word);
    EXPECT_EQ(traffic, row.traffic) << (row.ini ? row.ini : "no file");
  }
  // The load was not opened here, so its presets are refused with -201.
  EXPECT_EQ(Export<int32_t (*)(CObject*)>("ZnPreConfig")(Object(kLoad)), -201);
}

}  // namespace
}  // namespace km1800test
