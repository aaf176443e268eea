// The trigger and trace-stop notices of the power source and the load: after "*TRG" every
// peer (attribute 612) receives attribute 613, after a feed control that stops the trace
// attribute 614, in the order they were added, whatever the write gave. The peers here
// record what they receive as debug lines of the journal.
#include "km1800/km1800_fixture.h"

namespace km1800test {
namespace {

class PeerNotices : public Km1800Test {
 protected:
  std::string LibraryPath() const override { return ZN_KM1800_TESTLIB; }
  void* Peer(const char* name) { return Export<void* (*)(const char*)>("ZnTest_RecordingPeer")(name); }
  // The writes and what the peers received, in journal order.
  Strings Events() const {
    Strings out;
    for (const auto& e : znsim::Hub::Get().JournalSince(mark_)) {
      if (e.function == "znWrite") out.push_back("W " + e.data);
      if (e.road == znsim::Road::Debug && e.data.rfind("[peer]", 0) == 0) out.push_back(e.data);
    }
    return out;
  }
};

TEST_F(PeerNotices, TriggerAndTraceStopReachEveryPeerInOrder) {
  struct Row {
    int kind;
    const char* op;
    const char* text;    // null: no argument
    int writeFault;      // status of the command's write, 0: none
    Strings events;
    int status;
  };
  const std::vector<Row> rows = {
      {kPower, "KorPow_SetTrigger", nullptr, 0,
       {"W CHAN 1", "W *TRG", "[peer] A 613", "[peer] B 613"}, 0},
      {kPower, "KorPow_SetTrigger", nullptr, -5,
       {"W CHAN 1", "W *TRG", "[peer] A 613", "[peer] B 613"}, -5},
      {kPower, "KorDMM_SetTraceFeedControl", "nev", 0,
       {"W CHAN 1", "W TRAC:FEED:CONT nev", "[peer] A 614", "[peer] B 614"}, 0},
      {kPower, "KorDMM_SetTraceFeedControl", "NEVER", -6,
       {"W CHAN 1", "W TRAC:FEED:CONT NEVER", "[peer] A 614", "[peer] B 614"}, -6},
      {kPower, "KorDMM_SetTraceFeedControl", "NEXT", 0, {"W CHAN 1", "W TRAC:FEED:CONT NEXT"}, 0},
      {kPower, "KorDMM_SetTraceFeedControl", "NEVE", 0, {"W CHAN 1", "W TRAC:FEED:CONT NEVE"}, 0},
      {kPower, "KorDMM_SetTraceFeedControl", " NEV", 0, {"W CHAN 1", "W TRAC:FEED:CONT  NEV"}, 0},
      {kLoad, "KorLoad_SetTrigger", nullptr, 0, {"W CHAN 1", "W *TRG", "[peer] A 613", "[peer] B 613"}, 0},
      {kLoad, "KorDMM_SetTraceFeedControl", "Never", 0,
       {"W CHAN 1", "W TRAC:FEED:CONT Never", "[peer] A 614", "[peer] B 614"}, 0},
  };
  Open(kPower);
  Open(kLoad);
  void* a = Peer("A");
  void* b = Peer("B");
  for (int kind : {kPower, kLoad}) {
    EXPECT_EQ(SetAttribute(kind, 612, a), kind == kPower ? 0 : 1);  // the power source answers 0 for all
    SetAttribute(kind, 612, b);
    SetAttribute(kind, 612, a);  // once is enough
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.op) + " " + (row.text ? row.text : ""));
    if (row.writeFault) Fail("znWrite", row.writeFault, 2);
    Mark();
    std::vector<const char*> texts;
    if (row.text) texts.push_back(row.text);
    EXPECT_EQ(Call(row.kind, row.op, texts, 0, nullptr), row.status);
    EXPECT_EQ(Events(), row.events);
  }
}

// The KM1800 classes themselves take no action on either notice, and the meter sends none.
TEST_F(PeerNotices, KmPeersIgnoreTheNotices) {
  Open(kPower);
  Open(kLoad);
  Open(kMeter);
  SetAttribute(kLoad, 612, Object(kPower));
  SetAttribute(kLoad, 612, Object(kMeter));
  SetAttribute(kMeter, 612, Object(kPower));
  SetAttribute(kMeter, 612, Peer("M"));
  Mark();
  EXPECT_EQ(Call(kLoad, "KorLoad_SetTrigger", {}, 0, nullptr), 0);
  EXPECT_EQ(Events(), (Strings{"W CHAN 1", "W *TRG"}));
  Mark();
  EXPECT_EQ(Call(kMeter, "KorDMM_SetTraceFeedControl", {"NEV"}, 0, nullptr), 0);
  EXPECT_EQ(Events(), (Strings{"W CHAN 1", "W TRAC:FEED:CONT NEV"}));
  EXPECT_EQ(Call(kMeter, "KorDMM_SendTrigger", {"x"}, 0, nullptr), 0);
  EXPECT_EQ(Events(), (Strings{"W CHAN 1", "W TRAC:FEED:CONT NEV", "W CHAN 1", "W *TRG"}));
}

}  // namespace
}  // namespace km1800test

namespace km1800test {
namespace {

// The meter's linked synchronisation (attribute 604) marks every linked wrapper with
// attribute 600 once in the meter's life.
TEST_F(PeerNotices, MeterLinkedSyncActsOnce) {
  void* a = Peer("A");
  void* b = Peer("B");
  SetAttribute(kMeter, 603, a);
  SetAttribute(kMeter, 603, b);
  Mark();
  EXPECT_EQ(SetAttribute(kMeter, 604, nullptr), 0);
  EXPECT_EQ(Events(), (Strings{"[peer] A 600 value", "[peer] B 600 value"}));
  Mark();
  EXPECT_EQ(SetAttribute(kMeter, 604, nullptr), 0);
  EXPECT_TRUE(Events().empty());

  // A meter whose flag is already set (attribute 600) does nothing either.
  const WrapperObjectMap other = lib_->Objects(L"KM1800", L"KM1800PI");
  auto setAttribute = Export<int (*)(CObject*, int, void*)>("ZnSetAttribute");
  setAttribute(other.at(kMeter), 603, a);
  setAttribute(other.at(kMeter), 600, reinterpret_cast<void*>(intptr_t{1}));
  Mark();
  setAttribute(other.at(kMeter), 604, nullptr);
  EXPECT_TRUE(Events().empty());
}

}  // namespace
}  // namespace km1800test
