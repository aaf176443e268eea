// The power source's readings: the cached "FETC?" exchange over VISA under the driver's
// lock, the single FETC and MEAS queries, simulation, and the faults of the exchange.
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "zn/types.h"

#include "km2100/km_fixture.h"

namespace kmtest {
namespace {

using Strings = std::vector<std::string>;
using Reading = int (*)(int, CObject*, const char*, char*);
using PowReading = int (*)(CObject*, const char*, char*);

// Checks the two ways of reading the power source. Fetch on VOLT, CURR, POW, AH and WHO is served
// by a raw "FETC?" exchange whose five numbers stay valid for 515 ms, while the other Fetch names
// and Measure send one driver query per call. A test scripts the instrument's reply, ages the
// cache through the test clock, then compares the answer text with the journal. Exchanges() counts
// the raw writes and Traffic() lists the driver queries; the two do not overlap, so an empty
// Traffic() says nothing about the raw exchange.
class PowerReadings : public KmTest {
 protected:
  // With the test clock on, a test ages the cache by AdvanceNs, so both sides of the 515 ms limit
  // can be hit exactly and without sleeping.
  void SetUp() override {
    KmTest::SetUp();
    znsim::Hub::Get().UseTestClock(true);
  }
  // Callers pass at least 100 characters for the answer, the size that
  // AnswerNeverOutgrowsItsBuffer holds the library to.
  int Fetch(const char* name, char* answer) { return Export<Reading>("KorDMM_Fetch")(1, Object(), name, answer); }
  int Measure(const char* name, char* answer) { return Export<Reading>("KorDMM_Measure")(1, Object(), name, answer); }
  // The raw "FETC?" exchanges since the mark.
  size_t Exchanges() const { return Calls({"viWrite"}).size(); }
  void Reply(const char* resource, const char* text) {
    znsim::Hub::Get().ScriptReply(resource, "FETC?", text);
  }
};

TEST_P(PowerReadings, CachedNamesShareOneExchange) {
  Open();
  // The numbers are read by position: voltage, current, power, AH, WH. All five differ, so a name
  // that picked the wrong position would show.
  Reply(kLan, "12.5,1.25,15.625,0.5,6.25");
  char answer[100] = {};
  EXPECT_EQ(Fetch("VOLT", answer), 0);
  EXPECT_STREQ(answer, "12.5");
  // At 300 ms the first read is still valid, so the four requests that follow are answered from
  // it. Mixed case and longer spellings such as "curr" and "AHOur" must find the same cached
  // numbers.
  znsim::Hub::Get().AdvanceNs(300'000'000);
  EXPECT_EQ(Fetch("curr", answer), 0);
  EXPECT_STREQ(answer, "1.25");
  EXPECT_EQ(Fetch("POW", answer), 0);
  EXPECT_STREQ(answer, "15.625");
  EXPECT_EQ(Fetch("AHOur", answer), 0);
  EXPECT_STREQ(answer, "0.5");
  EXPECT_EQ(Fetch("WHO", answer), 0);
  EXPECT_STREQ(answer, "6.25");
  EXPECT_EQ(Exchanges(), 1u);
  EXPECT_TRUE(Traffic().empty());  // no driver query for the cached names

  znsim::Hub::Get().AdvanceNs(216'000'000);  // 516 ms after the read
  Reply(kLan, "13,1,13,0.1,1.3");
  // The validity runs from the exchange and not from the last request: the requests at 300 ms did
  // not extend it, or this one, only 216 ms later, would still answer 12.5.
  EXPECT_EQ(Fetch("VOLT", answer), 0);
  EXPECT_STREQ(answer, "13");
  EXPECT_EQ(Exchanges(), 2u);
  EXPECT_EQ(LastStatus(), 0);
}

TEST_P(PowerReadings, ExchangeRunsUnderTheLock) {
  Open();
  char answer[100] = {};
  EXPECT_EQ(Fetch("VOLT", answer), 0);
  const auto calls = Calls({"KMC_Lock", "KMC_Unlock", "viClear", "viFlush", "viWrite", "viRead"});
  Strings order;
  for (const auto& c : calls) order.push_back(c.function);
  // viFlush is in the filter although it is not expected, so the comparison also proves that a LAN
  // session is cleared and not flushed. The clear comes inside the lock and before the write.
  EXPECT_EQ(order, (Strings{"KMC_Lock", "viClear", "viWrite", "viRead", "KMC_Unlock"}));
  for (const auto& c : calls) {
    if (c.function == "viWrite" || c.function == "viRead") {
      EXPECT_EQ(c.lockDepth, 1) << c.function;
    }
  }
  // The raw write bypasses the driver's string calls, so the command has to carry its own newline.
  EXPECT_EQ(Calls({"viWrite"})[0].data, "FETC?\n");
  // A depth of 0 shows that the lock is balanced; a leftover level would keep the session locked
  // after the request.
  EXPECT_EQ(znsim::Hub::Get().LockDepth(Export<ViSession (*)(CObject*)>("GetSession")(Object())), 0);
}

TEST_P(PowerReadings, SerialSessionFlushesInsteadOfClearing) {
  Open(1, kSerial);
  char answer[100] = {};
  EXPECT_EQ(Fetch("VOLT", answer), 0);
  const auto flushes = Calls({"viFlush"});
  // ASSERT and not EXPECT, because the next line indexes the first element.
  ASSERT_EQ(flushes.size(), 1u);
  EXPECT_NE(flushes[0].args.find("0x90"), std::string::npos) << flushes[0].args;
  EXPECT_TRUE(Calls({"viClear"}).empty());
}

// A reply with fewer than five numbers is dropped as a whole, yet the request succeeds and the
// window starts anew. At 600 ms the second exchange brings "1,2,3,4" and the answer stays 12.5; at
// 1000 ms the first read is long stale, but the second is only 400 ms old, so no third exchange
// follows.
TEST_P(PowerReadings, FourNumbersChangeNothingButRenewTheValidity) {
  Open();
  Reply(kLan, "12.5,1.25,15.625,0.5,6.25");
  char answer[100] = {};
  Fetch("VOLT", answer);
  znsim::Hub::Get().AdvanceNs(600'000'000);
  Reply(kLan, "1,2,3,4");
  EXPECT_EQ(Fetch("VOLT", answer), 0);
  EXPECT_STREQ(answer, "12.5");
  znsim::Hub::Get().AdvanceNs(400'000'000);
  EXPECT_EQ(Fetch("CURR", answer), 0);  // still within 515 ms of the four-number read
  EXPECT_EQ(Exchanges(), 2u);
}

// A lock that cannot be taken ends the request at once: its status is returned and kept as the
// last status, and the caller's buffer is left as it was.
TEST_P(PowerReadings, FailedLockMakesNoTrafficAndIsReported) {
  Open();
  znsim::Fault f;
  f.function = "KMC_Lock";
  f.status = -1073807360;
  znsim::Hub::Get().PlanFault(f);
  char answer[100] = "untouched";
  EXPECT_EQ(Fetch("VOLT", answer), -1073807360);
  EXPECT_STREQ(answer, "untouched");
  EXPECT_EQ(LastStatus(), -1073807360);
  EXPECT_EQ(Exchanges(), 0u);
  EXPECT_TRUE(Calls({"KMC_Unlock"}).empty());  // never released what was not taken
  // The next request tries again.
  EXPECT_EQ(Fetch("VOLT", answer), 0);
  // The clock has not moved since the failed request, so this exchange also proves that a failed
  // lock does not start the validity window; otherwise the second request would have been served
  // without traffic.
  EXPECT_EQ(Exchanges(), 1u);
}

// Both halves of the exchange fail in turn with the same status. The second round runs without a
// clock step and still reaches viRead, so the failed write of the first round did not count as a
// valid read.
TEST_P(PowerReadings, FailedReadOrWriteKeepsTheAnswerAndReleasesTheLock) {
  Open();
  for (const char* function : {"viWrite", "viRead"}) {
    znsim::Fault f;
    f.function = function;
    f.status = static_cast<int32_t>(0xBFFF0015u);
    znsim::Hub::Get().PlanFault(f);
    char answer[100] = "untouched";
    // The mark is set in each round so that the single KMC_Unlock counted below belongs to this
    // round's failure.
    Mark();
    EXPECT_EQ(Fetch("POW", answer), static_cast<int32_t>(0xBFFF0015u)) << function;
    EXPECT_STREQ(answer, "untouched");
    EXPECT_EQ(Calls({"KMC_Unlock"}).size(), 1u);
    EXPECT_EQ(znsim::Hub::Get().LockDepth(Export<ViSession (*)(CObject*)>("GetSession")(Object())), 0);
  }
}

TEST_P(PowerReadings, FailedUnlockIsTriedAgainUntilTheLockIsFree) {
  Open();
  znsim::Fault f;
  f.function = "KMC_Unlock";
  f.status = static_cast<int32_t>(0xBFFF009Cu);
  znsim::Hub::Get().PlanFault(f);  // the first release fails
  Reply(kLan, "12.5,1.25,15.625,0.5,6.25");
  char answer[100] = {};
  EXPECT_EQ(Fetch("VOLT", answer), 0);
  EXPECT_STREQ(answer, "12.5");
  EXPECT_EQ(Calls({"KMC_Unlock"}).size(), 2u);
  EXPECT_EQ(znsim::Hub::Get().LockDepth(Export<ViSession (*)(CObject*)>("GetSession")(Object())), 0);
}

// The debug line belongs to the KM3300 alone. Comparing with Is3300() makes the test demand the
// line there and its absence on the KM2100. The match is exact, trailing space and newline
// included, and -1073807339 is 0xBFFF0015 as a signed decimal.
TEST_P(PowerReadings, Km3300AhFailureDebugLine) {
  Open();
  znsim::Fault f;
  f.function = "viRead";
  f.status = static_cast<int32_t>(0xBFFF0015u);
  znsim::Hub::Get().PlanFault(f);
  char answer[100] = {};
  Fetch("AH", answer);
  bool seen = false;
  for (const auto& line : znsim::Hub::Get().DebugLines())
    seen = seen || line == L"[KM3300] Fetch AH failed. error = -1073807339 \n";
  EXPECT_EQ(seen, Is3300());
}

TEST_P(PowerReadings, WithoutTheLockEntriesNoExchange) {
  // The variant is linked under a name of its own before Open, since Open loads the driver by that
  // name.
  folder_->Link(std::string(ZN_KMC_VARIANTS_DIR) + "/no_lock/KMC.dll", "IVIDrivers", "KMCNoLock.dll");
  Open(1, kLan, L"KMCNoLock");
  char answer[100] = "untouched";
  // Without the lock entries both models skip the exchange and leave the answer alone; they differ
  // in the return value, -201 on the KM3300 and 0 on the KM2100.
  EXPECT_EQ(Fetch("VOLT", answer), Is3300() ? -201 : 0);
  EXPECT_STREQ(answer, "untouched");
  EXPECT_EQ(Exchanges(), 0u);
}

TEST_P(PowerReadings, SessionNotOpenedByThisObjectHasNoCache) {
  // A session handed over with SetSession never bound the cache.
  ASSERT_EQ(Export<int (*)(CObject*, const wchar_t*)>("LoadDriver")(Object(), L"KMC"), 1);
  Export<void (*)(CObject*, ViSession)>("SetSession")(Object(), 7);
  char answer[100] = "untouched";
  EXPECT_EQ(Fetch("WHOur", answer), Is3300() ? -201 : 0);
  EXPECT_STREQ(answer, "untouched");
  EXPECT_EQ(LastStatus(), Is3300() ? -201 : 0);
  EXPECT_EQ(Exchanges(), 0u);
  EXPECT_TRUE(Calls({"KMC_Lock"}).empty());
}

// Each name must lead to exactly one driver query, whatever its letter case. Several spellings
// share a query, as VLOC, VoltLoc, LOCV and LOCVOLT do, and a name not in the library's table
// falls back to the bare "FETC?" or "MEAS?".
TEST_P(PowerReadings, FetchAndMeasureNames) {
  Open();
  struct Row {
    bool fetch;
    const char* name;
    const char* query;
  } rows[] = {
      {true, "Cap", "S FETC:CAP?"},          {true, "VMin", "S FETC:VOLT:MIN?"},   {true, "vmax", "S FETC:VOLT:MAX?"},
      {true, "VLow", "S FETC:VOLT:LOW?"},    {true, "VHigh", "S FETC:VOLT:HIGH?"}, {true, "IMin", "S FETC:CURR:MIN?"},
      {true, "IMax", "S FETC:CURR:MAX?"},    {true, "ILow", "S FETC:CURR:LOW?"},   {true, "IHigh", "S FETC:CURR:HIGH?"},
      {true, "PMin", "S FETC:POW:MIN?"},     {true, "PMax", "S FETC:POW:MAX?"},    {true, "Ener", "S FETC:ENER?"},
      {true, "Energy", "S FETC:ENER?"},      {true, "VLOC", "S FETC:LOC:VOLT?"},   {true, "VoltLoc", "S FETC:LOC:VOLT?"},
      {true, "LOCV", "S FETC:LOC:VOLT?"},    {true, "LOCVOLT", "S FETC:LOC:VOLT?"}, {true, "VREM", "S FETC:REM:VOLT?"},
      {true, "VOLTREM", "S FETC:REM:VOLT?"}, {true, "REMV", "S FETC:REM:VOLT?"},   {true, "REMVOLT", "S FETC:REM:VOLT?"},
      {true, "Other", "S FETC?"},            {false, "VOLT", "S MEAS:VOLT?"},      {false, "VMin", "S MEAS:VOLT:MIN?"},
      {false, "VMax", "S MEAS:VOLT:MAX?"},   {false, "VLow", "S MEAS:VOLT:LOW?"},  {false, "VHigh", "S MEAS:VOLT:HIGH?"},
      {false, "CURR", "S MEAS:CURR?"},       {false, "IMin", "S MEAS:CURR:MIN?"},  {false, "IMax", "S MEAS:CURR:MAX?"},
      {false, "ILow", "S MEAS:CURR:LOW?"},   {false, "IHigh", "S MEAS:CURR:HIGH?"}, {false, "POW", "S MEAS:POW?"},
      {false, "PMin", "S MEAS:POW:MIN?"},    {false, "PMax", "S MEAS:POW:MAX?"},   {false, "Cap", "S MEAS:CAP?"},
      {false, "Ener", "S MEAS:ENER?"},       {false, "Energy", "S MEAS:ENER?"},    {false, "AH", "S MEAS:AHO?"},
      {false, "AHO", "S MEAS:AHO?"},         {false, "ahour", "S MEAS:AHO?"},      {false, "WH", "S MEAS:WHO?"},
      {false, "WHO", "S MEAS:WHO?"},         {false, "WHOur", "S MEAS:WHO?"},      {false, "RV", "S MEAS:REM:VOLT?"},
      {false, "RemVolt", "S MEAS:REM:VOLT?"}, {false, "RemoteVolt", "S MEAS:REM:VOLT?"},
      {false, "Reverse", "S SYSTem:ANTI:ACCEss?"}, {false, "Other", "S MEAS?"},
  };
  for (const Row& row : rows) {
    char answer[100] = {};
    Mark();
    EXPECT_EQ(row.fetch ? Fetch(row.name, answer) : Measure(row.name, answer), 0) << row.name;
    EXPECT_EQ(Traffic(), Strings{row.query}) << row.name;
    EXPECT_EQ(std::string(answer).find('.') != std::string::npos, true) << row.name << " " << answer;  // "%f"
  }
}

// Each operation knows only the suffixes of its own quantity: an empty name, or "VMin" given to
// the current operation, falls back to the plain query.
TEST_P(PowerReadings, MeasureOperationsOfThePowerFamily) {
  Open();
  struct Row {
    const char* op;
    const char* name;
    const char* query;
  } rows[] = {{"KorPow_MeasureVoltage", "", "S MEAS:VOLT?"},      {"KorPow_MeasureVoltage", "vlow", "S MEAS:VOLT:LOW?"},
              {"KorPow_MeasureVoltage", "VHigh", "S MEAS:VOLT:HIGH?"}, {"KorPow_MeasureCurrent", "IMin", "S MEAS:CURR:MIN?"},
              {"KorPow_MeasureCurrent", "VMin", "S MEAS:CURR?"},   {"KorPow_MeasurePower", "PHigh", "S MEAS:POW:HIGH?"},
              {"KorPow_MeasurePower", "pmax", "S MEAS:POW:MAX?"}};
  for (const Row& row : rows) {
    char answer[100] = {};
    Mark();
    EXPECT_EQ(Export<PowReading>(row.op)(Object(), row.name, answer), 0) << row.op;
    EXPECT_EQ(Traffic(), Strings{row.query}) << row.op << " " << row.name;
  }
  // A failed query answers 0.
  znsim::Fault f;
  f.function = "KMC_QuerySingle";
  f.status = -1073807339;
  znsim::Hub::Get().PlanFault(f);
  char answer[100] = {};
  EXPECT_EQ(Export<PowReading>("KorPow_MeasureVoltage")(Object(), "", answer), -1073807339);
  // Unlike the cached path, which leaves the buffer untouched on failure, this one writes a zero
  // next to the error status, so the text alone does not tell a failure from a true zero.
  EXPECT_STREQ(answer, "0.000000");
}

TEST_P(PowerReadings, SimulatedValues) {
  // The file is written before Open because LoadDriver reads the Simulate flag.
  WriteSettings(Is3300() ? "[KM3300]\nSimulate=1\n" : "[KM2100]\nSimulate=1\n");
  Open();
  char answer[100] = {};
  EXPECT_EQ(Measure("VOLT", answer), 0);
  EXPECT_STREQ(answer, "0.000000");
  // The simulated values are drawn at random, so twenty rounds check their range instead of one
  // fixed text.
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(Measure("WHO", answer), 0);
    const double who = std::atof(answer);
    EXPECT_GE(who, 10.0);
    EXPECT_LE(who, 10.1001);
    EXPECT_EQ(Export<PowReading>("KorPow_MeasurePower")(Object(), "", answer), 0);
    const double pow = std::atof(answer);
    EXPECT_GE(pow, 100.0);
    EXPECT_LE(pow, 120.0);
  }
  EXPECT_EQ(Fetch("Cap", answer), 0);
  EXPECT_STREQ(answer, "0.000000");
  EXPECT_TRUE(Traffic().empty());
  Mark();
  EXPECT_EQ(Fetch("VOLT", answer), 0);  // the cached names still make the exchange
  EXPECT_EQ(Exchanges(), 1u);
}

TEST_P(PowerReadings, RandomDrawAlsoInRealMode) {
  Open();
  // The queued number lies inside the 10 to 10.1 range of the draw. The test looks at the draw and
  // its bounds, not at the answer.
  znsim::Hub::Get().QueueRandom(10.05);
  char answer[100] = {};
  EXPECT_EQ(Measure("RemVolt", answer), 0);
  const auto draws = Calls({"znRand_d"});
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].args, "10,10.1");
  Mark();
  EXPECT_EQ(Measure("Reverse", answer), 0);
  EXPECT_EQ(Calls({"znRand_l"}).size(), 1u);
}

TEST_P(PowerReadings, AnswerNeverOutgrowsItsBuffer) {
  Open();
  // "%f" writes 1e30 with 31 digits before the point and 6 after it, 38 characters in all, which
  // makes it a long answer that still fits in 100.
  znsim::Hub::Get().ScriptReply(kLan, "MEAS:VOLT?", "1e30");
  char answer[120];
  // The last 20 bytes serve as a guard: a write past the first 100 would change the 0xCC pattern
  // there.
  std::fill(std::begin(answer), std::end(answer), '\xCC');
  EXPECT_EQ(Measure("VOLT", answer), 0);
  EXPECT_LT(std::strlen(answer), 100u);
  for (int i = 100; i < 120; ++i) EXPECT_EQ(answer[i], '\xCC');
}

TEST_P(PowerReadings, HostLocaleDoesNotChangeNumbers) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // The name is copied because a later setlocale call may overwrite the string it points to.
  const std::string saved = previous ? previous : "C";
  // A German locale uses a decimal comma, so parsing or printing that followed the host's locale
  // would cut "12.5" at the point or answer "1,500000".
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
  Open();
  Reply(kLan, "12.5,1.25,15.625,0.5,6.25");
  char answer[100] = {};
  EXPECT_EQ(Fetch("POW", answer), 0);
  EXPECT_STREQ(answer, "15.625");
  znsim::Hub::Get().ScriptReply(kLan, "MEAS:VOLT?", "1.5");
  EXPECT_EQ(Measure("VOLT", answer), 0);
  EXPECT_STREQ(answer, "1.500000");
  // The locale is process-wide and would leak into later tests. The checks above are EXPECTs, so a
  // failed one does not skip this line.
  std::setlocale(LC_ALL, saved.c_str());
}

INSTANTIATE_TEST_SUITE_P(Models, PowerReadings, ::testing::ValuesIn(Libraries()), LibraryName);

}  // namespace
}  // namespace kmtest
