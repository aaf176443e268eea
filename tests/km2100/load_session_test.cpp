// The load's session: readiness of every operation, a driver that lacks entries, the
// status word, the device function, the product type and the channel override.
#include "km2100/load_fixture.h"
#include "sim/km_models/km_models.h"

namespace kmtest {
namespace {

using QueryStatusFn = int (*)(CObject*, int, int, int*);

// Every operation of the load, once. The KM3300's transient family keeps the base
// answer, which needs no session.
const std::vector<LoadCall>& EveryOperation() {
  // Built at the first call and kept for the whole run, so the returned reference stays valid.
  // Every entry must have a shape that LoadTest::Call knows, otherwise the call throws: one text
  // and one answer give 1 * 10 + 1 = 11. A new operation is covered by the refusal tests only once
  // it is listed here.
  static const std::vector<LoadCall> calls = {
      {"KorLoad_Cls"}, {"KorLoad_Rst"}, {"KorLoad_RemoteMode"}, {"KorLoad_LocalMode"},
      {"KorLoad_SystemError", {}, 1}, {"KorLoad_SetChannelNum", {"1"}}, {"KorLoad_SetInputState", {"1"}},
      {"KorLoad_GetInputState", {}, 1}, {"KorLoad_SetInputDelay", {"1", "1"}}, {"KorLoad_SetInputSync", {"1"}},
      {"KorLoad_ClearProtection"}, {"KorLoad_SetFunction", {"CC"}}, {"KorLoad_GetFunction", {}, 1},
      {"KorLoad_SetFuncMode", {"FIX"}}, {"KorLoad_SetRemoteSense", {"1"}}, {"KorLoad_SetTrigger"},
      {"KorLoad_SetTrigSource", {"ACQ", "BUS"}}, {"KorLoad_SetTrigCurrent", {"", "1"}},
      {"KorLoad_SetTrigVoltage", {"", "1"}}, {"KorLoad_SetTrigPower", {"", "1"}},
      {"KorLoad_SetTrigResistance", {"", "1"}}, {"KorLoad_SetVoltage", {"", "1"}}, {"KorLoad_SetVoltRange", {"1"}},
      {"KorLoad_GetVoltRange", {"MAX"}, 1}, {"KorLoad_SetVoltOn", {"1"}}, {"KorLoad_SetVoltLatch", {"1"}},
      {"KorLoad_SetVoltSlewPositive", {"1"}}, {"KorLoad_SetVoltSlewNegative", {"1"}},
      {"KorLoad_SetCurrent", {"", "1"}}, {"KorLoad_SetCurrRange", {"1"}}, {"KorLoad_GetCurrRange", {"MAX"}, 1},
      {"KorLoad_SetCurrProtect", {"1"}}, {"KorLoad_SetCurrProtState", {"1"}}, {"KorLoad_SetCurrRiseTime", {"1"}},
      {"KorLoad_SetCurrFallTime", {"1"}}, {"KorLoad_SetPower", {"", "1"}}, {"KorLoad_SetPowRange", {"1"}},
      {"KorLoad_SetResistance", {"", "1"}}, {"KorLoad_SetResRange", {"1"}}, {"KorLoad_SetListMode", {"VOLT"}},
      {"KorLoad_SetListEdit", {}, 0, "1"}, {"KorLoad_SetListRepeat", {"1"}}, {"KorLoad_SetListStep", {"1"}},
      {"KorLoad_SetListVolt", {"1", "1"}}, {"KorLoad_SetListWidth", {"1", "1"}}, {"KorLoad_SetListSlope", {"1", "1"}},
      {"KorLoad_SetListTermStatus", {"1"}}, {"KorLoad_SetListSave", {"1"}}, {"KorLoad_SetListRecall", {"1"}},
      {"KorLoad_SetTranState", {"1"}}, {"KorLoad_SetTranMode", {"1"}}, {"KorLoad_SetTranLevelA", {"1"}},
      {"KorLoad_SetTranLevelB", {"1"}}, {"KorLoad_SetTranWidthA", {"1"}}, {"KorLoad_SetTranWidthB", {"1"}},
      {"KorLoad_SetVoltTranMode", {"1"}}, {"KorLoad_SetCurrTranMode", {"1"}}, {"KorLoad_SetPowTranMode", {"1"}},
      {"KorLoad_SetResTranMode", {"1"}}, {"KorLoad_GetStatQuesCond", {}, 1}, {"KorLoad_GetStatOperCond", {}, 1},
      {"KorLoad_MeasureVoltage", {""}, 1}, {"KorLoad_MeasureCurrent", {""}, 1}, {"KorLoad_MeasurePower", {""}, 1},
      {"KorLoad_MeasureCapability", {""}, 1}, {"ZnGetInstrInfo", {}, 1}, {"ZnPreConfig"},
  };
  return calls;
}

// The refusal tests fill every output with a marker first ("untouched", -5 or 9), so that a buffer
// written in spite of the refusal is noticed. A refusal has three sides to check: the result, the
// outputs and the stored status.
class LoadSession : public LoadTest {
 protected:
  // Every operation refuses with -201, sends nothing, writes no buffer and, apart from
  // the preset (which stores the refusal it got), keeps the last status.
  void ExpectEveryOperationRefused(int lastStatus) {
    for (const LoadCall& call : EveryOperation()) {
      SCOPED_TRACE(call.op);
      char answers[2][256] = {"untouched", "untouched"};
      // These operations answer 500 whether or not there is a session, so -201 cannot be expected
      // from them.
      const bool base = Is3300() && IsTransient(call.op);
      EXPECT_EQ(Call(call, answers), base ? 500 : -201);
      EXPECT_STREQ(answers[0], "untouched");
      const bool preset = std::string(call.op) == "ZnPreConfig";
      EXPECT_EQ(LoadStatus(), preset ? -201 : lastStatus);
      // Puts the last status back after each operation. The preset has just replaced it with -201,
      // and without this step the final status check below would fail, since the preset is the
      // last entry of the list.
      Export<int (*)(CObject*, int, void*)>("ZnSetAttribute")(Object(kLoad), 543, reinterpret_cast<void*>(intptr_t{lastStatus}));
    }
    for (const char* op : {"KorDMM_Measure", "KorDMM_Fetch"}) {
      char answer[100] = "untouched";
      EXPECT_EQ(Dmm(op, "VOLT", answer), -201) << op;
      EXPECT_STREQ(answer, "untouched");
    }
    int out[2] = {-5, -5};
    EXPECT_EQ(Export<QueryStatusFn>("KorLoad_QueryStatus")(Object(kLoad), -1, -1, out), -201);
    EXPECT_EQ(out[0], -5);
    EXPECT_EQ(out[1], -5);
    int type = 9;
    EXPECT_EQ(Export<int32_t (*)(CObject*, int*)>("ZnGetProductType")(Object(kLoad), &type), -201);
    EXPECT_EQ(type, 9);
    EXPECT_EQ(LoadStatus(), lastStatus);
    // Covers everything since the last Mark, so a single command sent by any of the calls above
    // fails here.
    EXPECT_TRUE(Traffic().empty());
  }
};

TEST_P(LoadSession, WithoutDriverEveryOperationRefuses) {
  // A new object already has this status before its first operation, and the refusals must not
  // replace it.
  ExpectEveryOperationRefused(kInitialStatus);
}

TEST_P(LoadSession, WithDriverButNoSessionEveryOperationRefuses) {
  // The driver loads with the result 1, but that alone opens no session, so the same refusals are
  // expected as without a driver.
  ASSERT_EQ(Export<int (*)(CObject*, const wchar_t*)>("LoadDriver")(Object(kLoad), L"KMC"), 1);
  Mark();
  ExpectEveryOperationRefused(kInitialStatus);
}

TEST_P(LoadSession, DriverWithoutTheQueryEntriesRefusesWithoutSending) {
  // The basic driver has only the twelve inherent entries.
  folder_->Link(std::string(ZN_KMC_VARIANTS_DIR) + "/basic/KMC.dll", "IVIDrivers", "KMCBasic.dll");
  // The load is opened through the reduced driver, so the refusals below are due to the missing
  // entries and not to a missing session.
  Open(kLoad, kLan, L"KMCBasic");
  for (const LoadCall& call : EveryOperation()) {
    SCOPED_TRACE(call.op);
    // Each operation starts from a last status of 0. One that merely handed back the stored status
    // would then answer 0 and be caught.
    Export<int (*)(CObject*, int, void*)>("ZnSetAttribute")(Object(kLoad), 543, nullptr);
    char answers[2][256] = {"untouched", "untouched"};
    const int status = Call(call, answers);
    // On the KM2100 KorLoad_SetListEdit sends nothing, so it needs no driver entry. The KM3300 has
    // a command for it and must refuse.
    if (std::string(call.op) == "KorLoad_SetChannelNum" || (std::string(call.op) == "KorLoad_SetListEdit" && !Is3300()))
      EXPECT_EQ(status, 0);  // accepted: nothing to send
    else
      EXPECT_EQ(status, Is3300() && IsTransient(call.op) ? 500 : -201);
    EXPECT_STREQ(answers[0], "untouched");
  }
  for (const char* op : {"KorDMM_Measure", "KorDMM_Fetch"}) {
    char answer[100] = "untouched";
    EXPECT_EQ(Dmm(op, "VOLT", answer), -201) << op;
    EXPECT_STREQ(answer, "untouched");
  }
  // The last status was 0 before: the status word must not report it as its success.
  Export<int (*)(CObject*, int, void*)>("ZnSetAttribute")(Object(kLoad), 543, nullptr);
  int out[2] = {-5, -5};
  // KorLoad_QueryStatus answers 1 for success and 0 for failure, so 0 here means that it failed.
  // With no session at all it answers -201 instead.
  EXPECT_EQ(Export<QueryStatusFn>("KorLoad_QueryStatus")(Object(kLoad), -1, -1, out), 0);
  EXPECT_TRUE(Traffic().empty());
}

TEST_P(LoadSession, StatusWordMapping) {
  OpenLoad();
  // Each row sets bits of the questionable register and gives the bits expected in the second
  // output word. Bits 0x08 and 0x10 share the result 0x4, while 0x0300 and 0x8800 have none. The
  // word is then masked with `high`: 0x0021 maps to 0x2 | 0x800 = 0x802, and the mask 0x800 leaves
  // 0x800. A mask of -1 keeps all bits.
  struct Row {
    uint32_t ques;
    int high;
    int expected;
  } rows[] = {{0x0001, -1, 0x2},      {0x0002, -1, 0x1},     {0x0004, -1, 0x1},    {0x0018, -1, 0x4},
              {0x0020, -1, 0x800},    {0x0040, -1, 0x8},     {0x0080, -1, 0x400},  {0x0400, -1, 0x1000},
              {0x1000, -1, 0x40000},  {0x2000, -1, 0x100000}, {0x4000, -1, 0x10},  {0x0300, -1, 0},
              {0x8800, -1, 0},        {0x7FFF, 0, 0},        {0x0021, 0x800, 0x800}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.ques);
    // The simulated instrument keeps the register as decimal text, so 0x0018 is stored as "24".
    Instrument().State()[znsim::km::kQuesKey] = std::to_string(row.ques);
    int out[2] = {-5, -5};
    Mark();
    EXPECT_EQ(Export<QueryStatusFn>("KorLoad_QueryStatus")(Object(kLoad), -1, row.high, out), 1);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], row.expected);
    // Both registers are read for every row, even when the mask is 0 and the word must come out
    // empty.
    EXPECT_EQ(Traffic(), (Strings{"L STAT:QUES?", "L STAT:OPER?"}));
  }
}

TEST_P(LoadSession, StatusWordFailures) {
  OpenLoad();
  Instrument().State()[znsim::km::kQuesKey] = "1";
  int out[2] = {-5, -5};
  FailNext("KMC_QueryLong");  // STAT:QUES? fails, STAT:OPER? succeeds
  // A failed first query counts as a register of 0, so the word is 0 although the register holds
  // 1. The result still reports success, because it follows the second query.
  EXPECT_EQ(Export<QueryStatusFn>("KorLoad_QueryStatus")(Object(kLoad), -1, -1, out), 1);
  EXPECT_EQ(out[1], 0);
  // Now the first query succeeds and its bit 0x1 arrives as 0x2, but the failure of the second
  // decides the result. The output words can therefore be filled even when the answer is 0.
  FailNext("KMC_QueryLong", kIoError, 2);  // STAT:OPER? fails
  EXPECT_EQ(Export<QueryStatusFn>("KorLoad_QueryStatus")(Object(kLoad), -1, -1, out), 0);
  EXPECT_EQ(out[1], 2);
  EXPECT_EQ(LoadStatus(), kIoError);
}

TEST_P(LoadSession, DeviceFunction) {
  using SetFn = int32_t (*)(CObject*, int);
  EXPECT_EQ(Export<SetFn>("ZnSetDeviceFunction")(Object(kLoad), 2), -201);  // no driver
  OpenLoad();
  // Answered without asking the instrument, as the empty traffic in the next check shows.
  EXPECT_EQ(Export<int (*)(CObject*)>("ZnGetDeviceFunction")(Object(kLoad)), 255);
  EXPECT_TRUE(Traffic().empty());
  // Only 2 selects the load; 0, 1 and 3 all select the source.
  for (int function : {0, 1, 2, 3}) {
    Mark();
    EXPECT_EQ(Export<SetFn>("ZnSetDeviceFunction")(Object(kLoad), function), 0);
    EXPECT_EQ(Traffic(), Strings{function == 2 ? "W SYST:FUNC LOAD" : "W SYST:FUNC SOUR"});
  }
  // The loop ends with 3, so the source is what the instrument has kept.
  EXPECT_EQ(Instrument().State()["SYST:FUNC"], "SOUR");
}

TEST_P(LoadSession, ProductType) {
  OpenLoad();
  using TypeFn = int32_t (*)(CObject*, int*);
  int type = -1;
  EXPECT_EQ(Export<TypeFn>("ZnGetProductType")(Object(kLoad), &type), 0);
  EXPECT_EQ(type, Is3300() ? 3300 : 2100);
  EXPECT_EQ(Traffic(), Strings{"Q PROD:TYPE?"});
  FailNext("KMC_QueryString");
  type = 9;
  EXPECT_EQ(Export<TypeFn>("ZnGetProductType")(Object(kLoad), &type), kIoError);
  // A failed query leaves the caller's number alone, unlike a failed reading, which answers zero.
  EXPECT_EQ(type, 9);
}

TEST_P(LoadSession, ChannelTextBecomesTheNumber) {
  // The channel number cannot be seen in the load's own traffic here. The extension receives it as
  // an argument of BackupEx, so that call is used to observe it.
  folder_->LinkAll(ZN_EXTENSIONS_DIR, "ZNWrapperExtensions");
  OpenLoad();
  using SetChannel = void (*)(CObject*, const wchar_t*);
  // Leading letters c and h are dropped in either case and order, so "CH12" gives 12 and "hc2"
  // gives 2. When no number follows, as in "chx", the channel becomes 0.
  for (const auto& [text, expected] : std::vector<std::pair<const wchar_t*, std::string>>{
           {L"ch3", "3"}, {L"CH12", "12"}, {L"7", "7"}, {L"chx", "0"}, {L"hc2", "2"}}) {
    Export<SetChannel>("SetChannel")(Object(kLoad), text);
    ASSERT_EQ(Export<int (*)(CObject*, const char*)>("LoadExtendedLib")(Object(kLoad), "ExtA"), 1);
    Mark();
    // Setting attribute 1200 is what makes the wrapper call BackupEx in the loaded extension.
    Export<int (*)(CObject*, int, void*)>("ZnSetAttribute")(Object(kLoad), 1200, nullptr);
    const auto backups = Calls({"BackupEx"});
    // Must stop the test when it fails, because the next line reads the first element.
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].args, "channel=" + expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Models, LoadSession, ::testing::ValuesIn(Libraries()), LibraryName);

}  // namespace
}  // namespace kmtest
