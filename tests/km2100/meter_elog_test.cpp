// The energy log: hand-out counts, the block on each kind of session, the exchange's
// traffic, and simulation.
#include <cstdlib>

#include "km2100/meter_fixture.h"

namespace kmtest {
namespace {

using Strings = std::vector<std::string>;
using znsim::km::EnergyLogBlock;

// Each test scripts or simulates a log, makes the calls and compares lists, statuses and recorded
// driver traffic. A fresh meter hands out empty lists before its first read, so PrimeELog() first
// brings the hand-out counts to where the next voltage call reads.
class MeterEnergyLog : public MeterTest {
 protected:
  // The exchange's calls, one word each: "<function> <args>" and the data of a write.
  Strings Exchange() const {
    Strings out;
    // Only calls that touch the session are kept, in the order made, so a test can compare the
    // whole sequence and catch a step that is missing, extra or moved.
    for (const auto& e : Calls({"KMC_Lock", "KMC_Unlock", "KMC_SetIOAttribute", "KMC_WriteString", "KMC_ReadBuf",
                                "viFlush", "viClear", "viQueryf"})) {
      std::string word = e.function;
      if (!e.args.empty()) word += " " + e.args;
      if (e.function == "KMC_WriteString") word += " " + e.data;
      out.push_back(word);
    }
    return out;
  }
};

// A new read starts only when voltage and current have both been handed out since the last one. In
// the table VOLT and CURRent are served empty but still count, so "voltage" makes read 1. The
// repeated VOLT reuses it because no current has gone out yet; the first CURR completes the pair
// and the second CURR makes read 2. POW and TEMP get empty lists and leave the counts alone.
TEST_P(MeterEnergyLog, EveryReadServesOneVoltageAndOneCurrent) {
  OpenMeter();
  // The simulated instrument's eight records.
  const std::string volt = List({12, 12.25, 12.5, 12.75, 12, 12.25, 12.5, 12.75});
  const std::string curr = List({2, 2.125, 2.25, 2.375, 2, 2.125, 2.25, 2.375});
  struct Step {
    const char* name;
    size_t exchanges;  // energy-log reads so far
    bool filled;       // the list holds the log
  } steps[] = {
      {"VOLT", 0, false}, {"POW", 0, false},  {"CURRent", 0, false}, {"voltage", 1, true}, {"POW", 1, false},
      {"VOLT", 1, true},  {"Power", 1, false}, {"CURR", 1, true},     {"CURR", 2, true},    {"TEMP", 2, false},
      {"VOLT", 2, true},  {"VOLT", 3, true},
  };
  int i = 0;
  for (const Step& step : steps) {
    std::string list;
    EXPECT_EQ(ELog(step.name, list), 0) << i;
    // The first letter is enough to pick the expected list, since the filled steps ask only for
    // voltage or current; upper-casing lets "voltage" match 'V'.
    const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(step.name[0])));
    EXPECT_EQ(list, !step.filled ? "" : first == 'V' ? volt : curr) << i << " " << step.name;
    EXPECT_EQ(ELogExchanges(), step.exchanges) << i << " " << step.name;
    ++i;
  }
}

// The payload holds the pairs 1,2 and 3,4, so voltages are 1,3 and currents 2,4. The power call in
// between must neither fail nor cost a second read.
TEST_P(MeterEnergyLog, PayloadOfTwoRecordsOnEverySession) {
  for (const char* resource : {kLan, kSerial}) {
    Rebuild();
    OpenMeter(resource);
    ScriptELog(EnergyLogBlock(kTwoRecords), resource);
    PrimeELog();
    std::string volt, curr, pow;
    EXPECT_EQ(ELog("VOLT", volt), 0) << resource;
    EXPECT_EQ(ELog("POW", pow), 0) << resource;  // power is never logged
    EXPECT_EQ(ELog("CURR", curr), 0) << resource;
    EXPECT_EQ(volt, List({1, 3})) << resource;
    EXPECT_EQ(curr, List({2, 4})) << resource;
    EXPECT_EQ(pow, "") << resource;
    EXPECT_EQ(ELogExchanges(), 1u) << resource;
  }
}

TEST_P(MeterEnergyLog, SerialBlockIsReadWithTheTerminationOff) {
  OpenMeter(kSerial);
  // 0x3F80000A: a voltage whose first byte is a line feed, which ends a read early
  // unless the termination character is off.
  const std::string payload("\x0A\x00\x80\x3F\x00\x00\x00\x40\x00\x00\x40\x40\x0A\x0A\x0A\x0A", 16);
  ScriptELog(EnergyLogBlock(payload), kSerial);
  PrimeELog();
  Mark();
  std::string volt, curr;
  EXPECT_EQ(ELog("VOLT", volt), 0);
  // The three reads follow the block's layout: '#' and the digit count, then the length "16", then
  // 16 payload bytes plus the line feed, 17 in all. Both termination attributes go off before the
  // command is written and come back after the last read.
  Strings expected = {"viFlush mask=0x4",
                      "KMC_SetIOAttribute attr=0x3FFF00B3 value=0",
                      "KMC_SetIOAttribute attr=0x3FFF0038 value=0",
                      "KMC_WriteString count=19 FETC:ELOG:ARR:DATA?",
                      "KMC_ReadBuf count=2",
                      "KMC_ReadBuf count=2",
                      "KMC_ReadBuf count=17",
                      "KMC_SetIOAttribute attr=0x3FFF00B3 value=2",
                      "KMC_SetIOAttribute attr=0x3FFF0038 value=1"};
  // The KM3300 runs the same serial steps, but under a session lock that spans them all, from the
  // flush to the restored attributes.
  if (Is3300()) {
    expected.insert(expected.begin(), "KMC_Lock");
    expected.push_back("KMC_Unlock");
  }
  EXPECT_EQ(Exchange(), expected);
  EXPECT_EQ(ELog("CURR", curr), 0);
  EXPECT_EQ(volt, List({1.0000011920928955, 3}));
  EXPECT_EQ(curr, List({2, 6.6233062e-33}));
  EXPECT_EQ(IoAttr(VI_ATTR_TERMCHAR_EN, 0), 1u);
  EXPECT_EQ(IoAttr(VI_ATTR_ASRL_END_IN, 0), 2u);
  EXPECT_EQ(znsim::Hub::Get().LockDepth(Session()), 0);
  // The session's next query still ends at its line feed.
  char answer[256] = {};
  EXPECT_EQ(Export<int (*)(int, CObject*, const char*, char*)>("KorDMM_GetELogVoltage")(kMeter, Meter(), "MAX",
                                                                                         answer),
            0);
  EXPECT_STREQ(answer, "12.75");
}

TEST_P(MeterEnergyLog, OtherSessionsOfEachModel) {
  OpenMeter(kLan);
  ScriptELog(EnergyLogBlock(kTwoRecords));
  PrimeELog();
  Mark();
  std::string volt;
  EXPECT_EQ(ELog("VOLT", volt), 0);
  EXPECT_EQ(volt, List({1, 3}));
  // On the LAN the KM3300 still reads by byte counts and turns off only the termination character.
  // The KM2100 changes no attribute: it clears the device and lets viQueryf parse the block.
  const Strings expected =
      Is3300() ? Strings{"KMC_Lock",
                         "viFlush mask=0x10",
                         "KMC_SetIOAttribute attr=0x3FFF0038 value=0",
                         "KMC_WriteString count=19 FETC:ELOG:ARR:DATA?",
                         "KMC_ReadBuf count=2",
                         "KMC_ReadBuf count=2",
                         "KMC_ReadBuf count=17",
                         "KMC_SetIOAttribute attr=0x3FFF0038 value=1",
                         "KMC_Unlock"}
               : Strings{"viClear", "viQueryf write=FETC:ELOG:ARR:DATA?\n read=%#b"};
  EXPECT_EQ(Exchange(), expected);
  for (const auto& e : Calls({"KMC_ReadBuf", "viQueryf"})) EXPECT_EQ(e.lockDepth, Is3300() ? 1 : 0) << e.function;
  EXPECT_EQ(IoAttr(VI_ATTR_TERMCHAR_EN, 0), 1u);
}

TEST_P(MeterEnergyLog, FailedReadEmptiesTheLogAndIsReturnedAtOnce) {
  OpenMeter(kSerial);
  PrimeELog();
  std::string list;
  ASSERT_EQ(ELog("VOLT", list), 0);
  ASSERT_FALSE(list.empty());
  ELog("CURR", list);

  // The third read is the payload, so the failure comes after both header reads have succeeded.
  Fail("KMC_ReadBuf", kTimeout, 3);
  // A million bytes exceeds the needed size of both models, so the status returned is that of the
  // read and not the 200 of the capacity protocol.
  IoBuffer io(1'000'000);
  EXPECT_EQ(GetELog("VOLT", io.data()), kTimeout);
  EXPECT_EQ(io.Text(), "");
  EXPECT_EQ(LastStatus(kMeter), kTimeout);
  // Nothing was handed out: the counts stay 0 and the next calls read nothing.
  EXPECT_EQ(ELog("VOLT", list), 0);
  EXPECT_EQ(list, "");
  EXPECT_EQ(ELog("CURR", list), 0);
  EXPECT_EQ(list, "");
  EXPECT_EQ(ELogExchanges(), 2u);
}

// With this driver the call ends in -201 before anything is cleared, written or queried, and -201
// is also kept as the last status.
TEST_P(MeterEnergyLog, WithoutTheEntriesNothingIsRead) {
  folder_->Link(std::string(ZN_KMC_VARIANTS_DIR) + "/basic/KMC.dll", "IVIDrivers", "KMCBasic.dll");
  Export<void (*)(CObject*, const wchar_t*)>("SetName")(Meter(), L"DM1");
  Open(kMeter, kLan, L"KMCBasic");
  PrimeELog();
  std::string list;
  EXPECT_EQ(ELog("VOLT", list), -201);
  EXPECT_EQ(LastStatus(kMeter), -201);
  EXPECT_TRUE(Calls({"viQueryf", "viClear", "KMC_WriteString"}).empty());
}

// Simulation keeps the hand-out rule, so priming is still needed; both lists then hold 128 values,
// with no lock taken and no session type asked for.
TEST_P(MeterEnergyLog, SimulationBuildsTheLogWithoutTheDriver) {
  Simulate();
  OpenMeter();
  PrimeELog();
  std::string volt, curr;
  EXPECT_EQ(ELog("VOLT", volt), 0);
  EXPECT_EQ(ELog("CURR", curr), 0);
  EXPECT_TRUE(Calls({"KMC_Lock", "KMC_IsSerialSession", "KMC_WriteString", "viQueryf"}).empty());
  ExpectValuesInRange(volt, 40.0, 40.5, 128);
  ExpectValuesInRange(curr, 12.0, 12.5, 128);
}

// Every test runs once per library, and Is3300() selects the expectations where the models differ.
INSTANTIATE_TEST_SUITE_P(Models, MeterEnergyLog, ::testing::ValuesIn(Libraries()), LibraryName);

}  // namespace
}  // namespace kmtest
