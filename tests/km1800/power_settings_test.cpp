// The power source's settings, lists, triggers and trace settings: one row per call,
// with the arguments in and the traffic, the answer and the status out. Every SCPI row
// starts with the selection of the object's channel (2 here) unless it says otherwise.
#include <cstring>

#include "km1800/km1800_fixture.h"

namespace km1800test {
namespace {

// Drives the power source's exported operations against a simulated instrument and checks what a
// call sends, returns and leaves behind. A Row holds one call with its expected effects. Rows()
// builds the table, which one test runs over an open session and another against an object without
// one. Over the open session the rows share the instrument's state, so a getter answers what an
// earlier setter stored. The other tests cover long replies, the error text, drivers lacking a
// function and operations answered with 500. Seeding attribute 543 and reading LastStatus()
// afterwards shows whether a call changed the object's status.
struct Row {
  const char* op;
  std::vector<const char*> in;
  // How many answer buffers Call passes on; setters use 0 and the getters in the table use 1.
  int outs;
  Strings traffic;             // after the selection, unless unselected
  // Null means the buffer is not compared, while "" demands that the call overwrites the buffer
  // with an empty text.
  const char* answer = nullptr;  // the first caller buffer after the call
  int status = 0;
  // Set for rows where no "W CHAN 2" goes out first, either because the driver call carries the
  // channel itself or because the operation works without it.
  bool unselected = false;
};

// Kept at namespace scope because a Row stores bare pointers: the c_str() taken in Rows() must
// stay valid for as long as a table is in use.
const std::string kLong(150, '7');

// Keep a setter ahead of the getter that reads its value: SetVoltage "MAX" writes VOLT:LIM 14, and
// GetVoltage "Lim" later answers "14" from it. Setters and getters do not share one set of names.
// SetVoltage passes an unknown name through, so "LimHigh" becomes VOLT:LimHigh, while GetVoltage
// reads VOLT:LIM? for the same name. GetVoltage "MAX" sends no query after the selection and
// answers an empty text with status 0.
std::vector<Row> Rows() {
  return {
      {"KorPow_Cls", {}, 0, {"W(5) *CLS\n"}},
      {"KorPow_Rst", {}, 0, {"W(5) *RST\n"}},
      {"KorPow_RemoteMode", {}, 0, {"W SYST:REM\n"}},
      {"KorPow_LocalMode", {}, 0, {"W SYST:LOC\n"}},
      {"KorPow_SystemError", {}, 1, {"D KM1800PI_error_query = 0,No error"}, "0,No error", 0, true},
      {"KorPow_GetFactSn", {}, 1, {"S GetFacSN"}, "SN-1800", 0, true},
      {"KorPow_GetFactMac", {}, 1, {"S GetFacMac"}, "00:18:00", 0, true},
      {"KorPow_GetChanFactSn", {}, 1, {"S GetChanFacSN"}, "CH-SN-2", 0, true},
      {"KorPow_SetParallelRole", {"MAST"}, 0, {"W PAR:ROLE MAST"}},
      {"KorPow_GetParallelRole", {}, 1, {"R(0,50) PAR:ROLE?\n"}, "MAST"},
      {"KorPow_SetOutputState", {"ON"}, 0, {"W OUTP ON"}},
      {"KorPow_GetOutputState", {}, 1, {"D KM1800PI_GetAttributeViBoolean channel=\"2\" attr=1150012 = 1"}, "1", 0, true},
      {"KorPow_SetOutputDelay", {"1", "0.5"}, 0, {"W OUTP:DEL:RISE 0.5"}},
      {"KorPow_SetOutputDelay", {"0", "2"}, 0, {"W OUTP:DEL:FALL 2"}},
      {"KorPow_SetOutputDelay", {"up", "2"}, 0, {"W OUTP:DEL:FALL 2"}},
      {"KorPow_SetOutputProtectionWatchdog", {"1", "5"}, 0, {"W OUTP:PROT:WDOG 1", "W OUTP:PROT:WDOG:DEL 5"}},
      {"KorPow_GetOutputReverse", {}, 1, {"R(0,50) OUTPut:Reverse?\n"}, "0"},
      {"KorPow_GetOutputSdsState", {}, 1, {"R(0,50) OUTP:SDS?\n"}, "0"},
      {"KorPow_SetOutputSdsEnabledState", {"1"}, 0, {"W OUTP:SDS:ENAB 1"}},
      {"KorPow_GetOutputSdsEnabledState", {}, 1, {"R(15,100) OUTP:SDS:ENAB?\n"}, "1"},
      {"KorPow_SetOutputSdsSurgeSuppress", {"ignored"}, 0, {"W OUTP:SDS:SURG:SUPP"}},
      {"KorPow_GetOutputSdsSurgeSuppress", {}, 1, {"R(19,100) OUTP:SDS:SURG:SUPP?"}, "1"},
      {"KorPow_SetPriorityObject", {"cc"}, 0, {"W PRI:TYPE CC"}, nullptr, 0, true},
      {"KorPow_SetPriorityObject", {"1"}, 0, {"W PRI:TYPE CV"}, nullptr, 0, true},
      {"KorPow_SetPriorityObject", {"Volt"}, 0, {"W PRI:TYPE CV"}, nullptr, 0, true},
      {"KorPow_SetPriorityObject", {"POW"}, 0, {"W PRI:TYPE "}, nullptr, 0, true},
      {"KorPow_SetPriorityLevel", {"curr", "x"}, 0,
       {"D KM1800PI_ConfigureSourceFunctionPriority channel=\"2\" = CC"}, nullptr, 0, true},
      {"KorPow_SetPriorityLevel", {"other", "x"}, 0, {"D KM1800PI_ConfigureSourceFunctionPriority channel=\"2\""},
       nullptr, 0, true},
      {"KorPow_SetRemoteSense", {"1"}, 0, {"W SENS:REM 1"}},
      {"KorPow_SetFuncMode", {"program"}, 0, {"W FUNC:MODE TEST"}},
      {"KorPow_SetFuncMode", {"Fixed"}, 0, {"W FUNC:MODE FIX"}},
      {"KorPow_SetFuncMode", {"batt"}, 0, {"W FUNC:MODE BAT"}},
      {"KorPow_SetFuncMode", {"list"}, 0, {"W FUNC:MODE LIST"}},
      {"KorPow_SetFuncMode", {"SEQ"}, 0, {"W FUNC:MODE "}},
      {"KorPow_SetTrigger", {}, 0, {"W *TRG"}},
      {"KorPow_SetTrigSource", {"battery", "manual"}, 0, {"W TRIG:BATT:SOUR MAN"}},
      {"KorPow_SetTrigSource", {"LIST", "bus"}, 0, {"W TRIG:LIST:SOUR BUS"}},
      {"KorPow_SetTrigSource", {"TRAN", "EXT"}, 0, {"W TRIG:SOUR EXT"}},
      {"KorPow_SetTrigSource", {"", "Manu"}, 0, {"W TRIG:SOUR MAN"}},
      {"KorPow_SetTrigCurrent", {"x", "2.5"}, 0, {"W CURR:TRIG 2.5"}},
      {"KorPow_SetTrigVoltage", {"x", "12"}, 0, {"W VOLT:TRIG 12"}},
      {"KorPow_SetTrigPower", {"x", "100"}, 0, {"W POW:TRIG 100"}},
      {"KorPow_SetTrigResistance", {"x", "8"}, 0, {"W RES:TRIG 8"}},
      // Limit names of the voltage and current, from their own table.
      {"KorPow_SetVoltage", {" LowLimit", "3"}, 0, {"W VOLT: LowLimit 3"}},  // names are not trimmed
      {"KorPow_SetVoltage", {"", "12"}, 0, {"W VOLT 12"}},
      {"KorPow_SetVoltage", {"lowLIMIT", "1.5"}, 0, {"W VOLT:LIM:LOW 1.5"}},
      {"KorPow_SetVoltage", {"HiLim", "13"}, 0, {"W VOLT:LIM:HIGH 13"}},
      {"KorPow_SetVoltage", {"limit", "13"}, 0, {"W VOLT:LIM 13"}},
      {"KorPow_SetVoltage", {"MAX", "14"}, 0, {"W VOLT:LIM 14"}},
      {"KorPow_SetVoltage", {"OffVolt", "1"}, 0, {"W OFF:VOLT 1"}},
      {"KorPow_SetVoltage", {"voff", "1"}, 0, {"W OFF:VOLT 1"}},
      {"KorPow_SetVoltage", {"LimHigh", "2"}, 0, {"W VOLT:LimHigh 2"}},
      {"KorPow_SetVoltage", {"OffV", "1"}, 0, {"W VOLT:OffV 1"}},
      {"KorPow_SetVoltage", {"PROT", "3"}, 0, {"W VOLT:PROT 3"}},
      {"KorPow_GetVoltage", {""}, 1, {"R(0,null) VOLT?"}, "12"},
      {"KorPow_GetVoltage", {"MinLimit"}, 1, {"R(0,null) VOLT:LIM:LOW?"}, "1.5"},
      {"KorPow_GetVoltage", {"maxlimit"}, 1, {"R(0,null) VOLT:LIM:HIGH?"}, "13"},
      {"KorPow_GetVoltage", {"Lim"}, 1, {"R(0,null) VOLT:LIM?"}, "14"},
      {"KorPow_GetVoltage", {"LimHigh"}, 1, {"R(0,null) VOLT:LIM?"}, "14"},
      {"KorPow_GetVoltage", {"off"}, 1, {"R(0,null) OFF:VOLT?"}, "1"},
      {"KorPow_GetVoltage", {"OffVolt"}, 1, {"R(0,null) OFF:VOLT?"}, "1"},
      {"KorPow_GetVoltage", {"MAX"}, 1, {}, ""},
      {"KorPow_GetVoltage", {"VOff"}, 1, {}, ""},
      {"KorPow_GetVoltage", {"PROT"}, 1, {}, ""},
      {"KorPow_SetCurrent", {"", "2"}, 0, {"W CURR 2"}},
      {"KorPow_SetCurrent", {"LowLim", "1"}, 0, {"W CURR:LIM:NEG 1"}},
      {"KorPow_SetCurrent", {"MaxLimit", "3"}, 0, {"W CURR:LIM:POS 3"}},
      {"KorPow_SetCurrent", {"MAX", "3"}, 0, {"W CURR:LIM 3"}},
      {"KorPow_SetCurrent", {"OffVolt", "1"}, 0, {"W CURR:OffVolt 1"}},
      {"KorPow_SetVoltRange", {"60"}, 0, {"W VOLT:RANG 60"}},
      {"KorPow_GetVoltRange", {"x"}, 1, {"R(0,null) VOLT:RANG?"}, "60"},
      {"KorPow_SetVoltProtect", {"15"}, 0, {"W VOLT:PROT 15"}},
      {"KorPow_SetVoltProtState", {"ON"}, 0, {"W VOLT:PROT:STAT ON"}},
      {"KorPow_SetVoltSlewPositive", {"1"}, 0, {"W VOLT:SLEW:POS 1"}},
      {"KorPow_SetVoltSlewNegative", {"2"}, 0, {"W VOLT:SLEW:NEG 2"}},
      {"KorPow_SetCurrRange", {"5"}, 0, {"W CURR:RANG 5"}},
      {"KorPow_GetCurrRange", {"x"}, 1, {"R(0,null) CURR:RANG?"}, "5"},
      {"KorPow_SetCurrSlewPositive", {"3"}, 0, {"W CURR:SLEW:POS 3"}},
      {"KorPow_SetCurrSlewNegative", {"4"}, 0, {"W CURR:SLEW:NEG 4"}},
      // The power's limit names are the KM2100 ones.
      {"KorPow_SetPower", {"MaxLimit", "50"}, 0, {"W POW:LIM:POS 50"}},
      {"KorPow_SetPower", {"LLim", "1"}, 0, {"W POW:LIM:NEG 1"}},
      {"KorPow_SetPower", {"Lim", "2"}, 0, {"W POW:LIM 2"}},
      {"KorPow_SetPower", {"MAX", "3"}, 0, {"W POW:MAX 3"}},
      {"KorPow_SetPower", {"", "50"}, 0, {"W POW 50"}},
      {"KorPow_SetPowRange", {"200"}, 0, {"W POW:RANG 200"}},
      {"KorPow_SetResistance", {"SINK", "2"}, 0, {"W SINK:RES 2"}},
      {"KorPow_SetResistance", {"state", "1"}, 0, {"W SINK:RES:STAT 1"}},
      {"KorPow_SetResistance", {"INT", "4"}, 0, {"W RES 4"}},
      // Lists.
      {"KorPow_SetListStart", {}, 0, {}, nullptr, 0, true},
      {"KorPow_SetListEdit", {}, 0, {}, nullptr, 0, true},
      {"KorPow_SetListEnd", {}, 0, {}, nullptr, 0, true},
      {"KorPow_SetListState", {"1"}, 0, {"W LIST:STAT 1"}},
      {"KorPow_GetListState", {}, 1, {"R(0,null) LIST:STAT?"}, "1"},
      {"KorPow_SetListMode", {"CV"}, 0, {"W LIST:FUNC VOLT"}},
      {"KorPow_SetListMode", {"cw"}, 0, {"W LIST:FUNC POW"}},
      {"KorPow_SetListMode", {"Cr"}, 0, {"W LIST:FUNC RES"}},
      {"KorPow_SetListMode", {"curr"}, 0, {"W LIST:FUNC CURR"}},
      {"KorPow_SetListMode", {"SEQ"}, 0, {"W LIST:FUNC SEQ"}},
      {"KorPow_SetListRepeat", {"3"}, 0, {"W LIST:REP 3"}},
      {"KorPow_SetListStep", {"4"}, 0, {"W LIST:STEP:COUN 4"}},
      {"KorPow_SetListRange", {"VoltMax", "20"}, 0, {"W LIST:VOLT:LIM:HIGH 20"}},
      {"KorPow_SetListRange", {"vlow", "1"}, 0, {"W LIST:VOLT:LIM:LOW 1"}},
      {"KorPow_SetListRange", {"ilow", "0.1"}, 0, {"W LIST:CURR:LIM:NEG 0.1"}},
      {"KorPow_SetListRange", {"CurrHigh", "9"}, 0, {"W LIST:CURR:LIM:POS 9"}},
      {"KorPow_SetListRange", {"Other", "1"}, 0, {}, nullptr, -201},
      {"KorPow_SetListVolt", {"3", "1.5"}, 0, {"W LIST:VOLT 3,1.5"}},
      {"KorPow_SetListVolt", {"x", "1"}, 0, {"W LIST:VOLT 0,1"}},
      {"KorPow_SetListCurr", {"2", "0.5"}, 0, {"W LIST:CURR 2,0.5"}},
      {"KorPow_SetListPow", {"2", "10"}, 0, {"W LIST:POW 2,10"}},
      {"KorPow_SetListWidth", {"2", "0.1"}, 0, {"W LIST:WIDT 2,0.1"}},
      {"KorPow_SetListSlope", {"2", "1"}, 0, {"W LIST:SLEW 2,1"}},
      {"KorPow_SetListTermStatus", {"LAST"}, 0, {"W LIST:TERM LAST"}},
      {"KorPow_SetListTermOutput", {"OFF"}, 0, {"W LIST:TOUT OFF"}},
      {"KorPow_SetListSave", {"1"}, 0, {"W LIST:SAVE 1"}},
      {"KorPow_SetListRecall", {"2"}, 0, {"W LIST:REC 2"}},
      {"KorPow_SetListPause", {"ON"}, 0, {"W LIST:PAUS ON"}},
      // Trace settings, reached with the kind of the power source.
      {"KorDMM_ClearTrace", {}, 0, {"W TRAC:CLE"}},
      {"KorDMM_ClearTraceData", {}, 0, {"W TRAC:CLE"}},
      {"KorDMM_ClearTraceAuto", {"ON"}, 0, {"W TRAC:CLE:AUTO ON"}},
      {"KorDMM_SetTraceFeedControl", {"NEXT"}, 0, {"W TRAC:FEED:CONT NEXT"}},
      {"KorDMM_SetTraceFeedSelected", {"BOTH"}, 0, {"W TRAC:FEED:SEL BOTH"}},
      {"KorDMM_SetTraceDelay", {"0.1"}, 0, {"W TRAC:DEL 0.1"}},
      {"KorDMM_SetTraceTimer", {"0.25"}, 0, {"W TRAC:TIM 0.25"}},
      {"KorDMM_SetTracePoints", {"30"}, 0, {"W TRAC:POIN 30"}},
      {"KorDMM_GetTracePoints", {"x"}, 1, {"R(0,256) TRAC:POIN?\n"}, "30"},
      {"KorDMM_GetTraceActualPoints", {}, 1, {"R(0,256) TRAC:POIN:ACT?\n"}, "0"},  // cleared above
      // A command longer than the 100-character buffer goes out whole.
      {"KorPow_SetListRecall", {kLong.c_str()}, 0, {"W LIST:REC " + kLong}},
  };
}

// Gives each test a power source that is already open on channel 2, with known factory texts.
class PowerSettings : public Km1800Test {
 protected:
  void SetUp() override {
    Km1800Test::SetUp();
    // The channel is given as "CH2", yet the rows expect "W CHAN 2" and channel="2", so the prefix
    // has to be gone by the time the channel is used.
    Open(kPower, kLan, L"", L"CH2");
    znsim::Hub& hub = znsim::Hub::Get();
    // The factory texts are stored per session, so they can only be set once Open has created one.
    // The three GetFact rows expect exactly these strings back.
    hub.SetFactoryText(Session(), "FacSN", "SN-1800");
    hub.SetFactoryText(Session(), "FacMac", "00:18:00");
    hub.SetFactoryText(Session(), "ChanFacSN", "CH-SN-2");
  }
};

// Runs the whole table over one session, in order, and checks traffic, return value, stored status
// and answer after each call.
TEST_F(PowerSettings, EveryRowSendsItsTraffic) {
  for (const Row& row : Rows()) {
    // Many rows share an operation, so the first argument is added to tell them apart in a failure
    // message; rows without arguments must not index the empty vector.
    SCOPED_TRACE(std::string(row.op) + " " + (row.in.empty() ? "" : row.in[0]));
    char answers[2][256] = {};
    // The marker separates a call that leaves the buffer alone from one that writes an empty text;
    // the rows expecting "" would otherwise pass without any write.
    std::strcpy(answers[0], "untouched");
    // No row expects -77, so finding it afterwards proves that the call did not write the status.
    // The value travels as a pointer, hence the widening to intptr_t before the cast.
    SetAttribute(kPower, 543, reinterpret_cast<void*>(intptr_t{-77}));
    // Has to follow the setup steps, so that Traffic() returns what this one call sent.
    Mark();
    const int status = Call(kPower, row.op, row.in, row.outs, answers);
    Strings expected = row.traffic;
    // A row with empty traffic that is not marked unselected still expects one command: for
    // GetVoltage "PROT" the list becomes just "W CHAN 2".
    if (!row.unselected) expected.insert(expected.begin(), "W CHAN 2");
    EXPECT_EQ(Traffic(), expected);
    EXPECT_EQ(status, row.status);
    // A refusal after the selection leaves the selection's status.
    const bool accepted = row.unselected && row.traffic.empty();
    // Only the list start, edit and end rows have neither selection nor traffic, and they leave
    // -77 in place. SetListRange "Other" returns -201 but leaves 0, because its channel selection
    // had already succeeded.
    EXPECT_EQ(LastStatus(), accepted ? -77 : 0);
    // EXPECT_STREQ would fail on a null expectation, so setters skip the comparison.
    if (row.answer) {
      EXPECT_STREQ(answers[0], row.answer);
    }
  }
}

// Without driver module or session every row refuses, sends nothing and keeps the last
// status; the list end alone answers 0.
TEST_F(PowerSettings, EveryRowRefusesWithoutASession) {
  for (const Row& row : Rows()) {
    SCOPED_TRACE(std::string(row.op) + " " + (row.in.empty() ? "" : row.in[0]));
    char answers[2][256] = {};
    std::strcpy(answers[0], "untouched");
    Mark();
    // Only kPower was opened in SetUp, so this load object has no session. The return value is not
    // compared; the second Mark() drops whatever was sent. The buffer is not reset afterwards, so
    // the "untouched" check below covers this call as well.
    const int status = Call(kLoad, row.op, row.in, row.outs, answers);  // wrong family or not ready
    (void)status;
    // A new set of objects for each row guarantees one that never loaded a driver or opened a
    // session; reusing one would let an earlier row influence a later one.
    const WrapperObjectMap fresh = lib_->Objects(L"KM1800", L"KM1800PI");
    // Call and LastStatus find their object by its key in objects_. The spare key 9 makes the
    // fresh object reachable without replacing the open one under kPower.
    objects_[9] = fresh.at(kPower);
    Mark();
    const int refused = Call(9, row.op, row.in, row.outs, answers);
    EXPECT_EQ(refused, std::string(row.op) == "KorPow_SetListEnd" ? 0 : -201);
    EXPECT_TRUE(Traffic().empty());
    // An object that was never used still holds its initial status, so this shows that the refusal
    // stored nothing, not even its own -201.
    EXPECT_EQ(LastStatus(9), zn::StatusInitial);
    EXPECT_STREQ(answers[0], "untouched");
  }
}

// Copies of replies never pass what the row gives them.
TEST_F(PowerSettings, ReplyCopiesAreBounded) {
  // At 300 characters the reply exceeds every limit in the table as well as the 255 of the
  // identity.
  const std::string longReply(300, 'R');
  const struct {
    const char* op;
    // Written without the channel selection and without the line end that some of the traffic
    // entries show.
    const char* query;  // as the instrument sees it
    // Characters copied, not counting the terminator: 19 means that 20 bytes of the caller's
    // buffer are written.
    size_t kept;
  } rows[] = {
      {"KorPow_GetParallelRole", "PAR:ROLE?", 19},      {"KorPow_GetOutputReverse", "OUTPut:Reverse?", 9},
      {"KorPow_GetOutputSdsState", "OUTP:SDS?", 9},     {"KorPow_GetOutputSdsEnabledState", "OUTP:SDS:ENAB?", 99},
      {"KorPow_GetListState", "LIST:STAT?", 99},        {"KorPow_GetOutputSdsSurgeSuppress", "OUTP:SDS:SURG:SUPP?", 99},
  };
  for (const auto& row : rows) {
    Instrument().ClearOutput();  // what a cut reply left behind
    znsim::Hub::Get().ScriptReply(kLan, row.query, longReply);
    char answers[2][256];
    // Without any zero byte in the buffer, the text ends in the right place only if the call
    // writes its own terminator; otherwise trailing x characters make the comparison fail.
    std::memset(answers, 'x', sizeof answers);
    EXPECT_EQ(Call(kPower, row.op, {}, 1, answers), 0) << row.op;
    EXPECT_EQ(std::string(answers[0]), longReply.substr(0, row.kept)) << row.op;
  }
  // The identity is copied whole, within 255 characters.
  Instrument().ClearOutput();
  znsim::Hub::Get().ScriptReply(kLan, "*IDN?", longReply);
  // Larger than the 256 bytes that 255 characters and a terminator need, so a longer copy would
  // show up in the comparison.
  char info[300];
  std::memset(info, 'x', sizeof info);
  // This export takes only the object and the buffer, so it is called through its own signature
  // and not through Call.
  EXPECT_EQ(Export<int32_t (*)(CObject*, char*)>("ZnGetInstrInfo")(Object(), info), 0);
  EXPECT_EQ(std::string(info), longReply.substr(0, 255));
}

// Checks both outcomes of the error query: a queued error is answered as code and message joined
// by a comma, and a failing query returns the driver's status.
TEST_F(PowerSettings, SystemErrorCarriesTheCodeAndTheMessage) {
  char answer[256] = {};
  SetAttribute(kPower, 543, nullptr);
  Call(kPower, "KorPow_SetChannelNum", {"9"}, 0, nullptr);  // no channel 9: an error queued
  // Call expects an array of 256-byte buffers. The cast presents the single buffer as the first of
  // them, which holds only while the output count is 1.
  EXPECT_EQ(Call(kPower, "KorPow_SystemError", {}, 1, reinterpret_cast<char(*)[256]>(answer)), 0);
  EXPECT_STREQ(answer, "-222,Data out of range");
  Fail("KM1800PI_error_query", -8);
  // The buffer still contains the previous error text, so the marker must be restored before
  // checking that the failing call writes nothing.
  std::strcpy(answer, "untouched");
  EXPECT_EQ(Call(kPower, "KorPow_SystemError", {}, 1, reinterpret_cast<char(*)[256]>(answer)), -8);
  EXPECT_STREQ(answer, "untouched");
}

// Rows that need a driver function the driver lacks refuse without calling anything.
TEST_F(Km1800Test, MissingDriverFunctionsRefuse) {
  const struct {
    const char* variant;
    const char* op;
    std::vector<const char*> in;
    int outs;
  } rows[] = {
      {"no_error_query", "KorPow_SystemError", {}, 1},
      {"no_GetAttributeViBoolean", "KorPow_GetOutputState", {}, 1},
      {"no_SetAttributeViInt32", "KorPow_SetPriorityObject", {"CC"}, 0},
      {"no_SetAttributeViInt32", "KorPow_SetPriorityLevel", {"CC", ""}, 0},
      {"no_ConfigureSourceFunctionPriority", "KorPow_SetPriorityLevel", {"CC", ""}, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.variant) + " " + row.op);
    // The order matters: the old library is released, the variant is selected, and only then is a
    // new library created. The objects must be fetched again as well, since the earlier ones came
    // from the released library.
    lib_.reset();
    UseDriver(DriverVariant(row.variant));
    lib_ = std::make_unique<zntest::Library>(ZN_KM1800_LIB);
    objects_ = lib_->Objects(L"KM1800", L"KM1800PI");
    // The channel and the driver module are set on the object before the session is opened.
    Export<void (*)(CObject*, const wchar_t*)>("SetChannel")(Object(), L"1");
    Export<int (*)(CObject*, const wchar_t*)>("LoadDriver")(Object(), L"KM1800PI");
    using InitFn = int32_t (*)(CObject*, const wchar_t*, unsigned short, unsigned short, const wchar_t*, const wchar_t*);
    // The session must open even though the variant lacks a function, so that the -201 below comes
    // from the operation itself. A failure here ends the test, including the rows still to come.
    ASSERT_EQ(Export<InitFn>("ZnInitWithOptions")(Object(), L"TCPIP0::10.1.1.18::INSTR", 0, 0, L"", L""), 0);
    SetAttribute(kPower, 543, reinterpret_cast<void*>(intptr_t{3}));
    Mark();
    char answers[2][256] = {};
    EXPECT_EQ(Call(kPower, row.op, row.in, row.outs, answers), -201);
    EXPECT_TRUE(Traffic().empty());
    // The seeded 3 survives, so a refusal for a missing function is returned to the caller but not
    // stored.
    EXPECT_EQ(LastStatus(), 3);
  }
}

// Operations the KM1800 power source does not offer keep the base answer.
TEST_F(PowerSettings, OperationsOutsideTheInstrumentAnswerNotSupported) {
  const struct {
    const char* op;
    std::vector<const char*> in;
    int outs;
  } rows[] = {
      {"KorPow_SetChannel", {"1"}, 0},          {"KorPow_SetOutputSync", {"1"}, 0},
      {"KorPow_SetOutputSeries", {"1"}, 0},     {"KorPow_SetOutputParallel", {"1"}, 0},
      {"KorPow_SelectSource", {"1"}, 0},        {"KorPow_SetMasterSlaveMode", {"MAST", "2"}, 0},
      {"KorPow_GetMasterSlaveMode", {}, 2},     {"KorPow_GetTriggerStatus", {}, 1},
      {"KorPow_SetVoltRiseTime", {"1"}, 0},     {"KorPow_SetPowSlewPositive", {"1"}, 0},
      {"KorPow_SetFrequency", {"50"}, 0},       {"KorPow_MeasureDvm", {"x"}, 1},
      {"KorPow_SetReversedProtectionEnabled", {"1"}, 0}, {"KorDMM_SetTraceFilter", {"1"}, 0},
  };
  // Seeded once for the whole loop and checked after it, so the rows together must leave the
  // status alone.
  SetAttribute(kPower, 543, reinterpret_cast<void*>(intptr_t{4}));
  for (const auto& row : rows) {
    // Two buffers are needed because KorPow_GetMasterSlaveMode has two outputs.
    char answers[2][256] = {};
    Mark();
    EXPECT_EQ(Call(kPower, row.op, row.in, row.outs, answers), 500) << row.op;
    EXPECT_TRUE(Traffic().empty()) << row.op;
  }
  EXPECT_EQ(LastStatus(), 4);
  EXPECT_EQ(Export<int (*)(CObject*, intptr_t, intptr_t)>("ZnGetAttribute")(Object(), 1, 2), 500);
  // The null buffer is acceptable here because the call answers 500 without producing a text.
  EXPECT_EQ(Export<int32_t (*)(CObject*, char*)>("ZnGetInstrFuncMode")(Object(), nullptr), 500);
  EXPECT_EQ(Call(kPower, "KorPow_GetProtTriggered", {}, 0, nullptr), -201);
  EXPECT_EQ(Call(kPower, "KorDMM_ClearCapacity", {}, 0, nullptr), -201);
}

}  // namespace
}  // namespace km1800test
