// The load's readings: the kind-2 KorDMM_Measure and KorDMM_Fetch names with their
// queries, the KorLoad_Measure operations, the KM2100's fetch debug line, no cache.
#include "km2100/load_fixture.h"

namespace kmtest {
namespace {

// Compared as a whole line, including the leading space.
constexpr const wchar_t* kFetchDebug = L" [KM2100] Load Fetch ...";

// Both kinds of reading go through Dmm with kind 2 and differ only in the export. The tests
// compare the query sent, the text returned and the stored status.
class LoadReadings : public LoadTest {
 protected:
  int Measure(const char* name, char* answer) { return Dmm("KorDMM_Measure", name, answer); }
  int Fetch(const char* name, char* answer) { return Dmm("KorDMM_Fetch", name, answer); }
  static size_t FetchDebugLines() {
    size_t n = 0;
    // The comparison yields 1 or 0, so the sum is the number of matching lines.
    for (const auto& line : znsim::Hub::Get().DebugLines()) n += line == kFetchDebug;
    return n;
  }
};

TEST_P(LoadReadings, MeasureAndFetchNames) {
  // Names match without regard to case, and several spellings share a query. A name without a
  // query of its own falls back to the bare "MEAS?" or "FETC?" instead of failing. The LOC and REM
  // voltages exist for fetching only, so "VLOC" measures with "MEAS?" but fetches with
  // "FETC:LOC:VOLT?". "PLow" is unknown to both, although KorLoad_MeasurePower accepts it.
  struct Case {
    const char* name;
    const char* measure;
    const char* fetch;
  } cases[] = {
      {"VOLT", "MEAS:VOLT?", "FETC:VOLT?"},         {"volt", "MEAS:VOLT?", "FETC:VOLT?"},
      {"VMin", "MEAS:VOLT:MIN?", "FETC:VOLT:MIN?"}, {"vmax", "MEAS:VOLT:MAX?", "FETC:VOLT:MAX?"},
      {"VLow", "MEAS:VOLT:LOW?", "FETC:VOLT:LOW?"}, {"VHIGH", "MEAS:VOLT:HIGH?", "FETC:VOLT:HIGH?"},
      {"CURR", "MEAS:CURR?", "FETC:CURR?"},         {"IMin", "MEAS:CURR:MIN?", "FETC:CURR:MIN?"},
      {"IMax", "MEAS:CURR:MAX?", "FETC:CURR:MAX?"}, {"ilow", "MEAS:CURR:LOW?", "FETC:CURR:LOW?"},
      {"IHigh", "MEAS:CURR:HIGH?", "FETC:CURR:HIGH?"}, {"POW", "MEAS:POW?", "FETC:POW?"},
      {"PMin", "MEAS:POW:MIN?", "FETC:POW:MIN?"},   {"PMax", "MEAS:POW:MAX?", "FETC:POW:MAX?"},
      {"PLow", "MEAS?", "FETC?"},                   {"Cap", "MEAS:CAP?", "FETC:CAP?"},
      {"Ener", "MEAS:ENER?", "FETC:ENER?"},         {"energy", "MEAS:ENER?", "FETC:ENER?"},
      {"AH", "MEAS:AHO?", "FETC:AHO?"},             {"AHO", "MEAS:AHO?", "FETC:AHO?"},
      {"ahour", "MEAS:AHO?", "FETC:AHO?"},          {"WH", "MEAS:WHO?", "FETC:WHO?"},
      {"WHO", "MEAS:WHO?", "FETC:WHO?"},            {"WHOur", "MEAS:WHO?", "FETC:WHO?"},
      {"VLOC", "MEAS?", "FETC:LOC:VOLT?"},          {"VoltLoc", "MEAS?", "FETC:LOC:VOLT?"},
      {"LOCV", "MEAS?", "FETC:LOC:VOLT?"},          {"LOCVOLT", "MEAS?", "FETC:LOC:VOLT?"},
      {"VREM", "MEAS?", "FETC:REM:VOLT?"},          {"VOLTREM", "MEAS?", "FETC:REM:VOLT?"},
      {"REMV", "MEAS?", "FETC:REM:VOLT?"},          {"remvolt", "MEAS?", "FETC:REM:VOLT?"},
      {"RV", "MEAS?", "FETC?"},                     {"Reverse", "MEAS?", "FETC?"},
      {"Other", "MEAS?", "FETC?"},                  {"", "MEAS?", "FETC?"},
  };
  OpenLoad();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char answer[100] = "untouched";
    Mark();
    EXPECT_EQ(Measure(c.name, answer), 0);
    EXPECT_EQ(Fetch(c.name, answer), 0);
    // One exchange for each call, in call order. A repeated or additional query would make the
    // list longer and fail here.
    EXPECT_EQ(Traffic(), (Strings{std::string("S ") + c.measure, std::string("S ") + c.fetch}));
    EXPECT_EQ(LoadStatus(), 0);
    EXPECT_TRUE(Calls({"viWrite", "znRand_d", "znRand_l"}).empty());  // no cached exchange, no draw
  }
}

TEST_P(LoadReadings, AnswersTheInstrumentsValuesWithoutCache) {
  OpenLoad();
  ASSERT_EQ(Call({"KorLoad_SetVoltage", {"", "12.5"}}), 0);
  char answer[100] = {};
  EXPECT_EQ(Fetch("VOLT", answer), 0);
  // The answer is a number formatted with six decimals, not the text that was set: "12.5" comes
  // back as "12.500000".
  EXPECT_STREQ(answer, "12.500000");
  // The voltage changes between two fetches of the same name. A value remembered from the first
  // would still read 12.500000 below.
  ASSERT_EQ(Call({"KorLoad_SetVoltage", {"", "13"}}), 0);
  Mark();
  EXPECT_EQ(Fetch("VOLT", answer), 0);  // at once, no validity window
  EXPECT_STREQ(answer, "13.000000");
  EXPECT_EQ(Measure("VOLT", answer), 0);
  EXPECT_STREQ(answer, "13.000000");
  EXPECT_EQ(Traffic(), (Strings{"S FETC:VOLT?", "S MEAS:VOLT?"}));
}

TEST_P(LoadReadings, MeasureOperations) {
  // Each operation knows only the names of its own quantity and uses its plain query for others:
  // "IMin" given to the voltage operation sends "MEAS:VOLT?", and "VMin" given to the current one
  // sends "MEAS:CURR?". The capability operation sends "MEAS:CAP?" even for "VOLT".
  struct Case {
    LoadCall call;
    const char* query;
  } cases[] = {
      {{"KorLoad_MeasureVoltage", {""}, 1}, "MEAS:VOLT?"},
      {{"KorLoad_MeasureVoltage", {"vmin"}, 1}, "MEAS:VOLT:MIN?"},
      {{"KorLoad_MeasureVoltage", {"VMax"}, 1}, "MEAS:VOLT:MAX?"},
      {{"KorLoad_MeasureVoltage", {"VLow"}, 1}, "MEAS:VOLT:LOW?"},
      {{"KorLoad_MeasureVoltage", {"VHigh"}, 1}, "MEAS:VOLT:HIGH?"},
      {{"KorLoad_MeasureVoltage", {"IMin"}, 1}, "MEAS:VOLT?"},
      {{"KorLoad_MeasureCurrent", {"IMin"}, 1}, "MEAS:CURR:MIN?"},
      {{"KorLoad_MeasureCurrent", {"ihigh"}, 1}, "MEAS:CURR:HIGH?"},
      {{"KorLoad_MeasureCurrent", {"VMin"}, 1}, "MEAS:CURR?"},
      {{"KorLoad_MeasurePower", {"PMin"}, 1}, "MEAS:POW:MIN?"},
      {{"KorLoad_MeasurePower", {"PLow"}, 1}, "MEAS:POW:LOW?"},
      {{"KorLoad_MeasurePower", {"phigh"}, 1}, "MEAS:POW:HIGH?"},
      {{"KorLoad_MeasurePower", {""}, 1}, "MEAS:POW?"},
      {{"KorLoad_MeasureCapability", {"VOLT"}, 1}, "MEAS:CAP?"},
  };
  OpenLoad();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.call.op) + " " + c.call.texts[0]);
    // The reply is tied to the exact query expected for this row, so the 2.250000 below also
    // confirms which query was answered.
    znsim::Hub::Get().ScriptReply(kLan, c.query, "2.25");
    char answers[2][256] = {};
    Mark();
    EXPECT_EQ(Call(c.call, answers), 0);
    EXPECT_EQ(Traffic(), Strings{std::string("S ") + c.query});
    EXPECT_STREQ(answers[0], "2.250000");
  }
}

TEST_P(LoadReadings, FailedReadingsAnswerZero) {
  OpenLoad();
  for (const char* op : {"KorDMM_Measure", "KorDMM_Fetch"}) {
    SCOPED_TRACE(op);
    char answer[100] = "untouched";
    // Planned anew in each pass, because one fault covers one query.
    FailNext("KMC_QuerySingle");
    EXPECT_EQ(Dmm(op, "VOLT", answer), kIoError);
    // A failed exchange overwrites the buffer with zero. This differs from a refusal with -201,
    // which leaves the caller's text as it was.
    EXPECT_STREQ(answer, "0.000000");
    EXPECT_EQ(LoadStatus(), kIoError);
  }
}

TEST_P(LoadReadings, FetchDebugLineAtEveryCallOfTheKm2100) {
  char answer[100] = {};
  EXPECT_EQ(Fetch("VOLT", answer), -201);  // refused before the line
  EXPECT_EQ(FetchDebugLines(), 0u);
  OpenLoad();
  Fetch("VOLT", answer);
  Fetch("Other", answer);
  FailNext("KMC_QuerySingle");
  Fetch("CURR", answer);
  Measure("VOLT", answer);
  // The three lines come from the fetches after opening: the good one, the one with an unknown
  // name and the one whose query fails. The refused fetch and the measurement add none.
  EXPECT_EQ(FetchDebugLines(), Is3300() ? 0u : 3u);
}

TEST_P(LoadReadings, SimulationStillTalksToTheInstrument) {
  // Written before the load is opened, so the setting is already in place when the session starts.
  Simulate();
  OpenLoad();
  char answers[2][256] = {};
  EXPECT_EQ(Dmm("KorDMM_Measure", "VOLT", answers[0]), 0);
  EXPECT_EQ(Call({"KorLoad_MeasurePower", {""}, 1}, answers), 0);
  EXPECT_EQ(Call({"KorLoad_GetInputState", {}, 1}, answers), 0);
  EXPECT_EQ(Call({"KorLoad_SetCurrent", {"", "1"}}), 0);
  EXPECT_EQ(Export<int32_t (*)(CObject*, char*)>("ZnGetInstrInfo")(Object(kLoad), answers[0]), 0);
  // Five calls and five entries, in the same order: with Simulate=1 readings, queries and settings
  // still all reach the instrument.
  EXPECT_EQ(Traffic(), (Strings{"S MEAS:VOLT?", "S MEAS:POW?", "B INP?", "W CURR 1", "Q *IDN?"}));
  // ZnGetInstrInfo was the last call to fill this buffer, so it now holds the identification and
  // not an earlier reading.
  EXPECT_NE(std::string(answers[0]).find(Is3300() ? "KM3300" : "KM2100"), std::string::npos);
  EXPECT_EQ(std::string(answers[0]).find("Simulating"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Models, LoadReadings, ::testing::ValuesIn(Libraries()), LibraryName);

}  // namespace
}  // namespace kmtest
