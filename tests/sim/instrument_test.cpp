// The instrument base (line splitting, reads) and how scripted replies take over
// single lines of a write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/hub/hub.h"

namespace {

using znsim::Hub;
using znsim::Instrument;

// Remembers every command line and answers a query with "R:" and the line.
class RecordingInstrument : public Instrument {
 public:
  using Instrument::Instrument;
  std::string Model() const override { return "recording"; }
  std::vector<std::string> lines;

 protected:
  std::optional<std::string> Command(const std::string& line) override {
    lines.push_back(line);
    if (line.back() == '?') return "R:" + line;
    return std::nullopt;
  }
};

std::string Drain(Instrument& instrument) {
  std::string out;
  instrument.Read(1 << 20, false, '\n', out);
  return out;
}

TEST(InstrumentBase, WriteSplitsIntoLines) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
    std::string output;
  };
  const std::vector<Case> cases = {
      {"A?\n", {"A?"}, "R:A?\n"},
      {"A?", {"A?"}, "R:A?\n"},  // the last line needs no terminator
      {"A?\r\nB\r\n", {"A?", "B"}, "R:A?\n"},
      {"\n\r\n\nB?\n", {"B?"}, "R:B?\n"},  // empty lines never reach the model
      {"X\rY?\n", {"X\rY?"}, "R:X\rY?\n"},  // only a trailing '\r' is a terminator
      {"", {}, ""},
  };
  for (const Case& c : cases) {
    RecordingInstrument inst("R");
    EXPECT_EQ(inst.Write(c.bytes), 0);
    EXPECT_EQ(inst.lines, c.lines) << c.bytes;
    EXPECT_EQ(Drain(inst), c.output) << c.bytes;
  }
}

TEST(InstrumentBase, ReadStopsAfterTerminatorOrMax) {
  struct Case {
    size_t max;
    bool stopAtTerm;
    char term;
    std::string taken;
    std::string left;
  };
  const std::vector<Case> cases = {
      {100, true, '\n', "ab\n", "cd\n"},
      {2, true, '\n', "ab", "\ncd\n"},
      {3, true, '\n', "ab\n", "cd\n"},
      {100, false, '\n', "ab\ncd\n", ""},
      {100, true, 'c', "ab\nc", "d\n"},
      {0, true, '\n', "", "ab\ncd\n"},
  };
  for (const Case& c : cases) {
    RecordingInstrument inst("R");
    inst.QueueOutput("ab\ncd\n");
    std::string out = "old:";
    EXPECT_EQ(inst.Read(c.max, c.stopAtTerm, c.term, out), c.taken.size());
    EXPECT_EQ(out, "old:" + c.taken);  // appends
    EXPECT_EQ(Drain(inst), c.left);
  }
}

TEST(InstrumentBase, EchoAnswersQueriesAndKeepsTheLastCommand) {
  znsim::EchoInstrument echo("E");
  echo.Write("VOLT 5\n*IDN?\nCURR 1\n");
  EXPECT_EQ(Drain(echo), "ECHO:*IDN?\n");
  EXPECT_EQ(echo.State()["last"], "CURR 1");
}

class HubTraffic : public ::testing::Test {
 protected:
  void SetUp() override {
    hub.Reset();
    hub.RegisterModel("recording", [](const std::string& r) { return std::make_unique<RecordingInstrument>(r); });
    vi = hub.OpenSession("R1", "recording");
    ASSERT_NE(vi, 0u);
    inst = dynamic_cast<RecordingInstrument*>(hub.InstrumentOf(vi));
    ASSERT_NE(inst, nullptr);
  }
  void TearDown() override { hub.Reset(); }
  std::string ReadAll() {
    std::string out;
    hub.ReadFrom(vi, 1 << 20, false, '\n', out);
    return out;
  }
  Hub& hub = Hub::Get();
  uint32_t vi = 0;
  RecordingInstrument* inst = nullptr;
};

// A scripted line is taken out of the write; the lines around it still reach the
// instrument, and the replies come in the order of the commands.
TEST_F(HubTraffic, ScriptTakesOverOnlyItsLine) {
  hub.ScriptReply("R1", "B?", "scripted");
  EXPECT_EQ(hub.WriteTo(vi, "A?\nB?\r\nC?\n"), 0);
  EXPECT_EQ(inst->lines, (std::vector<std::string>{"A?", "C?"}));
  EXPECT_EQ(ReadAll(), "R:A?\nscripted\nR:C?\n");
}

TEST_F(HubTraffic, ScriptOfAnotherResourceDoesNotApply) {
  hub.ScriptReply("OTHER", "A?", "scripted", 0);
  hub.WriteTo(vi, "A?\n");
  EXPECT_EQ(ReadAll(), "R:A?\n");
}

TEST_F(HubTraffic, UnknownModelOrClosedSessionHasNoInstrument) {
  EXPECT_EQ(hub.OpenSession("R2", "no-such-model"), 0u);
  EXPECT_EQ(hub.FindInstrument("R2"), nullptr);
  hub.CloseSession(vi);
  std::string out = "x";
  EXPECT_EQ(hub.WriteTo(vi, "A?\n"), Hub::kNoSession);
  EXPECT_EQ(hub.ReadFrom(vi, 10, false, '\n', out), Hub::kNoSession);
  EXPECT_EQ(out, "");
  EXPECT_EQ(hub.InstrumentOf(vi), nullptr);
}

TEST_F(HubTraffic, ReadFromReportsTimeoutWhenNothingPending) {
  std::string out;
  EXPECT_EQ(hub.ReadFrom(vi, 10, true, '\n', out), Hub::kTimeout);
  hub.WriteTo(vi, "A?\n");
  EXPECT_EQ(hub.ReadFrom(vi, 10, true, '\n', out), 0);
  EXPECT_EQ(out, "R:A?\n");
}

// An instrument installed under a resource stays when sessions close, and a new
// session on that resource reaches it again; Reset drops it but keeps the model.
TEST_F(HubTraffic, InstrumentOutlivesSessionsUntilReset) {
  hub.CloseSession(vi);
  uint32_t again = hub.OpenSession("R1", "echo");
  EXPECT_EQ(hub.InstrumentOf(again), inst);
  hub.Reset();
  EXPECT_EQ(hub.FindInstrument("R1"), nullptr);
  uint32_t fresh = hub.OpenSession("R1", "recording");
  ASSERT_NE(fresh, 0u);
  EXPECT_EQ(hub.InstrumentOf(fresh)->Model(), "recording");
}

}  // namespace
