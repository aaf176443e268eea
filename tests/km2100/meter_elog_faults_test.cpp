// The energy-log exchange when something goes wrong: malformed blocks, failing steps,
// their log and debug lines, and the lock and termination character given back on
// every path.
#include "km2100/meter_fixture.h"

namespace kmtest {
namespace {

using Strings = std::vector<std::string>;
using znsim::km::BlockFault;
using znsim::km::EnergyLogBlock;
using znsim::km::MalformedEnergyLogBlock;

class MeterELogFaults : public MeterTest {
 protected:
  // What the session shows after an exchange: termination back on, lock released.
  void ExpectRestored(bool serial, const std::string& label) {
    EXPECT_EQ(IoAttr(VI_ATTR_TERMCHAR_EN, 0), 1u) << label;
    if (serial) {
      EXPECT_EQ(IoAttr(VI_ATTR_ASRL_END_IN, 0), 2u) << label;
    }
    EXPECT_EQ(znsim::Hub::Get().LockDepth(Session()), 0) << label;
    EXPECT_EQ(Calls({"KMC_Lock"}).size(), Is3300() ? 1u : 0u) << label;
    EXPECT_EQ(Calls({"KMC_Unlock"}).size(), Calls({"KMC_Lock"}).size()) << label;
  }
  // A read of the two-record log afterwards: nothing of the broken block is left over.
  void ExpectCleanNextRead(const char* resource, const std::string& label) {
    ScriptELog(EnergyLogBlock(kTwoRecords), resource);
    PrimeELog();
    std::string volt;
    EXPECT_EQ(ELog("VOLT", volt), 0) << label;
    EXPECT_EQ(volt, List({1, 3})) << label;
  }
  static std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }
  // The log lines of the energy-log reader (source "ZN4K", level 1).
  std::vector<std::wstring> LogTexts() const {
    std::vector<std::wstring> out;
    for (const auto& line : znsim::Hub::Get().Logs()) {
      if (line.source != L"ZN4K") continue;
      EXPECT_EQ(line.level, 1);
      out.push_back(line.text);
    }
    return out;
  }
};

TEST_P(MeterELogFaults, MalformedBlocksNeverReachPastTheirBuffers) {
  // raw: the block read through KMC_ReadBuf (serial sessions, and every session of the
  // KM3300); query: the KM2100's viQueryf on other sessions.
  struct Outcome {
    int32_t status;
    int records;  // whole records read: of voltages 1 and 3
  };
  struct Row {
    BlockFault fault;
    Outcome raw, query;
  } rows[] = {
      {BlockFault::kDigitZero, {kBadFormat, 0}, {0, 2}},  // VISA reads "#0" up to the line feed
      {BlockFault::kNonDigit, {kBadFormat, 0}, {kBadFormat, 0}},
      {BlockFault::kBadLengthDigit, {kBadFormat, 0}, {kBadFormat, 0}},
      // The stand-in ends a read when nothing more is pending; VISA waits for the rest.
      {BlockFault::kLengthBeyondData, {0, 2}, {kTimeout, 0}},
      {BlockFault::kPartialRecord, {0, 2}, {0, 2}},
      // The final byte read is taken for the line feed: the last record is incomplete.
      {BlockFault::kNoFinalLineFeed, {0, 1}, {0, 2}},
      {BlockFault::kHugeLength, {kBadFormat, 0}, {kTimeout, 0}},
  };
  for (const char* resource : {kSerial, kLan}) {
    const bool raw = resource == kSerial || Is3300();
    for (const Row& row : rows) {
      Rebuild();
      OpenMeter(resource);
      const std::string label = std::string(resource) + " fault " + std::to_string(static_cast<int>(row.fault));
      ScriptELog(MalformedEnergyLogBlock(kTwoRecords, row.fault), resource);
      PrimeELog();
      const Outcome& want = raw ? row.raw : row.query;
      std::string volt;
      EXPECT_EQ(ELog("VOLT", volt), want.status) << label;
      EXPECT_EQ(volt, want.records == 2 ? List({1, 3}) : want.records == 1 ? List({1}) : "") << label;
      ExpectRestored(resource == kSerial, label);
      Mark();
      ExpectCleanNextRead(resource, label);
    }
  }
}

TEST_P(MeterELogFaults, Km3300StopsAtTheFailingStepAndSaysWhichOne) {
  struct Row {
    const char* function;
    int nth;
    int32_t status;
    Strings debug;
    size_t reads;  // KMC_ReadBuf calls made
  } rows[] = {
      {"KMC_WriteString", 1, kTimeout, {"[km3300] 111 IVI status = -1073807339(0xbfff0015)\n"}, 0},
      {"KMC_ReadBuf", 1, kTimeout, {"[km3300] 222 IVI status = -1073807339(0xbfff0015)\n"}, 1},
      {"KMC_ReadBuf",
       1,
       static_cast<int32_t>(0xBFFA0009u),
       {"[km3300] 222 IVI status = -1074135031(0xbffa0009)\n", "[km3300] IVI_ERROR_FUNCTION_NOT_FOUND"},
       1},
      {"KMC_ReadBuf", 2, kTimeout, {"[km3300] 333 IVI status = -1073807339(0xbfff0015)\n"}, 2},
      {"KMC_ReadBuf", 3, kTimeout, {"[km3300] 444 IVI status = -1073807339(0xbfff0015)\n"}, 3},
  };
  // The KM2100 reads the block this way on serial sessions only, and says nothing.
  const char* resource = Is3300() ? kLan : kSerial;
  for (const Row& row : rows) {
    Rebuild();
    OpenMeter(resource);
    const std::string label = std::string(row.function) + " " + std::to_string(row.nth);
    ScriptELog(EnergyLogBlock(kTwoRecords), resource);
    PrimeELog();
    const size_t debugBefore = znsim::Hub::Get().DebugLines().size();
    Fail(row.function, row.status, row.nth);
    std::string volt;
    EXPECT_EQ(ELog("VOLT", volt), row.status) << label;
    EXPECT_EQ(volt, "") << label;
    const auto lines = znsim::Hub::Get().DebugLines();
    Strings debug;
    for (size_t i = debugBefore; i < lines.size(); ++i)
      if (lines[i].rfind(L"[km3300]", 0) == 0) debug.emplace_back(lines[i].begin(), lines[i].end());
    EXPECT_EQ(debug, Is3300() ? row.debug : Strings{}) << label;
    // The serial exchange still looks for the header after a failed write.
    EXPECT_EQ(Calls({"KMC_ReadBuf"}).size(), Is3300() ? row.reads : std::max<size_t>(row.reads, 1)) << label;
    ExpectRestored(resource == kSerial, label);
    EXPECT_TRUE(LogTexts().empty()) << label;
    Mark();
    ExpectCleanNextRead(resource, label);
  }
}

TEST_P(MeterELogFaults, SerialStepsAllRunAndTheAttributesComeBack) {
  // A failing write: the serial exchange still reads, finds no block and gives up.
  OpenMeter(kSerial);
  PrimeELog();
  Fail("KMC_WriteString", kTimeout);
  std::string volt;
  EXPECT_EQ(ELog("VOLT", volt), kTimeout);
  EXPECT_EQ(Calls({"KMC_ReadBuf"}).size(), 1u);
  const auto attrs = Calls({"KMC_SetIOAttribute"});
  ASSERT_EQ(attrs.size(), 4u);
  EXPECT_EQ(attrs[2].args, "attr=0x3FFF00B3 value=2");
  EXPECT_EQ(attrs[3].args, "attr=0x3FFF0038 value=1");
  EXPECT_EQ(IoAttr(VI_ATTR_ASRL_END_IN, 0), 2u);
  ExpectRestored(true, "serial write");
  EXPECT_TRUE(LogTexts().empty());
}

TEST_P(MeterELogFaults, Km2100LogLinesOfTheQuery) {
  struct Row {
    int32_t status;
    std::string line;
    size_t clears;  // viClear calls: the one before the query, one more after a failure
    bool pause;
  } rows[] = {
      {kBadFormat, "[TCPIP0::10.1.1.1::INSTR] DM1: The ELOG data has bad format.", 1, false},
      {kTimeout, "[TCPIP0::10.1.1.1::INSTR] DM1: Failed to read ELOG data.", 2, true},
      {static_cast<int32_t>(0xBFFF0000u), "[TCPIP0::10.1.1.1::INSTR] DM1: Failed to read ELOG data.", 2, true},
  };
  for (const Row& row : rows) {
    Rebuild();
    OpenMeter(kLan);
    PrimeELog();
    const size_t logsBefore = LogTexts().size();
    Fail("viQueryf", row.status);
    std::string volt;
    EXPECT_EQ(ELog("VOLT", volt), Is3300() ? 0 : row.status) << row.line;
    if (Is3300()) continue;  // its exchange does not use the query
    const auto logs = LogTexts();
    ASSERT_EQ(logs.size(), logsBefore + 1) << row.line;
    EXPECT_EQ(logs.back(), Wide(row.line));
    EXPECT_EQ(Calls({"viClear"}).size(), row.clears);
    const auto sleeps = Calls({"Sleep"});
    EXPECT_EQ(sleeps.size(), row.pause ? 1u : 0u);
    if (row.pause) {
      EXPECT_EQ(sleeps[0].args, "5");
    }
  }
}

TEST_P(MeterELogFaults, Km2100ReportsABrokenBlockFromTheInstrument) {
  OpenMeter(kLan);
  ScriptELog(MalformedEnergyLogBlock(kTwoRecords, BlockFault::kNonDigit));
  PrimeELog();
  std::string volt;
  ELog("VOLT", volt);
  const auto logs = LogTexts();
  if (Is3300()) {
    EXPECT_TRUE(logs.empty());
  } else {
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0], L"[TCPIP0::10.1.1.1::INSTR] DM1: The ELOG data has bad format.");
  }
}

INSTANTIATE_TEST_SUITE_P(Models, MeterELogFaults, ::testing::ValuesIn(Libraries()), LibraryName);

}  // namespace
}  // namespace kmtest
