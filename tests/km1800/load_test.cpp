// The electronic load: where it differs from the power source, as one table of the same
// calls on both; then the load's own rows (input, load function and modes, levels, lists,
// trace settings) and the channel identity.
#include <cstring>

#include "km1800/km1800_fixture.h"

namespace km1800test {
namespace {

// One row calls a matching pair of operations with the same argument texts and keeps one
// expectation for the power source and another for the load. The two operation names may be the
// same, as for the trace filter, where the kind of object alone decides the result.
struct Difference {
  const char* what;
  const char* powerOp;
  const char* loadOp;
  std::vector<const char*> in;
  // How many answer texts the operation writes; the loop below has room for two.
  int outs;
  Strings power;  // traffic
  Strings load;
  // Both statuses default to 0, so a row spells them out where one side refuses the call. They
  // stand last, power source first: "0, 500" means that the power source accepts the call and the
  // load does not.
  int powerStatus = 0;
  int loadStatus = 0;
};

// Both instruments are opened on the same address and on channel 3, so a selection made on the
// object's own behalf reads "W CHAN 3" in each table that uses this fixture.
class Load : public Km1800Test {
 protected:
  void SetUp() override {
    Km1800Test::SetUp();
    Open(kPower, kLan, L"", L"3");
    Open(kLoad, kLan, L"", L"3");
  }
};

// Each row is run twice, and the traffic is compared as a whole list. A missing or additional
// channel selection therefore fails the row just as a wrong command does.
TEST_F(Load, DiffersFromThePowerSourceWhereItsRowsSay) {
  // In this table a status of 500 goes with empty traffic: the call is turned down before even the
  // channel is selected. The reverse does not hold, since the list edit on the power source and
  // the trace filter on the load send nothing and still answer 0. The protection state row shows
  // the load writing its command without a selection first.
  const std::vector<Difference> rows = {
      {"remote mode", "KorPow_RemoteMode", "KorLoad_RemoteMode", {}, 0, {"W CHAN 3", "W SYST:REM\n"},
       {"W CHAN 3", "D KM1800PI_EnableRemoteMode"}},
      {"error text", "KorPow_SystemError", "KorLoad_SystemError", {}, 1, {"D KM1800PI_error_query = 0,No error"},
       {"D KM1800PI_error_query = 0,No error"}},
      {"power level", "KorPow_SetPower", "KorLoad_SetPower", {"MaxLimit", "50"}, 0, {"W CHAN 3", "W POW:LIM:POS 50"},
       {"W CHAN 3", "W POW 50"}},
      {"resistance", "KorPow_SetResistance", "KorLoad_SetResistance", {"SINK", "2"}, 0,
       {"W CHAN 3", "W SINK:RES 2"}, {"W CHAN 3", "W RES 2"}},
      {"function mode", "KorPow_SetFuncMode", "KorLoad_SetFuncMode", {"program"}, 0, {"W CHAN 3", "W FUNC:MODE TEST"},
       {"D KM1800PI_ConfigureLoadFuncMode channel=\"3\" mode=3 = TEST"}},
      {"trigger levels", "KorPow_SetTrigCurrent", "KorLoad_SetTrigCurrent", {"x", "1"}, 0, {"W CHAN 3", "W CURR:TRIG 1"},
       {}, 0, 500},
      {"voltage range read", "KorPow_GetVoltRange", "KorLoad_GetVoltRange", {"x"}, 1, {"W CHAN 3", "R(0,null) VOLT:RANG?"},
       {}, 0, 500},
      {"protection state", "KorPow_SetVoltProtState", "KorLoad_SetCurrProtState", {"ON"}, 0,
       {"W CHAN 3", "W VOLT:PROT:STAT ON"}, {"W CURR:PROT:STAT ON"}},
      {"current slew", "KorPow_SetCurrSlewPositive", "KorLoad_SetCurrSlewPositive", {"2"}, 0,
       {"W CHAN 3", "W CURR:SLEW:POS 2"}, {"W CHAN 3", "W CURR:SLEW:POS 2\n"}},
      {"list edit", "KorPow_SetListEdit", "KorLoad_SetListEdit", {}, 0, {}, {}, 0, 500},
      {"list resistance", "KorPow_SetListRes", "KorLoad_SetListRes", {"2", "8"}, 0, {}, {"W CHAN 3", "W LIST:RES 2,8"},
       500, 0},
      {"trace filter", "KorDMM_SetTraceFilter", "KorDMM_SetTraceFilter", {"1"}, 0, {}, {}, 500, 0},
      {"temperature", "KorPow_MeasureTemperature", "KorLoad_MeasureTemperature", {"x"}, 1,
       {"D KM1800PI_Measure channel=\"3\" type=3 = 28"}, {}, 0, 500},
      {"switch channel", "ZnSwitchChannel", "ZnSwitchChannel", {"2"}, 0, {"W CHAN 2"}, {}, 0, 500},
  };
  for (const Difference& row : rows) {
    SCOPED_TRACE(row.what);
    for (int kind : {kPower, kLoad}) {
      const bool power = kind == kPower;
      const std::string op = power ? row.powerOp : row.loadOp;
      // Fresh buffers for each call, so that no answer is carried from the power source's run into
      // the load's.
      char answers[2][256] = {};
      // The expected traffic counts from this mark; without it the calls of earlier rows would be
      // compared too.
      Mark();
      int status = 0;
      // These exports do not take the plain list of texts that Call passes, so each is called
      // through a pointer of its own signature. List resistance differs even between the pair: the
      // power source takes two integers, while the load takes texts. The row's "2" and "8" thus
      // reach the load alone, and the power source gets 0 and 0.
      if (op == "KorPow_SetListEdit" || op == "KorLoad_SetListEdit")
        status = Export<int (*)(CObject*, intptr_t)>(op.c_str())(Object(kind), 0);
      else if (op == "KorPow_SetListRes")
        status = Export<int (*)(CObject*, intptr_t, intptr_t)>(op.c_str())(Object(kind), 0, 0);
      else if (op == "ZnSwitchChannel")
        status = Export<int32_t (*)(CObject*, const char*, intptr_t)>(op.c_str())(Object(kind), row.in[0], 0);
      else
        status = Call(kind, op, row.in, row.outs, answers);
      // The operation name is added to the message because the row's title is the same for both
      // kinds.
      EXPECT_EQ(status, power ? row.powerStatus : row.loadStatus) << op;
      EXPECT_EQ(Traffic(), power ? row.power : row.load) << op;
    }
  }
}

// The load answers device function 2 both before it is opened and when the identity names a model.
// The presets then show how the settings value picks the input command: 1 switches the input on, 2
// sends no input command, and another value such as 5 switches it off.
TEST_F(Load, DeviceFunctionAndPresets) {
  // These objects have not been opened, so the answers 2 and 1 come without a session to ask.
  const WrapperObjectMap fresh = lib_->Objects(L"KM1800", L"KM1800PI");
  EXPECT_EQ(Export<int (*)(CObject*)>("ZnGetDeviceFunction")(fresh.at(kLoad)), 2);
  EXPECT_EQ(Export<int (*)(CObject*)>("ZnGetDeviceFunction")(fresh.at(kPower)), 1);
  Instrument().State()["idn"] = "ZN,KM1800-Q59,SN1,1";
  EXPECT_EQ(Export<int (*)(CObject*)>("ZnGetDeviceFunction")(Object(kLoad)), 2);

  // Remote mode is entered in each row, whatever the setting. The second row also sets the power
  // source's key to 1, which must leave no trace in the load's traffic.
  const struct {
    const char* ini;
    Strings traffic;
  } rows[] = {
      {"[Initialization]\nLoadInpEna=1\n", {"W CHAN 3", "D KM1800PI_EnableRemoteMode", "W CHAN 3", "W INP 1"}},
      {"[Initialization]\nLoadInpEna=2\nPowOutpEna=1\n", {"W CHAN 3", "D KM1800PI_EnableRemoteMode"}},
      {"[Initialization]\nLoadInpEna=5\n", {"W CHAN 3", "D KM1800PI_EnableRemoteMode", "W CHAN 3", "W INP 0"}},
  };
  // The settings are written before the mark and read by the preset call, so one open load can
  // serve all rows.
  for (const auto& row : rows) {
    WriteSettings(row.ini);
    Mark();
    EXPECT_EQ(Export<int32_t (*)(CObject*)>("ZnPreConfig")(Object(kLoad)), 0);
    EXPECT_EQ(Traffic(), row.traffic) << row.ini;
  }
}

// Built on the plain fixture, because the library has to be loaded again with a driver that lacks
// one entry. The channel here is the default 1 and not the 3 of the other load tests.
TEST_F(Km1800Test, LoadRemoteModeWithoutTheDriverEntryKeepsTheSelection) {
  // The library is released before the driver is exchanged, and the objects are fetched again
  // afterwards: the old pointers belong to the library that is gone.
  lib_.reset();
  UseDriver(DriverVariant("no_EnableRemoteMode"));
  lib_ = std::make_unique<zntest::Library>(ZN_KM1800_LIB);
  objects_ = lib_->Objects(L"KM1800", L"KM1800PI");
  Open(kLoad);
  // The fault meets the channel selection, the one write of this call. Getting -31 back shows that
  // the selection's status becomes the result when the remote mode entry is absent.
  Fail("znWrite", -31);
  EXPECT_EQ(Call(kLoad, "KorLoad_RemoteMode", {}, 0, nullptr), -31);
  EXPECT_EQ(Traffic(), Strings{"W CHAN 1"});
  Mark();
  // The earlier fault must not linger: a function that goes through another driver entry works and
  // answers 0.
  EXPECT_EQ(Call(kLoad, "KorLoad_SetFunction", {"CC"}, 0, nullptr), 0);
}

// First the way out, from the caller's text to the word the driver receives, then the way back,
// from the instrument's reply to the text the caller gets.
TEST_F(Load, FunctionsAndModesFromTheirTables) {
  // Combined functions come out in one fixed order whatever order the caller used: "cc+cv" gives
  // "CV+CC" and "CRCC" gives "CC+CR". Several texts may share a result, as "Fixed" and "SEQ" both
  // give "FIX".
  const struct {
    const char* op;
    const char* text;
    const char* sent;  // what reaches the driver
  } rows[] = {
      {"KorLoad_SetFunction", "cc+cv", "CV+CC"},    {"KorLoad_SetFunction", "CvCcCpCr", "CV+CC+CP+CR"},
      {"KorLoad_SetFunction", "voltate", "VOLT"},   {"KorLoad_SetFunction", "Current", "CURR"},
      {"KorLoad_SetFunction", "cp", "POW"},         {"KorLoad_SetFunction", "resistance", "RES"},
      {"KorLoad_SetFunction", "CRCC", "CC+CR"},     {"KorLoad_SetFunction", "cr+cv", "CV+CR"},
      {"KorLoad_SetFunction", "LED", "LED"},        {"KorLoad_SetFunction", "VOLTAGE", "VOLTAGE"},
      {"KorLoad_SetFuncMode", "program", "TEST"},   {"KorLoad_SetFuncMode", "Fixed", "FIX"},
      {"KorLoad_SetFuncMode", "SEQ", "FIX"},        {"KorLoad_SetFuncMode", "battery", "BAT"},
      {"KorLoad_SetFuncMode", "LIST", "LIST"},
  };
  for (const auto& row : rows) {
    Mark();
    EXPECT_EQ(Call(kLoad, row.op, {row.text}, 0, nullptr), 0) << row.text;
    // Both driver entries are asked for because the table mixes function rows and mode rows;
    // exactly one call may result from either.
    const auto calls = Calls({"KM1800PI_ConfigureLoadFunction", "KM1800PI_ConfigureLoadFuncMode"});
    // This one is an assertion because the next line reads the first element, which does not exist
    // if no call was made.
    ASSERT_EQ(calls.size(), 1u) << row.text;
    EXPECT_EQ(calls[0].data, row.sent) << row.text;
    EXPECT_EQ(Calls({"znWrite"}).size(), 0u) << "no selection before a driver call";
  }
  // Long names are shortened to the two-letter form, so "Power" is answered as "CP", while
  // combinations such as "CV+CC" pass as they are. The last row has a usable reply but a failing
  // read, and must give an empty answer.
  const struct {
    const char* reply;
    int32_t readStatus;
    const char* answer;
  } replies[] = {{"CURRENT", 0, "CC"}, {"volt", 0, "CV"}, {"Power", 0, "CP"}, {"CR", 0, "CR"},
                 {"CV+CC", 0, "CV+CC"}, {"LED", 0, "LED"}, {"CC", -40, ""}};
  for (const auto& row : replies) {
    znsim::Hub::Get().ScriptReply(kLan, "FUNC?", row.reply);
    if (row.readStatus) {
      Instrument().ClearOutput();
      Fail("znRead", row.readStatus);
    }
    Mark();
    char answers[1][256];
    // The filler tells a buffer that was emptied from one that was not written. In the failing row
    // the answer must be empty, so the operation has to clear the buffer even when the read gives
    // -40.
    std::strcpy(answers[0], "untouched");
    EXPECT_EQ(Call(kLoad, "KorLoad_GetFunction", {}, 1, answers), row.readStatus);
    EXPECT_STREQ(answers[0], row.answer);
    EXPECT_EQ(Traffic(), (Strings{"W CHAN 3", "R(0,50) FUNC?\n"}));
  }
}

// The rows run in order on one simulated instrument, which remembers what was written.
TEST_F(Load, OwnRowsSendTheirTraffic) {
  struct Row {
    const char* op;
    std::vector<const char*> in;
    int outs;
    Strings traffic;  // after "W CHAN 3" unless unselected
    // Null means that the answer is not compared.
    const char* answer = nullptr;
    int status = 0;
    // Set for calls that must not start with a selection of channel 3.
    bool unselected = false;
  };
  // Some reads depend on the write above them: the parallel role reads "SLAV" and the trace points
  // read "8" because the rows before set them. Keep such pairs together and in order. An unknown
  // list range name is refused with -201 after the channel has been selected, whereas the rows
  // with 500 send nothing.
  const std::vector<Row> rows = {
      {"KorLoad_Cls", {}, 0, {"W(5) *CLS\n"}},
      {"KorLoad_Rst", {}, 0, {"W(5) *RST\n"}},
      {"KorLoad_LocalMode", {}, 0, {"W SYST:LOC\n"}},
      {"KorLoad_SetChannelNum", {"4"}, 0, {}, nullptr, 0, true},
      {"KorLoad_SetParallelRole", {"SLAV"}, 0, {"W PAR:ROLE SLAV"}},
      {"KorLoad_GetParallelRole", {}, 1, {"R(0,50) PAR:ROLE?\n"}, "SLAV"},
      {"KorLoad_SetInputState", {"1"}, 0, {"W INP 1"}},
      {"KorLoad_GetInputState", {}, 1, {"D KM1800PI_GetAttributeViBoolean channel=\"3\" attr=1150013 = 1"}, "1", 0, true},
      {"KorLoad_SetInputDelay", {"2", "0.3"}, 0, {"W INP:DEL:RISE 0.3"}},
      {"KorLoad_SetInputDelay", {"no", "0.3"}, 0, {"W INP:DEL:FALL 0.3"}},
      {"KorLoad_SetInputShort", {"OFF"}, 0, {"W INP:SHOR OFF"}},
      {"KorLoad_GetInputReverse", {}, 1, {"R(0,100) INP:REV?"}, "0"},
      {"KorLoad_GetInputSdsState", {}, 1, {"R(0,50) INP:SDS?\n"}, "0"},
      {"KorLoad_SetInputSdsEnabledState", {"1"}, 0, {"W INP:SDS:ENAB 1"}},
      {"KorLoad_GetInputSdsEnabledState", {}, 1, {"R(0,100) INP:SDS:ENAB?"}, "1"},
      {"KorLoad_SetInputSdsSurgeSuppress", {"x"}, 0, {"W INP:SDS:SURG:SUPP"}},
      {"KorLoad_GetInputSdsSurgeSuppress", {}, 1, {"R(18,100) INP:SDS:SURG:SUPP?"}, "1"},
      {"KorLoad_ClearProtection", {}, 0, {"W PROT:CLE"}},
      {"KorLoad_SetRemoteSense", {"1"}, 0, {"W SENS:REM 1"}},
      {"KorLoad_SetTrigger", {}, 0, {"W *TRG"}},
      {"KorLoad_SetTrigSource", {"Batt", "man"}, 0, {"W TRIG:BATT:SOUR MAN"}},
      {"KorLoad_SetVoltage", {"LoLimit", "5"}, 0, {"W VOLT:LIM:LOW 5"}},
      {"KorLoad_SetVoltage", {"", "6"}, 0, {"W VOLT 6"}},
      {"KorLoad_SetVoltRange", {"60"}, 0, {"W VOLT:RANG 60"}},
      {"KorLoad_SetVoltRangeAuto", {"ON"}, 0, {}, nullptr, 500, true},
      {"KorLoad_SetVoltOn", {"2"}, 0, {"W VOLT:ON 2"}},
      {"KorLoad_SetVoltLatch", {"ON"}, 0, {"W VOLT:LATC ON"}},
      {"KorLoad_SetVoltSlewPositive", {"1"}, 0, {"W VOLT:SLEW:POS 1"}},
      {"KorLoad_SetVoltSlewNegative", {"1"}, 0, {"W VOLT:SLEW:NEG 1"}},
      {"KorLoad_SetCurrent", {"MAX", "7"}, 0, {"W CURR:LIM 7"}},
      {"KorLoad_SetCurrRange", {"10"}, 0, {"W CURR:RANG 10"}},
      {"KorLoad_SetCurrProtect", {"9"}, 0, {"W CURR:PROT 9"}},
      {"KorLoad_SetCurrSlewState", {"ON"}, 0, {}, nullptr, 500, true},
      {"KorLoad_SetCurrSlewNegative", {"3"}, 0, {"W CURR:SLEW:NEG 3\n"}},
      {"KorLoad_SetCurrSlew", {"4"}, 0, {"W CURR:SLEW 4\n"}},
      {"KorLoad_SetPowRange", {"300"}, 0, {"W POW:RANG 300"}},
      {"KorLoad_SetResRange", {"HIGH"}, 0, {"W RES:RANG HIGH"}},
      {"KorLoad_SetListState", {"1"}, 0, {"W LIST:STAT 1"}},
      {"KorLoad_GetListState", {}, 1, {"R(0,null) LIST:STAT?"}, "1"},
      {"KorLoad_SetListMode", {"CP"}, 0, {"W LIST:FUNC POW"}},
      {"KorLoad_SetListRepeat", {"2"}, 0, {"W LIST:REP 2"}},
      {"KorLoad_SetListRange", {"IHigh", "3"}, 0, {"W LIST:CURR:LIM:POS 3"}},
      {"KorLoad_SetListRange", {"x", "3"}, 0, {}, nullptr, -201},
      {"KorLoad_SetListStep", {"5"}, 0, {"W LIST:STEP:COUN 5"}},
      {"KorLoad_SetListVolt", {"1", "5"}, 0, {"W LIST:VOLT 1,5"}},
      {"KorLoad_SetListCurr", {"1", "5"}, 0, {"W LIST:CURR 1,5"}},
      {"KorLoad_SetListPow", {"1", "5"}, 0, {"W LIST:POW 1,5"}},
      {"KorLoad_SetListWidth", {"1", "5"}, 0, {"W LIST:WIDT 1,5"}},
      {"KorLoad_SetListSlope", {"1", "5"}, 0, {"W LIST:SLEW 1,5"}},
      {"KorLoad_SetListTermStatus", {"ON"}, 0, {"W LIST:TERM ON"}},
      {"KorLoad_SetListTermOutput", {"ON"}, 0, {"W LIST:TOUT ON"}},
      {"KorLoad_SetListSave", {"1"}, 0, {"W LIST:SAVE 1"}},
      {"KorLoad_SetListRecall", {"1"}, 0, {"W LIST:REC 1"}},
      {"KorDMM_ClearTrace", {}, 0, {"W TRAC:CLE"}},
      {"KorDMM_ClearTraceData", {}, 0, {"W TRAC:CLE"}},
      {"KorDMM_ClearTraceAuto", {"OFF"}, 0, {"W TRAC:CLE:AUTO OFF"}},
      {"KorDMM_SetTraceFeedSelected", {"CURR"}, 0, {"W TRAC:FEED:SEL CURR"}},
      {"KorDMM_SetTraceDelay", {"1"}, 0, {"W TRAC:DEL 1"}},
      {"KorDMM_SetTraceTimer", {"1"}, 0, {"W TRAC:TIM 1"}},
      {"KorDMM_SetTracePoints", {"8"}, 0, {"W TRAC:POIN 8"}},
      {"KorDMM_GetTracePoints", {"x"}, 1, {"R(0,256) TRAC:POIN?\n"}, "8"},
      {"KorDMM_GetTraceActualPoints", {}, 1, {"R(0,256) TRAC:POIN:ACT?\n"}, "0"},
      {"KorLoad_SelectSource", {"1"}, 0, {}, nullptr, 500, true},
      {"KorLoad_SetInputSync", {"1"}, 0, {}, nullptr, 500, true},
      {"KorLoad_SetTranState", {"1"}, 0, {}, nullptr, 500, true},
      {"KorDMM_ClearCapacity", {}, 0, {}, nullptr, -201, true},
      {"KorDMM_GetChargeCapacity", {}, 1, {}, nullptr, -201, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.op) + " " + (row.in.empty() ? "" : row.in[0]));
    char answers[2][256] = {};
    // Attribute 543 sets the stored status. With -77 planted there, an operation that returned the
    // old status instead of its own would fail the row.
    SetAttribute(kLoad, 543, reinterpret_cast<void*>(intptr_t{-77}));
    Mark();
    EXPECT_EQ(Call(kLoad, row.op, row.in, row.outs, answers), row.status);
    Strings expected = row.traffic;
    // The channel operation selects the channel it is given, so its one expected line is put in by
    // hand. The following rows expect channel 3 again, which shows that the object's own channel
    // stays as it was.
    const bool channelOnly = std::string(row.op) == "KorLoad_SetChannelNum";
    if (!row.unselected) expected.insert(expected.begin(), "W CHAN 3");
    if (channelOnly) expected = {"W CHAN 4"};
    EXPECT_EQ(Traffic(), expected);
    if (row.answer) {
      EXPECT_STREQ(answers[0], row.answer);
    }
  }
}

// The reply is split at commas and empty fields are skipped. The first field left is the number,
// the second is the name without its part up to the first colon, and further fields are ignored.
// For ",,7,,A:B:C,x" the fields are "7", "A:B:C" and "x", which gives "7" and "B:C".
TEST_F(Load, ChannelIdentitySplitsAtCommas) {
  const struct {
    const char* reply;
    const char* id;
    const char* name;
  } rows[] = {
      {"3,CH:Load3", "3", "Load3"}, {"3,Load3", "3", "Load3"}, {"3", "3", "untouched"}, {",,7,,A:B:C,x", "7", "B:C"},
      {"", "untouched", "untouched"}, {"5,", "5", "untouched"},
  };
  for (const auto& row : rows) {
    znsim::Hub::Get().SetFactoryText(Session(kLoad), "ChanId", row.reply);
    // A field missing from the reply leaves its buffer alone, so "5," fills the number and keeps
    // the filler in the name.
    char id[256] = "untouched", name[256] = "untouched";
    Mark();
    EXPECT_EQ(Export<int (*)(CObject*, char*, char*)>("KorLoad_GetChanId")(Object(kLoad), id, name), 0) << row.reply;
    EXPECT_STREQ(id, row.id) << row.reply;
    EXPECT_STREQ(name, row.name) << row.reply;
    EXPECT_EQ(Traffic(), Strings{"S GetChanId"});
  }
  // Either buffer may be null. This call comes before the fault is set, so its 0 is an undisturbed
  // result.
  EXPECT_EQ(Export<int (*)(CObject*, char*, char*)>("KorLoad_GetChanId")(Object(kLoad), nullptr, nullptr), 0);
  Fail("GetChanId", -50);
  char id[256] = "untouched";
  // A failing driver call passes its status on and leaves the number buffer as it was.
  EXPECT_EQ(Export<int (*)(CObject*, char*, char*)>("KorLoad_GetChanId")(Object(kLoad), id, nullptr), -50);
  EXPECT_STREQ(id, "untouched");
}

}  // namespace
}  // namespace km1800test
