// The cached five-value "FETC?" exchange of the power source and the load: its validity
// on the test clock (the expiry plus 15 ms for the power source, the expiry alone for the
// load), the exchange under the IVI engine's lock, the parse (all five or nothing), and
// the failures of the lock, the write and the read.
#include <cstring>

#include "km1800/km1800_fixture.h"

namespace km1800test {
namespace {

using Fetch = int (*)(int, CObject*, const char*, char*);

class CachedFetch : public Km1800Test {
 protected:
  void SetUp() override {
    Km1800Test::SetUp();
    znsim::Hub::Get().UseTestClock(true);
  }
  int FetchOf(int kind, const char* name, char* answer) {
    return Export<Fetch>("KorDMM_Fetch")(kind, Object(kind), name, answer);
  }
  size_t Exchanges() const { return Calls({"viWrite"}).size(); }
  void Reply(const char* text) { znsim::Hub::Get().ScriptReply(kLan, "CHAN 2; FETC?", text); }
  static void AdvanceUs(int64_t us) { znsim::Hub::Get().AdvanceNs(us * 1000); }
};

TEST_F(CachedFetch, ValidityIsTheExpiryPlusFifteenForThePowerSourceAndTheExpiryForTheLoad) {
  struct Row {
    int kind;
    intptr_t expiryMs;
    int64_t afterUs;  // after the first exchange
    bool again;       // a second exchange
  };
  const Row rows[] = {
      {kPower, 0, 14'900, false},    {kPower, 0, 15'000, true},   {kPower, 0, 20'000, true},
      {kPower, 500, 514'900, false}, {kPower, 500, 515'000, true}, {kPower, -20, 14'900, false},
      {kPower, -20, 15'000, true},   {kLoad, 0, 0, true},         {kLoad, 500, 100'000, false},
      {kLoad, 500, 499'900, false},  {kLoad, 500, 500'000, true},  {kLoad, 500, 510'000, true},
      {kLoad, -1, 0, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("kind " + std::to_string(row.kind) + " expiry " + std::to_string(row.expiryMs) + " after " +
                 std::to_string(row.afterUs) + " us");
    const WrapperObjectMap fresh = lib_->Objects(L"KM1800", L"KM1800PI");
    objects_ = fresh;
    Open(row.kind, kLan, L"", L"2");
    SetAttribute(row.kind, 601, reinterpret_cast<void*>(row.expiryMs));
    char answer[32] = {};
    EXPECT_EQ(FetchOf(row.kind, "Volt", answer), 0);
    AdvanceUs(row.afterUs);
    EXPECT_EQ(FetchOf(row.kind, "Curr", answer), 0);
    EXPECT_EQ(Exchanges(), row.again ? 2u : 1u);
  }
}

TEST_F(CachedFetch, OneExchangeUnderTheLockServesEveryCachedName) {
  Open(kPower, kLan, L"", L"2");
  Reply("12.5,1.25,15.625,0.5,6.25");
  const struct {
    const char* name;
    const char* value;
  } rows[] = {{"Volt", "12.5"}, {"CURRENT", "1.25"}, {"pow", "15.625"}, {"CAP", "0.5"},
              {"AHOUR", "0.5"}, {"wh", "6.25"},      {" VRMS ", "12.5"}};
  for (const auto& row : rows) {
    char answer[32] = {};
    EXPECT_EQ(FetchOf(kPower, row.name, answer), 0) << row.name;
    EXPECT_STREQ(answer, row.value) << row.name;
  }
  EXPECT_EQ(Traffic(), (Strings{"I Ivi_LockSession @1", "I Ivi_IOSession @1", "V viClear @1",
                                "V viWrite CHAN 2; FETC?\n @1", "V viRead @1", "I Ivi_UnlockSession"}));
  EXPECT_EQ(Calls({"viRead"})[0].args, "count=256");
  EXPECT_EQ(znsim::Hub::Get().LockDepth(Session()), 0);
}

// A reading still valid answers with the status the previous operation left.
TEST_F(CachedFetch, ValidReadingKeepsThePreviousStatus) {
  Open();
  char answer[32] = {};
  EXPECT_EQ(FetchOf(kPower, "Volt", answer), 0);
  SetAttribute(kPower, 543, reinterpret_cast<void*>(intptr_t{77}));
  EXPECT_EQ(FetchOf(kPower, "Curr", answer), 77);
  EXPECT_EQ(Exchanges(), 1u);
}

TEST_F(CachedFetch, AllFiveValuesOrNothing) {
  const struct {
    const char* reply;
    const char* volt;  // answered after the reply
  } rows[] = {
      {"12.5,1.25,15.625,0.5,6.25", "12.5"}, {"1,2,3,4", "12.5"},      {"garbage", "12.5"},
      {"1,2,3,4,5,6", "12.5"},               {"1, 2 ,3,4,5", "12.5"},  {"", "12.5"},
      {"2,1,2,0.1,0.2\r", "2"},              {"-3e1,1,2,0.1,0.2", "-30"},
  };
  Open(kPower, kLan, L"", L"2");
  for (const auto& row : rows) {
    Reply(row.reply);
    AdvanceUs(20'000);
    char answer[32] = {};
    EXPECT_EQ(FetchOf(kPower, "Volt", answer), 0) << row.reply;
    EXPECT_STREQ(answer, row.volt) << row.reply;
  }
  // Even an unread reply renews the time of the reading.
  const size_t before = Exchanges();
  Reply("1,2,3");
  AdvanceUs(20'000);
  char answer[32] = {};
  FetchOf(kPower, "Volt", answer);
  AdvanceUs(10'000);
  FetchOf(kPower, "Volt", answer);
  EXPECT_EQ(Exchanges(), before + 1);
}

TEST_F(CachedFetch, FailuresReleaseOnlyTheLockThatWasTaken) {
  const struct {
    const char* function;
    int32_t status;
    Strings traffic;
  } rows[] = {
      {"Ivi_LockSession", -1074130544, {"I Ivi_LockSession"}},
      {"viWrite", -1073807339,
       {"I Ivi_LockSession @1", "I Ivi_IOSession @1", "V viClear @1", "V viWrite CHAN 1; FETC?\n @1",
        "I Ivi_UnlockSession"}},
      {"viRead", -1073807339,
       {"I Ivi_LockSession @1", "I Ivi_IOSession @1", "V viClear @1", "V viWrite CHAN 1; FETC?\n @1",
        "V viRead @1", "I Ivi_UnlockSession"}},
  };
  Open();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.function);
    Fail(row.function, row.status);
    AdvanceUs(20'000);
    Mark();
    char answer[32] = "untouched";
    EXPECT_EQ(FetchOf(kPower, "Volt", answer), row.status);
    EXPECT_STREQ(answer, "untouched");
    EXPECT_EQ(LastStatus(), row.status);
    EXPECT_EQ(Traffic(), row.traffic);
    EXPECT_EQ(znsim::Hub::Get().LockDepth(Session()), 0);
    // Nothing was renewed: the next request tries again.
    Mark();
    EXPECT_EQ(FetchOf(kPower, "Volt", answer), 0);
    EXPECT_EQ(Exchanges(), 1u);
  }
}

// The engine's unlock is never called for a lock it refused, also when it would answer.
TEST_F(CachedFetch, SerialResourceFlushesTheLoadToo) {
  Open(kLoad, kSerial);
  char answer[32] = {};
  EXPECT_EQ(FetchOf(kLoad, "POWER", answer), 0);
  EXPECT_EQ(Traffic(), (Strings{"I Ivi_LockSession @1", "I Ivi_IOSession @1", "V viFlush mask=0x90 @1",
                                "V viWrite CHAN 1; FETC?\n @1", "V viRead @1", "I Ivi_UnlockSession"}));
}

}  // namespace
}  // namespace km1800test
