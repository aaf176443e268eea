// The reading names of KorDMM_Measure and KorDMM_Fetch (kinds 1 and 2): one row per way
// of taking the value (driver type, query, cache), the trimmed name compared in any case,
// -202 with nothing sent for a name in no row; and the single driver measurements.
#include <cstring>

#include "km1800/km1800_fixture.h"

namespace km1800test {
namespace {

using Reading = int (*)(int, CObject*, const char*, char*);

// Checks by which route a reading name gets its value, and what happens when that route fails or
// its driver function is absent. The name and the operation together pick the route: a driver call
// with a measurement type, a query after a channel selection, or the shared "FETC?" exchange. The
// table is run for the power source and the load, which must behave alike. ReadingNames opens both
// on the same channel with a fixed instrument state, so the expected values are constants.
// Separate tables cover injected failures, the single-value exports and reduced drivers.
struct Row {
  const char* op;  // KorDMM_Measure or KorDMM_Fetch
  const char* name;
  // The complete traffic, including any channel selection, because driver calls carry the channel
  // as an argument and send no "W CHAN 2".
  Strings traffic;
  const char* answer;
  int status = 0;
};

class ReadingNames : public Km1800Test {
 protected:
  void SetUp() override {
    Km1800Test::SetUp();
    // With the test clock the age of a cached reading changes only when a test advances the time.
    znsim::Hub::Get().UseTestClock(true);
    for (int kind : {kPower, kLoad}) Open(kind, kLan, L"", L"2");
    // Voltage 12 and current 2 set: the instrument reads 12 V, 1 A, 12 W, 0.1 Ah, 1.2 Wh.
    Instrument().State()["CH2:VOLT"] = "12";
    // The expected values fit together: 12 V times 1 A is 12 W, 0.1 Ah at 12 V is 1.2 Wh, and 1.2
    // times 3600 gives the 4320 of the energy rows.
    Instrument().State()["CH2:CURR"] = "2";
  }
  // Measure and Fetch share one signature, so the operation's name alone selects the export. The
  // kind is passed next to the object and must match it.
  int Take(int kind, const Row& row, char* answer) {
    return Export<Reading>(row.op)(kind, Object(kind), row.name, answer);
  }
};

// The same name can take different routes: "Volt" is a driver call under Measure, while "VOLTAGE"
// under Fetch runs the locked exchange. Odd spellings such as "ENERNGY" are accepted names and
// must stay as they are. An empty name is refused like an unknown one, with -202 and the buffer
// untouched.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {"KorDMM_Measure", "Volt", {"D KM1800PI_Measure channel=\"2\" type=1 = 12"}, "12"},
      {"KorDMM_Measure", " current\t", {"D KM1800PI_Measure channel=\"2\" type=0 = 1"}, "1"},
      {"KorDMM_Measure", "power", {"D KM1800PI_Measure channel=\"2\" type=2 = 12"}, "12"},
      {"KorDMM_Measure", "CAPA", {"D KM1800PI_Measure channel=\"2\" type=4 = 0.1"}, "0.1"},
      {"KorDMM_Measure", "AHour", {"W CHAN 2", "R(0,256) MEAS:AHO?"}, "0.1"},
      {"KorDMM_Measure", "who", {"W CHAN 2", "R(0,256) MEAS:WHO?"}, "1.2"},
      {"KorDMM_Measure", "UUTTEMP", {"W CHAN 2", "R(0,256) MEAS:TEMP?"}, "27"},
      {"KorDMM_Measure", "ACVRMS", {"D KM1800PI_Measure channel=\"2\" type=5 = 12"}, "12"},
      {"KorDMM_Measure", "acirms", {"D KM1800PI_Measure channel=\"2\" type=6 = 1"}, "1"},
      {"KorDMM_Measure", "ENERNGY", {"D KM1800PI_Measure channel=\"2\" type=8 = 4320"}, "4320"},
      {"KorDMM_Measure", "LocVolt", {"W CHAN 2", "R(0,256) SERV:MEAS:LOC:VOLT?"}, "12"},
      {"KorDMM_Measure", "VREM", {"W CHAN 2", "R(0,256) SERV:MEAS:REM:VOLT?"}, "12"},
      {"KorDMM_Measure", "RecEner", {"W CHAN 2", "R(0,256) MEAS:REC:ENER?"}, "4320"},
      {"KorDMM_Fetch", "  Temperature ", {"W CHAN 2", "R(0,256) FETC:TEMP?"}, "27"},
      {"KorDMM_Fetch", "ACVRMS", {"D KM1800PI_Fetch channel=\"2\" type=5 = 12"}, "12"},
      {"KorDMM_Fetch", "ener", {"D KM1800PI_Fetch channel=\"2\" type=8 = 4320"}, "4320"},
      {"KorDMM_Fetch", "VOLTLOC", {"W CHAN 2", "R(0,256) SERV:FETC:LOC:VOLT?"}, "12"},
      {"KorDMM_Fetch", "remv", {"W CHAN 2", "R(0,256) SERV:FETC:REM:VOLT?"}, "12"},
      {"KorDMM_Fetch", "REENER", {"W CHAN 2", "R(0,256) FETC:REC:ENER?"}, "4320"},
      {"KorDMM_Fetch", "VOLTAGE",
       {"I Ivi_LockSession @1", "I Ivi_IOSession @1", "V viClear @1", "V viWrite CHAN 2; FETC?\n @1", "V viRead @1",
        "I Ivi_UnlockSession"},
       "12"},
      {"KorDMM_Fetch", "Volt2", {}, "untouched", -202},
      {"KorDMM_Measure", "", {}, "untouched", -202},
      {"KorDMM_Measure", "MEAS", {}, "untouched", -202},
  };
  return rows;
}

TEST_F(ReadingNames, EveryRowTakesItsValueItsWay) {
  for (int kind : {kPower, kLoad}) {
    for (const Row& row : Rows()) {
      SCOPED_TRACE(std::to_string(kind) + " " + row.op + " '" + row.name + "'");
      // One second of test time. Without it the "VOLTAGE" row could be answered from an earlier
      // exchange and its six expected calls would be missing.
      znsim::Hub::Get().AdvanceNs(1'000'000'000);  // no cached reading is still valid
      SetAttribute(kind, 543, reinterpret_cast<void*>(intptr_t{-9}));
      Mark();
      char answer[32] = "untouched";
      EXPECT_EQ(Take(kind, row, answer), row.status);
      EXPECT_EQ(Traffic(), row.traffic);
      EXPECT_STREQ(answer, row.answer);
      // A served reading stores 0, whereas a name refused with -202 leaves the seeded -9.
      EXPECT_EQ(LastStatus(kind), row.status == 0 ? 0 : -9);
    }
  }
}

// Covers both routes with an injected error: the status comes back to the caller and is stored as
// well.
TEST_F(ReadingNames, FailedDriverAndQueryRoutesAnswerZero) {
  const struct {
    const char* function;  // the failing call
    const char* op;
    const char* name;
  } rows[] = {
      {"KM1800PI_Measure", "KorDMM_Measure", "Volt"},
      {"KM1800PI_Fetch", "KorDMM_Fetch", "ACIRMS"},
      {"znRead", "KorDMM_Measure", "AH"},
      {"znRead", "KorDMM_Fetch", "TEMP"},
  };
  for (const auto& row : rows) {
    Fail(row.function, -12);
    char answer[32] = "untouched";
    EXPECT_EQ(Export<Reading>(row.op)(kPower, Object(), row.name, answer), -12) << row.name;
    // A failed route overwrites the buffer with "0", unlike an unknown name, which leaves it
    // alone. Callers must therefore check the status before using the value.
    EXPECT_STREQ(answer, "0") << row.name;
    EXPECT_EQ(LastStatus(), -12);
  }
}

TEST_F(ReadingNames, SingleMeasurementsTakeTheirDriverTypes) {
  const struct {
    int kind;
    const char* op;
    const char* traffic;  // null: 500, nothing sent
    const char* answer;
  } rows[] = {
      {kPower, "KorPow_MeasureVoltage", "D KM1800PI_Measure channel=\"2\" type=1 = 12", "12"},
      {kPower, "KorPow_MeasureCurrent", "D KM1800PI_Measure channel=\"2\" type=0 = 1", "1"},
      {kPower, "KorPow_MeasurePower", "D KM1800PI_Measure channel=\"2\" type=2 = 12", "12"},
      {kPower, "KorPow_MeasureTemperature", "D KM1800PI_Measure channel=\"2\" type=3 = 27", "27"},
      {kLoad, "KorLoad_MeasureVoltage", "D KM1800PI_Measure channel=\"2\" type=1 = 12", "12"},
      {kLoad, "KorLoad_MeasureCurrent", "D KM1800PI_Measure channel=\"2\" type=0 = 1", "1"},
      {kLoad, "KorLoad_MeasurePower", "D KM1800PI_Measure channel=\"2\" type=2 = 12", "12"},
      {kLoad, "KorLoad_MeasureCapability", "D KM1800PI_Measure channel=\"2\" type=4 = 0.1", "0.1"},
      {kLoad, "KorLoad_MeasureTemperature", nullptr, "untouched"},
  };
  for (const auto& row : rows) {
    Mark();
    char answer[32] = "untouched";
    // The text argument has no influence: every row passes the same word, and the export alone
    // decides the measurement type.
    const int status = Export<int (*)(CObject*, const char*, char*)>(row.op)(Object(row.kind), "ignored", answer);
    EXPECT_EQ(status, row.traffic ? 0 : 500) << row.op;
    // The condition also protects the construction of the list, since a string must not be built
    // from a null pointer.
    EXPECT_EQ(Traffic(), row.traffic ? Strings{row.traffic} : Strings{}) << row.op;
    EXPECT_STREQ(answer, row.answer) << row.op;
  }
  char answer[32] = "untouched";
  // KorLoad_MeasureTime is refused with -201, not with the 500 that the load's temperature gives.
  EXPECT_EQ(Export<int (*)(CObject*, const char*, char*)>("KorLoad_MeasureTime")(Object(kLoad), "a", answer), -201);
}

// The driver function is looked up at each call: without it only its route refuses.
TEST_F(Km1800Test, DriverRoutesNeedTheirFunction) {
  // The rows come in contrasts: without the Measure function "Volt" is refused but "AH" still
  // works, because it is a query. Without the Fetch function "ENER" is refused while "Volt" is
  // still served by the "FETC?" exchange.
  const struct {
    const char* variant;
    const char* op;
    const char* name;
    int status;
  } rows[] = {
      {"no_Measure", "KorDMM_Measure", "Volt", -201}, {"no_Measure", "KorDMM_Measure", "AH", 0},
      {"no_Measure", "KorPow_MeasureVoltage", "", -201}, {"no_Fetch", "KorDMM_Fetch", "ENER", -201},
      {"no_Fetch", "KorDMM_Fetch", "Volt", 0},        {"no_Fetch", "KorDMM_Measure", "Volt", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.variant) + " " + row.op + " " + row.name);
    lib_.reset();
    UseDriver(DriverVariant(row.variant));
    lib_ = std::make_unique<zntest::Library>(ZN_KM1800_LIB);
    objects_ = lib_->Objects(L"KM1800", L"KM1800PI");
    Open();
    char answer[32] = "untouched";
    int status = 0;
    // KorDMM_ exports take the kind as an extra first argument. The prefix decides the function
    // type, because calling through the wrong one is undefined behaviour.
    if (std::string(row.op).rfind("KorDMM_", 0) == 0)
      status = Export<Reading>(row.op)(kPower, Object(), row.name, answer);
    else
      status = Export<int (*)(CObject*, const char*, char*)>(row.op)(Object(), row.name, answer);
    EXPECT_EQ(status, row.status);
    if (row.status != 0) {
      EXPECT_STREQ(answer, "untouched");
      // There is no Mark() in this loop, so the check relies on Traffic() being empty once Open()
      // has finished.
      EXPECT_TRUE(Traffic().empty());
    }
  }
}

}  // namespace
}  // namespace km1800test
