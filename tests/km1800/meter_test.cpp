// The meter: its channel selected through the first power-source peer (with the meter's
// channel number as decimal text), its commands written on its own session, and the
// rows of its settings, triggers, resets and trace settings.
#include <cstring>

#include "km1800/km1800_fixture.h"

namespace km1800test {
namespace {

// The meter is given two peers, and the channel numbers are chosen so that the traffic shows whose
// number was used: the power source and the load have channel 1, the meter has channel 2.
class Meter : public Km1800Test {
 protected:
  void SetUp() override {
    Km1800Test::SetUp();
    Open(kPower, kLan, L"", L"1");
    Open(kLoad, kLan, L"", L"1");
    // The channel name is given as "CH2" and appears in the selections as the plain number 2.
    Open(kMeter, kLan, L"", L"CH2");
    // The load first: it is passed over for the power source.
    SetAttribute(kMeter, 612, Object(kLoad));
    SetAttribute(kMeter, 612, Object(kPower));
  }
  // The traffic with the session it went out on: "P" power source, "M" meter.
  Strings OnSessions() const {
    // Reads and writes alone are kept; calls of driver functions are dropped. Traffic on a session
    // other than these two, such as the load's, is marked "?" and so fails the comparison instead
    // of passing unnoticed.
    Strings out;
    for (const auto& e : znsim::Hub::Get().JournalSince(mark_)) {
      if (e.function != "znWrite" && e.function != "znRead") continue;
      const char* who = e.session == Session(kPower) ? "P " : e.session == Session(kMeter) ? "M " : "? ";
      out.push_back(who + e.data);
    }
    return out;
  }
};

// Each operation should first send the selection on the power source's session and then its own
// command on the meter's. The order of both is part of the comparison.
TEST_F(Meter, RowsSelectThroughThePowerSourceAndWriteOnTheirOwnSession) {
  struct Row {
    const char* op;
    std::vector<const char*> in;
    int outs;
    Strings traffic;  // after "P CHAN 2"
    const char* answer = nullptr;
    int status = 0;
  };
  // The first argument can change the command's path or drop a value: "battery" gives
  // "TRIG:BATT:SOUR" but "DLOG" gives "TRIG:SOUR", and the "5" is sent for "dlog" but not for
  // "TRAC". An unknown measurement such as "Energy" selects the channel and sends nothing more.
  // The two trace point reads answer "5" because the write above them set it, so the order of
  // these rows matters.
  const std::vector<Row> rows = {
      {"KorDMM_SetSenseRemote", {"1"}, 0, {"M SENS:REM 1"}},
      {"KorDMM_SetTriggerSource", {"battery", "manu"}, 0, {"M TRIG:BATT:SOUR MAN"}},
      {"KorDMM_SetTriggerSource", {"DLOG", "Bus"}, 0, {"M TRIG:SOUR BUS"}},
      {"KorDMM_SendTrigger", {"x"}, 0, {"M *TRG"}},
      {"KorDMM_Abort", {"DLOG"}, 0, {"M ABOR:DLOG"}},
      {"KorDMM_Initiate", {"dlog", "5"}, 0, {"M INIT:dlog 5"}},
      {"KorDMM_Initiate", {"TRAC", "5"}, 0, {"M INIT:TRAC"}},
      {"KorDMM_InitiateContinuously", {"TRAC", "ON"}, 0, {"M INIT:TRAC ON"}},
      {"KorDMM_SetSamplePoints", {"100"}, 0, {"M SENS:ACQ:POIN 100"}},
      {"KorDMM_SetSamplePointsOffset", {"10"}, 0, {"M SENS:ACQ:OFFS:POIN 10"}},
      {"KorDMM_SetSampleInterval", {"0.1"}, 0, {"M SENS:ACQ:TINT 0.1"}},
      {"KorDMM_ResetMeasurement", {"ahour"}, 0, {"M SENS:AHO:RES"}},
      {"KorDMM_ResetMeasurement", {"WH"}, 0, {"M SENS:WHO:RES"}},
      {"KorDMM_ResetMeasurement", {"Energy"}, 0, {}},
      {"KorDMM_ClearTraceAuto", {"ON"}, 0, {"M TRAC:CLE:AUTO ON"}},
      {"KorDMM_SetTraceFeedControl", {"NEV"}, 0, {"M TRAC:FEED:CONT NEV"}},
      {"KorDMM_SetTraceDelay", {"0.5"}, 0, {"M TRAC:DEL 0.5"}},
      {"KorDMM_SetTracePoints", {"5"}, 0, {"M TRAC:POIN 5"}},
      {"KorDMM_GetTracePoints", {"x"}, 1, {"M TRAC:POIN?\n"}, "5"},
      {"KorDMM_GetTraceActualPoints", {}, 1, {"M TRAC:POIN:ACT?\n"}, "5"},
      {"KorDMM_SetTraceFeedSelected", {"BOTH"}, 0, {"M TRAC:FEED:SEL BOTH", "P CHAN 2", "M TRAC:FEED:SEL?"}},
      {"KorDMM_ClearTrace", {}, 0, {"M TRAC:CLE"}},
      {"KorDMM_ClearTraceData", {}, 0, {"M TRAC:CLE"}},
      {"KorDMM_SetTriggerMode", {"a", "b"}, 0, {}, nullptr, -77},
      {"KorDMM_GetTriggerState", {"a"}, 1, {}, "untouched", -77},
      {"KorDMM_ClearCapacity", {}, 0, {}, nullptr, -201},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.op) + " " + (row.in.empty() ? "" : row.in[0]));
    // The trigger mode and trigger state operations send nothing and return the stored status,
    // which is why their rows expect this -77.
    SetAttribute(kMeter, 543, reinterpret_cast<void*>(intptr_t{-77}));
    char answers[2][256] = {};
    std::strcpy(answers[0], "untouched");
    Mark();
    EXPECT_EQ(Call(kMeter, row.op, row.in, row.outs, answers), row.status);
    Strings expected = row.traffic;
    // Three rows expect no selection: the two that hand back the stored status, and the capacity
    // row, which is refused with -201.
    const bool selects = row.status != -77 && std::string(row.op) != "KorDMM_ClearCapacity";
    if (selects) expected.insert(expected.begin(), "P CHAN 2");
    EXPECT_EQ(OnSessions(), expected);
    if (row.answer) {
      EXPECT_STREQ(answers[0], row.answer);
    }
  }
}

// First the three ways to select with a power source present, then the same meter operations with
// the load as the only peer.
TEST_F(Meter, ChannelNeedsAPowerSourcePeer) {
  using Text = int (*)(int, CObject*, const char*);
  Mark();
  EXPECT_EQ(Export<Text>("KorDMM_SetChannelNum")(kMeter, Object(kMeter), "3"), 0);
  // A text without a number falls back to the channel of the peer that does the selecting, here 1,
  // and not to the meter's own 2.
  EXPECT_EQ(Export<Text>("KorDMM_SetChannelNum")(kMeter, Object(kMeter), "abc"), 0);  // the peer's own
  EXPECT_EQ(Export<int32_t (*)(CObject*, const char*, intptr_t)>("ZnSwitchChannel")(Object(kMeter), "4", 0), 0);
  EXPECT_EQ(OnSessions(), (Strings{"P CHAN 3", "P CHAN 1", "P CHAN 4"}));

  // With only the load as a peer every selection fails, and the command is still sent.
  const WrapperObjectMap other = lib_->Objects(L"KM1800", L"KM1800PI");
  // A meter from a second set of objects takes the slot, because the first one already holds the
  // power source as a peer. The helpers then address the new one.
  objects_[kMeter] = other.at(kMeter);
  Open(kMeter, kLan, L"", L"2");
  SetAttribute(kMeter, 612, Object(kLoad));
  EXPECT_EQ(Export<Text>("KorDMM_SetChannelNum")(kMeter, Object(kMeter), "3"), -201);
  EXPECT_EQ(LastStatus(kMeter), -201);
  // The fault must land on the command itself: no selection is written here, so the command is the
  // first write, and its -9 is the result rather than the -201 of the selection.
  Fail("znWrite", -9);
  EXPECT_EQ(Export<Text>("KorDMM_SetTracePoints")(kMeter, Object(kMeter), "3"), -9);
  EXPECT_EQ(OnSessions(), Strings{"M TRAC:POIN 3"});
  objects_[kMeter] = other.at(kMeter);
  EXPECT_EQ(Export<int32_t (*)(CObject*, const char*, intptr_t)>("ZnSwitchChannel")(Object(kMeter), "4", 0), -201);
}

// The text is taken as seconds, turned into milliseconds, rounded and held between 10 and the
// largest 32-bit integer. So "0.0106" is 10.6 and becomes 11, "0.001" is 1 and is raised to 10,
// and a text without a number counts as 0 and also gives 10.
TEST_F(Meter, TraceTimerKeepsThePeriodInMilliseconds) {
  const struct {
    const char* text;
    int period;
  } rows[] = {{"0.25", 250}, {"1", 1000}, {"0.001", 10}, {"abc", 10}, {"-3", 10}, {"0.0104", 10}, {"0.0106", 11},
              {"1e12", 2147483647}};
  using Text = int (*)(int, CObject*, const char*);
  for (const auto& row : rows) {
    Mark();
    EXPECT_EQ(Export<Text>("KorDMM_SetTraceTimer")(kMeter, Object(kMeter), row.text), 0);
    // The instrument receives the caller's text unchanged, even where the kept period was limited.
    EXPECT_EQ(OnSessions(), (Strings{"P CHAN 2", std::string("M TRAC:TIM ") + row.text}));
    // The debug line is where the test can see the kept period, since it does not appear in the
    // traffic.
    EXPECT_EQ(DebugLines(), Strings{"  [KM1500] Trace Time = " + std::to_string(row.period) + ".\n"}) << row.text;
  }
}

TEST_F(Meter, SessionRows) {
  Mark();
  char info[256] = {};
  EXPECT_EQ(Export<int32_t (*)(CObject*, char*)>("ZnGetInstrInfo")(Object(kMeter), info), 0);
  EXPECT_STREQ(info, "ZN,KM1800-Q63,SN000001,1.00");
  EXPECT_EQ(Traffic(), Strings{"R(6,256) *IDN?\n"});  // no selection
  EXPECT_EQ(Export<int32_t (*)(CObject*)>("ZnPreConfig")(lib_->Objects().at(kMeter)), 0);
  // The meter answers 255, where the power source and the load answer 1 and 2.
  EXPECT_EQ(Export<int (*)(CObject*)>("ZnGetDeviceFunction")(Object(kMeter)), 255);
  const struct {
    int id;
    intptr_t value;
  } attributes[] = {{543, 5}, {612, 0}, {600, 1}, {613, 0}, {614, 0}, {610, 0}, {9999, 0}};
  for (const auto& row : attributes) EXPECT_EQ(SetAttribute(kMeter, row.id, reinterpret_cast<void*>(row.value)), 0);
  // The first entry of the table stored this 5, and the entries after it must not have changed it.
  EXPECT_EQ(LastStatus(kMeter), 5);
  // Setting a device function, asking for the product type and this measuring call all answer 500
  // on a meter, even though it is open.
  EXPECT_EQ(Export<int32_t (*)(CObject*, int)>("ZnSetDeviceFunction")(Object(kMeter), 2), 500);
  EXPECT_EQ(Export<int32_t (*)(CObject*, int*)>("ZnGetProductType")(Object(kMeter), nullptr), 500);
  char answer[64] = {};
  EXPECT_EQ(Export<int (*)(int, CObject*, const char*, char*)>("KorDMM_Measure")(kMeter, Object(kMeter), "Volt", answer),
            500);
}

}  // namespace
}  // namespace km1800test
