// The engine's steps as transcripts: an entry and its arguments in; the driver traffic,
// the outputs and the status out.
#include <cstring>

#include "general/engine_fixture.h"
#include "platform/clock.h"
#include "platform/visa.h"

namespace gentest {
namespace {

using namespace zn::general;
using namespace zn;
using Strings = std::vector<std::string>;

constexpr int32_t kFail = -1073807339;  // a driver's timeout status

struct Fail {
  const char* function;
  int nth;
  int32_t status = kFail;
  std::optional<size_t> shortRead = std::nullopt;
};

struct WriteCase {
  const char* what;
  std::string format;
  std::vector<const char*> args;
  Strings traffic;
  int32_t status = 0;
  std::vector<Fail> fails = {};
  const char* channel = "";
  const char* tc = "";
};

class WriteCmdTest : public EngineTest {};

TEST_F(WriteCmdTest, Transcripts) {
  const std::vector<WriteCase> cases = {
      {"one command", "VOLT %s", {"12"}, {"W VOLT 12"}},
      {"two commands in order", "VOLT %s;CURR %s", {"12", "1.5"}, {"W VOLT 12", "W CURR 1.5"}},
      {"a failing first piece: the second is still sent and its status counts",
       "VOLT %s;CURR %s", {"12", "1.5"}, {"W VOLT 12", "W CURR 1.5"}, 0, {{"KMC_WriteString", 1}}},
      {"a failing last piece is the result", "VOLT %s;CURR %s", {"12", "1.5"}, {"W VOLT 12", "W CURR 1.5"}, kFail,
       {{"KMC_WriteString", 2}}},
      {"nothing but semicolons sends nothing", ";;;", {}, {}, 0},
      {"a ';' inside an argument splits the command", "VOLT %s", {"1;SYST:REM"}, {"W VOLT 1", "W SYST:REM"}},
      {"the channel text before formatting", "INST CH_CH_;VOLT %s", {"5"}, {"W INST CH2", "W VOLT 5"}, 0, {}, "2"},
      {"the thermocouple text", "SENS:TC _TC_", {}, {"W SENS:TC K"}, 0, {}, "", "K"},
      {"a '%' of the channel text stays a character", "INST _CH_;VOLT %s", {"5"}, {"W INST 50%", "W VOLT 5"}, 0, {},
       "50%"},
      {"a conversion the formatter does not carry out: nothing sent", "VOLT %d", {"5"}, {}, StatusRejected},
      {"more conversions than arguments: nothing sent", "VOLT %s;CURR %s", {"5"}, {}, StatusRejected},
      {"an expansion beyond 2047 characters: nothing sent", "VOLT %2040s;CURR %s", {"5", "123456789"}, {},
       StatusRejected},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.what);
    CDeviceClassDesc desc;
    desc.AddWriteEntry(L"Key", zn::general::AnsiToCStringW(c.format.c_str()).c_str(), L"");
    Engine engine(&desc);
    engine.KeepChannelText(c.channel);
    engine.KeepTcText(c.tc);
    for (const Fail& f : c.fails) FailCall(f.function, f.nth, f.status, f.shortRead);
    mark_ = znsim::Hub::Get().LastSeq();
    EXPECT_EQ(engine.WriteCmd(api_, vi_, "Key", c.args), c.status);
    EXPECT_EQ(Traffic(), c.traffic);
    znsim::Hub::Get().ClearFaults();
  }
}

TEST_F(WriteCmdTest, PreconditionsAndMissingEntries) {
  CDeviceClassDesc desc;
  desc.AddWriteEntry(L"Key", L"VOLT 1", L"");
  Engine engine(&desc);
  Engine without(nullptr);
  KmcDriverApi noWrite = api_;
  noWrite.WriteString = nullptr;
  EXPECT_EQ(engine.WriteCmd(api_, 0, "Key", {}), StatusNotReady);
  EXPECT_EQ(without.WriteCmd(api_, vi_, "Key", {}), StatusNotReady);
  EXPECT_EQ(engine.WriteCmd(noWrite, vi_, "Key", {}), StatusNotReady);
  EXPECT_EQ(engine.WriteCmd(api_, vi_, "key", {}), StatusNotSupported);  // keys keep their letter case
  EXPECT_EQ(engine.QueryCmd(api_, vi_, "Key", {}, {}), StatusNotSupported);  // a write entry serves no query
  EXPECT_EQ(Traffic(), Strings{});
  EXPECT_EQ(engine.WriteCmd(api_, vi_, "Key", {}), 0);
  EXPECT_EQ(Traffic(), Strings{"W VOLT 1"});
}

struct QueryCase {
  const char* what;
  std::string format;
  std::string read;
  std::vector<const char*> args;
  Strings traffic;
  int32_t status;
  std::string answer;
  std::vector<Fail> fails = {};
  size_t room = 255;
};

class QueryCmdTest : public EngineTest {};

TEST_F(QueryCmdTest, Transcripts) {
  const std::string longReply(3000, 'r');
  znsim::Hub::Get().ScriptReply(kResource, "LONG?", longReply, 0);
  const std::vector<QueryCase> cases = {
      {"write, read, scan", "VOLT?", "%s", {}, {"W VOLT?", "R 12.5\n"}, 0, "12.5"},
      {"the argument goes into the query", "%s?", "%s", {"VOLT"}, {"W VOLT?", "R 12.5\n"}, 0, "12.5"},
      {"literals of the read format", "*IDN?", "ZN,%[^,]", {}, {"W *IDN?", "R ZN,GS1000,GS000042,2.10\n"}, 0, "GS1000"},
      {"a reply that does not match leaves the output", "*IDN?", "KM,%s", {}, {"W *IDN?", "R ZN,GS1000,GS000042,2.10\n"},
       0, "untouched"},
      {"a failing piece ends the query before the read", "VOLT 3;VOLT?", "%s", {}, {"W VOLT 3"}, kFail, "untouched",
       {{"KMC_WriteString", 1}}},
      {"nothing pending: the read's timeout, the output kept", "VOLT 7", "%s", {}, {"W VOLT 7", "R "}, -1073807339,
       "untouched"},
      {"a failed read that brought part of a reply is scanned", "VOLT?", "%s", {}, {"W VOLT?", "R 12"}, kFail, "12",
       {{"KMC_ReadInstrData", 1, kFail, 2}}},
      {"a reply of 2048 bytes and more is read whole and terminated", "LONG?", "%s", {},
       {"W LONG?", "R " + longReply.substr(0, 2048)}, VI_SUCCESS_MAX_CNT, longReply.substr(0, 2048), {}, 4000},
      {"a number never goes into a text output: nothing sent", "VOLT?", "%d", {}, {}, StatusRejected, "untouched"},
      {"%n: nothing sent", "VOLT?", "%s%n", {}, {}, StatusRejected, "untouched"},
      {"more fields than outputs: nothing sent", "VOLT?", "%s %s", {}, {}, StatusRejected, "untouched"},
      {"a write format the formatter refuses: nothing sent", "VOLT? %x", "%s", {"1"}, {}, StatusRejected, "untouched"},
  };
  for (const QueryCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A set level to read back.
    ASSERT_EQ(api_.WriteString(vi_, "VOLT 12.5"), 0);
    CDeviceClassDesc desc;
    desc.AddQueryEntry(L"Key", zn::general::AnsiToCStringW(c.format.c_str()).c_str(), L"",
                       zn::general::AnsiToCStringW(c.read.c_str()).c_str(), L"");
    Engine engine(&desc);
    for (const Fail& f : c.fails) FailCall(f.function, f.nth, f.status, f.shortRead);
    std::vector<char> answer(c.room + 64, 'G');
    std::strcpy(answer.data(), "untouched");
    const ScanOutput out{answer.data(), c.room};
    mark_ = znsim::Hub::Get().LastSeq();
    EXPECT_EQ(engine.QueryCmd(api_, vi_, "Key", c.args, {&out, 1}), c.status);
    EXPECT_EQ(Traffic(), c.traffic);
    EXPECT_EQ(std::string(answer.data()), c.answer);
    znsim::Hub::Get().ClearFaults();
    api_.ClearIoBuffer(vi_);
  }
}

TEST_F(QueryCmdTest, TheReadAsksForTheWholeReplyBuffer) {
  CDeviceClassDesc desc;
  desc.AddQueryEntry(L"Key", L"VOLT 3;VOLT?", L"", L"%s", L"");
  Engine engine(&desc);
  char answer[256] = "untouched";
  const ScanOutput out{answer, 255};
  mark_ = znsim::Hub::Get().LastSeq();
  EXPECT_EQ(engine.QueryCmd(api_, vi_, "Key", {}, {&out, 1}), 0);
  Strings calls;
  for (const znsim::JournalEntry& e : znsim::Hub::Get().JournalSince(mark_))
    calls.push_back(e.function + " " + e.args + " \"" + e.data + "\"");
  // The capacity and the count-read word both 2048; each piece written alone.
  EXPECT_EQ(calls, (Strings{"KMC_WriteString count=6 \"VOLT 3\"", "KMC_WriteString count=5 \"VOLT?\"",
                            "KMC_ReadInstrData count=2048 countRead=2048 \"3\n\""}));
  EXPECT_STREQ(answer, "3");
}

TEST_F(QueryCmdTest, NeedsTheReadEntry) {
  CDeviceClassDesc desc;
  desc.AddQueryEntry(L"Key", L"VOLT?", L"", L"%s", L"");
  Engine engine(&desc);
  KmcDriverApi noRead = api_;
  noRead.ReadInstrData = nullptr;
  char answer[256] = "untouched";
  const ScanOutput out{answer, 255};
  EXPECT_EQ(engine.QueryCmd(noRead, vi_, "Key", {}, {&out, 1}), StatusNotReady);
  EXPECT_EQ(engine.QueryCmd(api_, 0, "Key", {}, {&out, 1}), StatusNotReady);
  EXPECT_EQ(Traffic(), Strings{});
}

class RunInitializationTest : public EngineTest {};

TEST_F(RunInitializationTest, CommandsAndDelays) {
  struct Case {
    const char* what;
    std::vector<const wchar_t*> init;
    Strings traffic;
    int32_t status;
    int64_t sleptMs;
    std::vector<Fail> fails = {};
  };
  const std::vector<Case> cases = {
      {"sends, sleeps on the test clock, sends", {L"*RST", L"_delay_ 200", L"SYST:REM"}, {"W *RST", "W SYST:REM"}, 0, 200},
      {"the delay word without its blank is a command", {L"_DELAY_200"}, {"W _DELAY_200"}, 0, 0},
      {"each text whole: not formatted, not split", {L"VOLT 5%;CURR %s"}, {"W VOLT 5%;CURR %s"}, 0, 0},
      {"placeholders are replaced", {L"INST _CH_;SENS:TC _TC_"}, {"W INST CH2;SENS:TC T"}, 0, 0},
      {"a failing text ends the run", {L"*RST", L"_DELAY_ 50", L"SYST:REM"}, {"W *RST"}, kFail, 0,
       {{"KMC_WriteString", 1}}},
      {"an empty list", {}, {}, 0, 0},
  };
  znsim::Hub::Get().UseTestClock(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDeviceClassDesc desc;
    for (const wchar_t* text : c.init) desc.AddInitCommand(text);
    Engine engine(&desc);
    engine.KeepChannelText("CH2");
    engine.KeepTcText("T");
    for (const Fail& f : c.fails) FailCall(f.function, f.nth, f.status, f.shortRead);
    mark_ = znsim::Hub::Get().LastSeq();
    const int64_t before = znsim::Hub::Get().NowNs();
    EXPECT_EQ(engine.RunInitialization(api_, vi_), c.status);
    EXPECT_EQ(Traffic(), c.traffic);
    EXPECT_EQ((znsim::Hub::Get().NowNs() - before) / 1'000'000, c.sleptMs);
    znsim::Hub::Get().ClearFaults();
  }
  Engine without(nullptr);
  EXPECT_EQ(without.RunInitialization(api_, vi_), StatusNotReady);
  CDeviceClassDesc desc;
  Engine engine(&desc);
  EXPECT_EQ(engine.RunInitialization(api_, 0), StatusNotReady);
}

TEST(PlaceholderTexts, FortyNineCharactersAtMost) {
  struct Probe : CSubClassBase {
    using CSubClassBase::CSubClassBase;
    using CSubClassBase::KeepChannelText;
  };
  Probe probe(nullptr);
  const std::string fits(49, 'c');
  probe.KeepChannelText(fits.c_str());
  EXPECT_EQ(std::string(probe.ChannelText()), fits);
  // A longer text is not cut: it would address another channel.
  probe.KeepChannelText(std::string(50, 'd').c_str());
  EXPECT_EQ(std::string(probe.ChannelText()), "");
  probe.KeepChannelText("2");
  probe.KeepChannelText(nullptr);
  EXPECT_EQ(std::string(probe.ChannelText()), "");
}

TEST(StripClassPrefix, KeepsTheTextAfterTheLastColon) {
  for (auto [in, out] : {std::pair{"CSubDmm::KorDMM_Measure", "KorDMM_Measure"}, {"ZnGetInstrInfo", "ZnGetInstrInfo"},
                         {"a:b:c", "c"}, {"trailing:", ""}}) {
    std::string text = in;
    StripClassPrefix(text);
    EXPECT_EQ(text, out);
  }
}

}  // namespace
}  // namespace gentest
