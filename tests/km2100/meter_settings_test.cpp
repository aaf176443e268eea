// The meter's settings, triggers and states: the command each sends, the answer of each
// query, the readiness rule, simulation and the reset of counters and logs.
#include "km2100/meter_fixture.h"

namespace kmtest {
namespace {

using Strings = std::vector<std::string>;

// An operation of the meter by its export name and its text arguments; out marks the
// operations that fill a caller buffer after their arguments.
struct Op {
  const char* name;
  // A query takes no argument or one, and a command takes one or two. Run chooses the call shape
  // from this count and reads the elements without a check, so a command row must not leave the
  // list empty.
  std::vector<const char*> args;
  // Decides whether Run passes the answer buffer at all. A command called with out left false
  // never receives it, so its caller may hand in nullptr.
  bool out = false;
};

class MeterSettings : public MeterTest {
 protected:
  // Maps the row to one of four signatures: buffer only, text and buffer, one text, or two texts.
  // The cast to the function pointer type is unchecked, so a new operation with another parameter
  // list needs its own branch here before it gets a row.
  int Run(const Op& op, char* answer) {
    const auto& a = op.args;
    if (op.out && a.empty()) return Export<int (*)(int, CObject*, char*)>(op.name)(kMeter, Meter(), answer);
    if (op.out) return Export<int (*)(int, CObject*, const char*, char*)>(op.name)(kMeter, Meter(), a[0], answer);
    if (a.size() == 1) return Export<int (*)(int, CObject*, const char*)>(op.name)(kMeter, Meter(), a[0]);
    return Export<int (*)(int, CObject*, const char*, const char*)>(op.name)(kMeter, Meter(), a[0], a[1]);
  }
};

// One table serves the success, failure and refusal tests, so a new row is run by all of them and
// must hold in each.
struct CommandRow {
  Op op;
  // The first letter names the driver function the text goes through: W for KMC_WriteString, B for
  // KMC_QueryBool, Q for KMC_QueryString. The failure test reads the first letter of the first
  // entry, so the list must not be empty.
  Strings traffic;
  const char* answer = nullptr;  // the query's answer; null for commands
};

// Log answers of the simulated instrument: ten data-log records and eight energy-log
// records of voltages 12 to 12.75 and currents 2 to 2.375.
const std::vector<CommandRow>& CommandRows() {
  // The order of the rows matters, because the success test runs them against one instrument that
  // keeps its state. The energy log's trigger state reads 0, then 1 after SendTrigger, then 0
  // again after Abort, and the data log's full state turns from 0 to 1 across its own trigger. In
  // the mark rows the index wraps to 16 bits: 70000 - 65536 = 4464. Parsing stops at the first
  // character that does not fit, so "12ab" gives 12, "1,5" gives 1.000000 and "x" gives 0.
  static const std::vector<CommandRow> rows = {
      {{"KorDMM_SetTriggerSource", {"DLOG", "BUS"}}, {"W TRIG:DLOG:SOUR BUS"}},
      {{"KorDMM_SetTriggerMode", {"ACQ", "AUTO"}}, {"W TRIG:ACQ:MODE AUTO"}},
      {{"KorDMM_GetTriggerState", {"ELOG"}, true}, {"B TRIG:ELOG:STAT?"}, "0"},
      {{"KorDMM_SendTrigger", {"ELOG"}}, {"W TRIG:ELOG"}},
      {{"KorDMM_GetTriggerState", {"ELOG"}, true}, {"B TRIG:ELOG:STAT?"}, "1"},
      {{"KorDMM_Abort", {"ELOG"}}, {"W ABOR:ELOG"}},
      {{"KorDMM_GetTriggerState", {"ELOG"}, true}, {"B TRIG:ELOG:STAT?"}, "0"},
      // Only the data log's initiation carries its argument, whatever the case of its name.
      {{"KorDMM_Initiate", {"dlog", "5"}}, {"W INIT:dlog 5"}},
      {{"KorDMM_Initiate", {"DLOG", "MAX"}}, {"W INIT:DLOG MAX"}},
      {{"KorDMM_Initiate", {"ACQ", "5"}}, {"W INIT:ACQ"}},
      {{"KorDMM_Initiate", {"ELOG", "5"}}, {"W INIT:ELOG"}},
      {{"KorDMM_Initiate", {"DLOGS", "5"}}, {"W INIT:DLOGS"}},
      {{"KorDMM_InitiateContinuously", {"ACQ", "ON"}}, {"W INIT:ACQ ON"}},
      {{"KorDMM_SetSamplePoints", {"500"}}, {"W SENS:ACQ:POIN 500"}},
      {{"KorDMM_SetSamplePointsOffset", {"10"}}, {"W SENS:ACQ:OFFS:POIN 10"}},
      {{"KorDMM_SetSampleInterval", {"0.01"}}, {"W SENS:ACQ:TINT 0.01"}},
      {{"KorDMM_SetDLogVoltState", {"ON"}}, {"W SENS:DLOG:FUNC:VOLT ON"}},
      {{"KorDMM_SetDLogCurrState", {"OFF"}}, {"W SENS:DLOG:FUNC:CURR OFF"}},
      {{"KorDMM_SetDLogPeakState", {"1"}}, {"W SENS:DLOG:FUNC:PEAK 1"}},
      {{"KorDMM_SetDLogPeriod", {"0.5"}}, {"W SENS:DLOG:PER 0.5"}},
      {{"KorDMM_SetDLogTime", {"30"}}, {"W SENS:DLOG:TIME 30"}},
      {{"KorDMM_GetDLogFullState", {}, true}, {"B DLOG:STAT?"}, "0"},
      {{"KorDMM_SendTrigger", {"DLOG"}}, {"W TRIG:DLOG"}},
      {{"KorDMM_GetDLogFullState", {}, true}, {"B DLOG:STAT?"}, "1"},
      // The extreme suffix: MIN/MINinum and MAX/MAXinum in any case; every other text,
      // the usual long forms included, adds nothing.
      {{"KorDMM_GetDLogVoltage", {"MIN"}, true}, {"Q DLOG:VOLT:MIN?"}, "12"},
      {{"KorDMM_GetDLogVoltage", {"mininum"}, true}, {"Q DLOG:VOLT:MIN?"}, "12"},
      {{"KorDMM_GetDLogVoltage", {"MAXinum"}, true}, {"Q DLOG:VOLT:MAX?"}, "12.75"},
      {{"KorDMM_GetDLogVoltage", {"max"}, true}, {"Q DLOG:VOLT:MAX?"}, "12.75"},
      {{"KorDMM_GetDLogVoltage", {"MAXimum"}, true}, {"Q DLOG:VOLT?"}, "12.325"},
      {{"KorDMM_GetDLogVoltage", {"MINimum"}, true}, {"Q DLOG:VOLT?"}, "12.325"},
      {{"KorDMM_GetDLogVoltage", {""}, true}, {"Q DLOG:VOLT?"}, "12.325"},
      {{"KorDMM_GetDLogVoltage", {"MINI"}, true}, {"Q DLOG:VOLT?"}, "12.325"},
      {{"KorDMM_GetDLogCurrent", {"Max"}, true}, {"Q DLOG:CURR:MAX?"}, "2.375"},
      {{"KorDMM_GetDLogCurrent", {"MININUM"}, true}, {"Q DLOG:CURR:MIN?"}, "2"},
      {{"KorDMM_SetELogVoltState", {"1"}}, {"W SENS:ELOG:FUNC:VOLT 1"}},
      {{"KorDMM_SetELogCurrState", {"0"}}, {"W SENS:ELOG:FUNC:CURR 0"}},
      {{"KorDMM_SetELogPeakState", {"ON"}}, {"W SENS:ELOG:FUNC:PEAK ON"}},
      {{"KorDMM_SetELogPeriod", {"2"}}, {"W SENS:ELOG:PER 2"}},
      {{"KorDMM_SetELogTime", {"3600"}}, {"W SENS:ELOG:TIME 3600"}},
      {{"KorDMM_SetELogExtMemoryState", {"ON"}}, {"W SENS:ELOG:MEM ON"}},
      // The mark: the index as a signed 16-bit number right behind MARK, the value with
      // six decimals, both read in the C locale.
      {{"KorDMM_SetELogMark", {"3", "1.5"}}, {"W SENS:ELOG:MARK3 1.500000"}},
      {{"KorDMM_SetELogMark", {"-2", "0.25"}}, {"W SENS:ELOG:MARK-2 0.250000"}},
      {{"KorDMM_SetELogMark", {"70000", "2"}}, {"W SENS:ELOG:MARK4464 2.000000"}},
      {{"KorDMM_SetELogMark", {"12ab", "1e3"}}, {"W SENS:ELOG:MARK12 1000.000000"}},
      {{"KorDMM_SetELogMark", {"x", "abc"}}, {"W SENS:ELOG:MARK0 0.000000"}},
      {{"KorDMM_SetELogMark", {"7", "1,5"}}, {"W SENS:ELOG:MARK7 1.000000"}},
      {{"KorDMM_GetELogFullState", {}, true}, {"B ELOG:STAT?"}, "1"},  // triggered above
      {{"KorDMM_GetELogVoltage", {"MAX"}, true}, {"Q ELOG:VOLT:MAX?"}, "12.75"},
      {{"KorDMM_GetELogVoltage", {"Average"}, true}, {"Q ELOG:VOLT?"}, "12.375"},
      {{"KorDMM_GetELogCurrent", {"minINUM"}, true}, {"Q ELOG:CURR:MIN?"}, "2"},
      {{"KorDMM_ResetMeasurement", {"AH"}}, {"W SENS:AHO:RES"}},
      {{"KorDMM_ResetMeasurement", {"aho"}}, {"W SENS:AHO:RES"}},
      {{"KorDMM_ResetMeasurement", {"ahour"}}, {"W SENS:AHO:RES"}},
      {{"KorDMM_ResetMeasurement", {"WH"}}, {"W SENS:WHO:RES"}},
      {{"KorDMM_ResetMeasurement", {"Who"}}, {"W SENS:WHO:RES"}},
      {{"KorDMM_ResetMeasurement", {"WHOUR"}}, {"W SENS:WHO:RES"}},
  };
  return rows;
}

// The meter is opened once for the whole table, so what one row sets in the simulated instrument
// is still there for the rows after it.
TEST_P(MeterSettings, EachOperationSendsItsCommand) {
  OpenMeter();
  for (const CommandRow& row : CommandRows()) {
    // The marker text tells an answer that was written from one that was not. Queries must replace
    // it, while commands are never given the buffer and so leave it as it is.
    char answer[100] = "untouched";
    // Moves the start of the recorded traffic to this row; without it the comparison below would
    // also see the commands of the earlier rows.
    Mark();
    // The same operation fills several rows, so the first argument is added to tell them apart in
    // a failure message.
    const std::string label = std::string(row.op.name) + " " + (row.op.args.empty() ? "" : row.op.args[0]);
    EXPECT_EQ(Run(row.op, answer), 0) << label;
    EXPECT_EQ(Traffic(), row.traffic) << label;
    EXPECT_EQ(LastStatus(kMeter), 0) << label;
    EXPECT_STREQ(answer, row.answer ? row.answer : "untouched") << label;
  }
}

// Runs the same table with one planned driver failure per row. The driver's status must come back
// unchanged as the return value and as the last status, and a query must not write to its buffer.
TEST_P(MeterSettings, DriverFailuresAreStoredAndAnswersKeptBack) {
  OpenMeter();
  for (const CommandRow& row : CommandRows()) {
    // The fault has to be planned for the function this row really calls. "B DLOG:STAT?" starts
    // with B and so needs KMC_QueryBool; with any other function planned, the query would succeed
    // and the row would fail.
    const char* function = row.traffic[0][0] == 'W' ? "KMC_WriteString" : row.traffic[0][0] == 'B' ? "KMC_QueryBool"
                                                                                                    : "KMC_QueryString";
    Fail(function, kTimeout);
    char answer[100] = "untouched";
    const std::string label = row.op.name;
    EXPECT_EQ(Run(row.op, answer), kTimeout) << label;
    EXPECT_EQ(LastStatus(kMeter), kTimeout) << label;
    EXPECT_STREQ(answer, "untouched") << label;
  }
}

// A refusal gives -201 as the return value only; it is not stored as the last status, and the
// caller's buffer is left alone.
TEST_P(MeterSettings, WithoutSessionNothingIsSent) {
  // Driver loaded, no session; then no driver at all.
  ASSERT_EQ(Export<int (*)(CObject*, const wchar_t*)>("LoadDriver")(Meter(), L"KMC"), 1);
  // Leaves the loading of the driver out of the recorded calls, so that the check for an empty
  // call list covers the operations alone.
  Mark();
  for (int pass = 0; pass < 2; ++pass) {
    // New objects have no driver loaded, which turns the second pass into the case without any
    // driver. Rebuild also sets the mark again.
    if (pass == 1) Rebuild();
    for (const CommandRow& row : CommandRows()) {
      char answer[100] = "untouched";
      EXPECT_EQ(Run(row.op, answer), -201) << row.op.name;
      EXPECT_STREQ(answer, "untouched") << row.op.name;
    }
    char info[256] = "untouched";
    EXPECT_EQ(Export<int32_t (*)(CObject*, char*)>("ZnGetInstrInfo")(Meter(), info), -201);
    // Unlike the other operations the preset answers 0 even here, so its return value does not
    // tell whether anything was sent.
    EXPECT_EQ(Export<int32_t (*)(CObject*)>("ZnPreConfig")(Meter()), 0);
    // After a whole table of refusals the status is still the initial one, which shows that -201
    // was never stored.
    EXPECT_EQ(LastStatus(kMeter), zn::StatusInitial);
    EXPECT_TRUE(Calls({"KMC_WriteString", "KMC_QueryString", "KMC_QueryBool"}).empty());
  }
}

// The open succeeds with this driver, yet each operation in the table is refused with -201. A
// session alone is therefore not enough to make an operation ready.
TEST_P(MeterSettings, DriverWithoutTheEntriesRefuses) {
  // The variant is linked under its own name before the open, because the open below asks for the
  // driver by that name without the extension.
  folder_->Link(std::string(ZN_KMC_VARIANTS_DIR) + "/basic/KMC.dll", "IVIDrivers", "KMCBasic.dll");
  Export<void (*)(CObject*, const wchar_t*)>("SetName")(Meter(), L"DM1");
  Open(kMeter, kLan, L"KMCBasic");
  for (const CommandRow& row : CommandRows()) {
    char answer[100] = "untouched";
    EXPECT_EQ(Run(row.op, answer), -201) << row.op.name;
    EXPECT_STREQ(answer, "untouched") << row.op.name;
  }
  // The table resets only the AH and WH counters. The two logs are checked here on their own,
  // since their reset reads the log instead of sending a reset command.
  EXPECT_EQ(Reset("DLOG"), -201);
  EXPECT_EQ(Reset("ELOG"), -201);
  EXPECT_EQ(LastStatus(kMeter), 0);  // the open's status
}

TEST_P(MeterSettings, SessionOperations) {
  OpenMeter();
  char info[256] = {};
  EXPECT_EQ(Export<int32_t (*)(CObject*, char*)>("ZnGetInstrInfo")(Meter(), info), 0);
  EXPECT_EQ(std::string(info), Is3300() ? "ZN,KM3300,SN000001,1.00" : "ZN,KM2100,SN000001,1.00");
  EXPECT_EQ(Traffic(), Strings{"Q *IDN?"});

  // Drops the identity query from the traffic, so that the preset's single command can be compared
  // alone.
  Mark();
  EXPECT_EQ(Export<int32_t (*)(CObject*)>("ZnPreConfig")(Meter()), 0);
  EXPECT_EQ(Traffic(), Strings{"W FORMat BINary"});
  // Reads the format back from the simulated instrument, which shows that the command was
  // understood and not merely sent.
  EXPECT_EQ(Instrument().State()["FORM"], "BINary");
  // A failing preset still answers 0; the failure shows in the last status.
  Fail("KMC_WriteString", kTimeout);
  EXPECT_EQ(Export<int32_t (*)(CObject*)>("ZnPreConfig")(Meter()), 0);
  EXPECT_EQ(LastStatus(kMeter), kTimeout);
}

// A name that is not known sends nothing and returns the last status as it stands, so an earlier
// failure comes back from a call that did no work itself.
TEST_P(MeterSettings, ResetOfOtherNamesKeepsTheLastStatus) {
  OpenMeter();
  Fail("KMC_WriteString", kTimeout);
  // Plants a failure as the last status. Had it been 0, the loop could not tell the stored status
  // from a plain success.
  Run({"KorDMM_SendTrigger", {"ACQ"}}, nullptr);
  Mark();
  // "AHOURS" and "DLOGS" are accepted names with one letter more, and "W" is the start of one.
  // They show that the whole name must match, not just its beginning.
  for (const char* what : {"AHOURS", "W", "", "DLOGS", "CAP"}) {
    EXPECT_EQ(Reset(what), kTimeout) << what;
    EXPECT_EQ(LastStatus(kMeter), kTimeout) << what;
  }
  EXPECT_TRUE(Calls().empty());
}

TEST_P(MeterSettings, ResetOfTheLogsEmptiesTheSeries) {
  OpenMeter();
  // Validity counts from the making of the meter, so the clock is moved on by 50 ms to let the
  // first hand-out fetch the data log.
  Age(50);
  std::string list;
  DLog("VOLT", list);
  ASSERT_FALSE(list.empty());
  // The energy log is read again only after both series were handed out. Without this call the
  // voltages below could not be relied on to come from the instrument.
  PrimeELog();
  ELog("VOLT", list);
  ASSERT_FALSE(list.empty());

  Mark();
  // The data log is emptied by fetching it once more, and what arrives is not kept in the series.
  // The lower-case name shows that case does not matter.
  EXPECT_EQ(Reset("dlog"), 0);
  EXPECT_EQ(Traffic(), Strings{kDLogFetch});
  EXPECT_EQ(Calls({"KMC_ReadInstrData"}).size(), 1u);
  DLog("CURR", list);  // still within the validity: served from the emptied series
  EXPECT_EQ(list, "");
  // Still the one fetch made by the reset: the empty list came from the series and not from a new
  // read.
  EXPECT_EQ(DLogFetches(), 1u);

  Mark();
  EXPECT_EQ(Reset("ELOG"), 0);
  EXPECT_EQ(ELogExchanges(), 1u);
  // The counts are back to 0: the next voltage and current hand-outs read nothing.
  EXPECT_EQ(ELog("CURR", list), 0);
  EXPECT_EQ(list, "");
  EXPECT_EQ(ELog("VOLT", list), 0);
  EXPECT_EQ(list, "");
  // Neither hand-out added an exchange to the one made by the reset. One more of either series
  // would be due to read the log again.
  EXPECT_EQ(ELogExchanges(), 1u);
}

// The fault hits the read that follows the fetch command, so the reset must report a failure from
// its second step too.
TEST_P(MeterSettings, ResetReportsAFailedLogRead) {
  OpenMeter();
  Fail("KMC_ReadInstrData", kTimeout);
  EXPECT_EQ(Reset("DLOG"), kTimeout);
  EXPECT_EQ(LastStatus(kMeter), kTimeout);
}

// In simulation the queries and resets answer without the driver and leave the last status alone,
// while commands still go out and can fail.
TEST_P(MeterSettings, SimulationAnswersQueriesAndStillSendsCommands) {
  Simulate();
  OpenMeter();
  // A status the simulated queries leave in place.
  Fail("KMC_WriteString", kTimeout);
  EXPECT_EQ(Run({"KorDMM_SendTrigger", {"DLOG"}}, nullptr), kTimeout);
  struct Row {
    Op op;
    double random;  // the value the shared library's generator gives; 0: none drawn
    const char* answer;
  } rows[] = {
      {{"KorDMM_GetTriggerState", {"ACQ"}, true}, 0, "1"},
      {{"KorDMM_GetDLogFullState", {}, true}, 0, "1"},
      {{"KorDMM_GetELogFullState", {}, true}, 0, "1"},
      {{"KorDMM_GetDLogVoltage", {"MAX"}, true}, 14.125, "14.125"},
      {{"KorDMM_GetDLogCurrent", {""}, true}, 3.0625, "3.0625"},
      {{"KorDMM_GetELogVoltage", {"MIN"}, true}, 20.0, "14.2"},  // kept within 14.0 to 14.2
      {{"KorDMM_GetELogCurrent", {"MAX"}, true}, 3.1, "3.1"},
  };
  Mark();
  for (const Row& row : rows) {
    // A value is queued only for rows that draw one. A value queued for the state queries would be
    // left over and taken by a later row, which would then show the wrong number.
    if (row.random != 0) znsim::Hub::Get().QueueRandom(row.random);
    char answer[100] = {};
    EXPECT_EQ(Run(row.op, answer), 0) << row.op.name;
    EXPECT_STREQ(answer, row.answer) << row.op.name;
  }
  char info[256] = {};
  EXPECT_EQ(Export<int32_t (*)(CObject*, char*)>("ZnGetInstrInfo")(Meter(), info), 0);
  EXPECT_STREQ(info, Is3300() ? "KM3300 Simulating" : "KM2100 Simulating");
  EXPECT_EQ(Reset("AH"), 0);
  EXPECT_EQ(Reset("DLOG"), 0);
  // Covers the queries, the identity and both resets since the mark. It must stand before the next
  // command, which does produce traffic.
  EXPECT_TRUE(Traffic().empty());
  EXPECT_EQ(LastStatus(kMeter), kTimeout);

  // The planned fault was used up by the first trigger, so the same command now succeeds and
  // replaces the stored timeout.
  EXPECT_EQ(Run({"KorDMM_SendTrigger", {"DLOG"}}, nullptr), 0);
  EXPECT_EQ(Traffic(), Strings{"W TRIG:DLOG"});
}

// The session is checked before simulation is considered: with the driver loaded but nothing
// opened, even a query that would be simulated gives -201.
TEST_P(MeterSettings, SimulationStillNeedsTheSession) {
  Simulate();
  ASSERT_EQ(Export<int (*)(CObject*, const wchar_t*)>("LoadDriver")(Meter(), L"KMC"), 1);
  char answer[100] = "untouched";
  EXPECT_EQ(Run({"KorDMM_GetTriggerState", {"ACQ"}, true}, answer), -201);
  EXPECT_EQ(Reset("AH"), -201);
  EXPECT_STREQ(answer, "untouched");
}

// Runs each test above once per library, which is why the expectations that differ by model ask
// Is3300().
INSTANTIATE_TEST_SUITE_P(Models, MeterSettings, ::testing::ValuesIn(Libraries()), LibraryName);

}  // namespace
}  // namespace kmtest
