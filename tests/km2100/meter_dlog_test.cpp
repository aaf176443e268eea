// The data log: the text reader, the validity that lets the three quantities share one
// read, the ExpiredTime setting, failures and simulation.
#include <cstdlib>

#include "km2100/meter_fixture.h"

namespace kmtest {
namespace {

using Strings = std::vector<std::string>;

class MeterDataLog : public MeterTest {
 protected:
  void Reply(const std::string& text, const char* command = "FETCh:DLOG:DATA? 0,MAX") {
    znsim::Hub::Get().ScriptReply(kLan, command, text);
  }
};

TEST_P(MeterDataLog, RecordsFillTheThreeSeries) {
  struct Row {
    const char* reply;
    std::vector<double> volt, curr, pow;
  } rows[] = {
      // Three fields, one blank, two fields.
      {"1.5,2.5,3.75; ;4,5", {1.5, 4}, {2.5, 5}, {3.75}},
      {"12.5,3.2,40.0;12.6,3.1,39.1", {12.5, 12.6}, {3.2, 3.1}, {40.0, 39.1}},
      // Runs of separators count as one; blanks, CR and LF around records.
      {";;1,,2,,,3;;\r\n", {1}, {2}, {3}},
      {" 7,8,9 ;\r\n ;\n", {7}, {8}, {9}},
      // Fields beyond the third are ignored; a field that is no number reads as 0.
      {"1,2,3,4,5;x,-1e1,+.5", {1, 0}, {2, -10}, {3, 0.5}},
      {"", {}, {}, {}},
      {" \r\n", {}, {}, {}},
  };
  OpenMeter();
  for (const Row& row : rows) {
    Age(50);
    Reply(row.reply);
    std::string volt, curr, pow;
    EXPECT_EQ(DLog("VOLT", volt), 0) << row.reply;
    EXPECT_EQ(DLog("CURRent", curr), 0) << row.reply;
    EXPECT_EQ(DLog("power", pow), 0) << row.reply;
    EXPECT_EQ(volt, List(row.volt)) << row.reply;
    EXPECT_EQ(curr, List(row.curr)) << row.reply;
    EXPECT_EQ(pow, List(row.pow)) << row.reply;
  }
}

TEST_P(MeterDataLog, QuantitiesWithinTheValidityShareOneRead) {
  OpenMeter();
  Age(50);
  Reply("1.5,2.5,3.75; ;4,5");
  std::string list;
  EXPECT_EQ(DLog("VOLT", list), 0);
  EXPECT_EQ(list, List({1.5, 4}));
  Age(49);
  EXPECT_EQ(DLog("CURR", list), 0);
  EXPECT_EQ(list, List({2.5, 5}));
  Age(49);  // each hand-out starts the validity again
  EXPECT_EQ(DLog("POW", list), 0);
  EXPECT_EQ(list, List({3.75}));
  EXPECT_EQ(Traffic(), Strings{kDLogFetch});

  Age(50);
  Reply("9,8,7");
  EXPECT_EQ(DLog("CURR", list), 0);
  EXPECT_EQ(list, List({8}));
  EXPECT_EQ(DLogFetches(), 2u);
}

TEST_P(MeterDataLog, StartAndCountGoToTheInstrument) {
  OpenMeter();
  Age(50);
  std::string list;
  IoBuffer io(100020);
  EXPECT_EQ(GetDLog("VOLT", io.data(), "2", "3"), 0);
  EXPECT_EQ(Traffic(), Strings{"W FETCh:DLOG:DATA? 2,3"});
  EXPECT_EQ(io.Text(), List({12.5, 12.75, 12}));  // records 2 to 4 of the simulated log
}

TEST_P(MeterDataLog, ExpiredTimeSetsTheValidity) {
  const std::string section = Is3300() ? "[KM3300]\n" : "[KM2100]\n";
  const std::string other = Is3300() ? "[KM2100]\n" : "[KM3300]\n";
  struct Row {
    std::string ini;
    int64_t validityMs;
  } rows[] = {
      {section + "ExpiredTime=5\n", 20},  {"", 50},  {section + "ExpiredTime=100\n", 100},
      {section + "ExpiredTime=-3\n", 20}, {section + "ExpiredTime=20\n", 20},
      {other + "ExpiredTime=100\n", 50},  // the other model's section is not read
  };
  for (const Row& row : rows) {
    WriteSettings(row.ini);
    Rebuild();
    OpenMeter();
    std::string list;
    const std::string label = row.ini + " -> " + std::to_string(row.validityMs);
    DLog("VOLT", list);  // a fresh meter counts its validity from when it was made
    EXPECT_EQ(DLogFetches(), 0u) << label;
    Age(row.validityMs - 1);
    DLog("VOLT", list);
    EXPECT_EQ(DLogFetches(), 0u) << label;
    Age(row.validityMs - 1);
    DLog("CURR", list);
    EXPECT_EQ(DLogFetches(), 0u) << label;
    Age(row.validityMs);
    DLog("CURR", list);
    EXPECT_EQ(DLogFetches(), 1u) << label;
    EXPECT_FALSE(list.empty()) << label;
  }
}

TEST_P(MeterDataLog, UnknownNameWritesNothingButRestartsTheValidity) {
  OpenMeter();
  Age(50);
  std::string list;
  EXPECT_EQ(DLog("TEMP", list), 0);
  EXPECT_EQ(list, "");
  EXPECT_EQ(DLogFetches(), 1u);
  Age(49);
  EXPECT_EQ(DLog("TEMP", list), 0);
  Age(49);
  EXPECT_EQ(DLog("VOLT", list), 0);
  EXPECT_EQ(DLogFetches(), 1u);
  EXPECT_FALSE(list.empty());
}

TEST_P(MeterDataLog, FailedReadEmptiesTheSeriesAndReturnsItsStatus) {
  OpenMeter();
  Age(50);
  std::string list;
  DLog("VOLT", list);
  ASSERT_FALSE(list.empty());

  Age(50);
  Fail("KMC_ReadInstrData", kTimeout);
  EXPECT_EQ(DLog("VOLT", list), kTimeout);
  EXPECT_EQ(list, "");
  EXPECT_EQ(LastStatus(kMeter), kTimeout);
  // Within the validity the empty series are handed out with the status left behind.
  EXPECT_EQ(DLog("CURR", list), kTimeout);
  EXPECT_EQ(list, "");
  EXPECT_EQ(DLogFetches(), 2u);
  // A positive driver status is returned as it is.
  Age(50);
  Fail("KMC_ReadInstrData", VI_SUCCESS_MAX_CNT);
  EXPECT_EQ(DLog("POW", list), VI_SUCCESS_MAX_CNT);
}

TEST_P(MeterDataLog, WithoutDriverNothingIsRead) {
  std::string list;
  Age(50);
  EXPECT_EQ(DLog("VOLT", list), -201);
  EXPECT_EQ(list, "");
  EXPECT_EQ(LastStatus(kMeter), zn::StatusInitial);
  EXPECT_TRUE(Calls().empty());
}

TEST_P(MeterDataLog, SimulationFillsTheSeriesWithoutReading) {
  Simulate();
  OpenMeter();
  Age(50);
  std::string volt, curr, pow;
  EXPECT_EQ(DLog("VOLT", volt), 0);
  EXPECT_EQ(DLog("CURR", curr), 0);
  EXPECT_EQ(DLog("POW", pow), 0);
  EXPECT_EQ(Traffic(), Strings{kDLogFetch});
  EXPECT_TRUE(Calls({"KMC_ReadInstrData"}).empty());
  ExpectValuesInRange(volt, 40.0, 40.5, 100);
  ExpectValuesInRange(curr, 12.0, 12.5, 100);
  ExpectValuesInRange(pow, 420.0, 430.5, 100);
}

INSTANTIATE_TEST_SUITE_P(Models, MeterDataLog, ::testing::ValuesIn(Libraries()), LibraryName);

}  // namespace
}  // namespace kmtest
