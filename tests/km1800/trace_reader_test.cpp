// The meter's trace reader: one "CHAN n; TRACE:DATA?" read in 1024-byte chunks under the
// IVI engine's lock, the samples parsed by the feed into the two arrays (the newest 20000
// kept), and the hand-out as "%g" texts with the buffer-size protocol (20 bytes a sample,
// 200 with the needed size + 4000, the samples kept); the debug lines as written.
#include <cstring>

#include <algorithm>

#include "km1800/km1800_fixture.h"
#include "sim/km1800_model/km1800_model.h"
#include "platform/visa.h"

namespace km1800test {
namespace {

using TraceData = int (*)(int, CObject*, TraceBuffers*);

class TraceReader : public Km1800Test {
 protected:
  void SetUp() override {
    Km1800Test::SetUp();
    Open(kPower, kLan, L"", L"1");
    Open(kMeter, kLan, L"", L"CH2");
    SetAttribute(kMeter, 612, Object(kPower));
  }
  int Hand(TracePair& pair) { return Export<TraceData>("KorDMM_GetTraceData")(kMeter, Object(kMeter), &pair.buffers); }
  // The trace the instrument answers on channel 2 with the meter's feed learned.
  void Trace(const char* feed, int points) {
    Instrument().State()["CH2:TRAC:FEED:SEL"] = feed;
    Instrument().State()["CH2:TRAC:POIN"] = std::to_string(points);
  }
  void Reply(const std::string& text) { znsim::Hub::Get().ScriptReply(kLan, "CHAN 2; TRACE:DATA?", text); }
};

TEST_F(TraceReader, OneReadInChunksUnderTheLock) {
  Trace("BOTH", 3);
  TracePair pair("1000", "1000");
  Mark();
  EXPECT_EQ(Hand(pair), 0);
  EXPECT_EQ(pair.Volt(), "110;110.5;111");
  EXPECT_EQ(pair.Curr(), "1;1.25;1.5");
  // The feed is learned once, through the power source's selection.
  EXPECT_EQ(Traffic(), (Strings{"W CHAN 2", "R(0,null) TRAC:FEED:SEL?", "I Ivi_LockSession @1", "I Ivi_IOSession @1",
                                "V viClear @1", "V viWrite CHAN 2; TRACE:DATA?\n @1", "V viRead @1",
                                "I Ivi_UnlockSession"}));
  EXPECT_EQ(Calls({"viRead"})[0].args, "count=1024");
  EXPECT_EQ(LastStatus(kMeter), 0);
  // The arrays were cleared: the next hand-out (of an empty trace) writes empty texts.
  Reply("");
  TracePair again("1000", "1000");
  Mark();
  EXPECT_EQ(Hand(again), 0);
  EXPECT_EQ(again.Volt(), "");
  EXPECT_EQ(again.Curr(), "");
  EXPECT_EQ(Traffic().front(), "I Ivi_LockSession @1");
}

TEST_F(TraceReader, LongTracesComeInFullChunksUntilTheTerminator) {
  Trace("VOLT", 700);  // 3500 bytes with the line feed: three full chunks and the rest
  TracePair pair("20000", "20000");
  EXPECT_EQ(Hand(pair), 0);
  const auto reads = Calls({"viRead"});
  ASSERT_EQ(reads.size(), 4u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(reads[i].status, VI_SUCCESS_MAX_CNT);
    EXPECT_EQ(reads[i].length, 1024);
  }
  EXPECT_EQ(reads[3].status, VI_SUCCESS_TERM_CHAR);
  EXPECT_EQ(reads[3].length, 3500 - 3 * 1024);
  std::string expected = znsim::km1800::TraceText(2, "VOLT", 700);
  std::replace(expected.begin(), expected.end(), ',', ';');
  EXPECT_EQ(pair.Volt(), expected);
  for (const auto& read : reads) EXPECT_EQ(read.lockDepth, 1);
}

TEST_F(TraceReader, SamplesByFeed) {
  const struct {
    const char* feed;
    const char* data;
    const char* volt;
    const char* curr;
  } rows[] = {
      {"VOLT", "1,2,,3", "1;2;3", ""},
      {"CURR", " 0.5 , x,7", "", "0.5;0;7"},
      {"BOTH", "1.5 0.2,1.6 0.3", "1.5;1.6", "0.2;0.3"},
      {"BOTH", "1.5,2 3,junk", "2", "3"},
      {"NONE", "1,2,3", "", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.feed) + " " + row.data);
    const WrapperObjectMap fresh = lib_->Objects(L"KM1800", L"KM1800PI");
    objects_[kMeter] = fresh.at(kMeter);
    Open(kMeter, kLan, L"", L"CH2");
    SetAttribute(kMeter, 612, Object(kPower));
    Instrument().State()["CH2:TRAC:FEED:SEL"] = row.feed;
    Reply(row.data);
    TracePair pair("1000", "1000");
    EXPECT_EQ(Hand(pair), 0);
    EXPECT_EQ(pair.Volt(), row.volt);
    EXPECT_EQ(pair.Curr(), row.curr);
  }
}

TEST_F(TraceReader, SizeProtocolKeepsTheSamples) {
  Trace("VOLT", 10);
  const struct {
    const char* voltCapacity;
    const char* currCapacity;
    int status;
    const char* volt;
    const char* curr;
  } rows[] = {
      {"100", "100", 200, "4200", "4200"},   // 10 samples need 200 bytes
      {"199", "0", 200, "4200", "0"},        // a capacity of 0 is not compared, nor written beyond its text
      {"200", "0", 0, "110;110.5;111;111.5;112;112.5;113;113.5;114;114.5", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.voltCapacity) + " " + row.currCapacity);
    TracePair pair(row.voltCapacity, row.currCapacity);
    const size_t logs = Logs().size();
    EXPECT_EQ(Hand(pair), row.status);
    EXPECT_EQ(pair.Volt(), row.volt);
    EXPECT_EQ(pair.Curr(), row.curr);
    if (row.status == 200) {
      ASSERT_EQ(Logs().size(), logs + 1);
      EXPECT_EQ(Logs().back().text, L"  [KM1500] WARN: the output buffer size is (" +
                                        std::wstring(row.voltCapacity, row.voltCapacity + std::strlen(row.voltCapacity)) +
                                        L", " +
                                        std::wstring(row.currCapacity, row.currCapacity + std::strlen(row.currCapacity)) +
                                        L") , expected size is (200, 200)\n");
      Instrument().State()["trace_actual"] = "0";  // the kept samples alone come out next
      Instrument().State()["CH2:TRAC:POIN"] = "0";
    }
  }
}

TEST_F(TraceReader, TheNewestTwentyThousandAreKept) {
  znsim::Hub::Get().CaptureDebug(false);
  std::string data;
  for (int i = 0; i < 25000; ++i) data += (i ? "," : "") + std::to_string(i);
  Instrument().State()["CH2:TRAC:FEED:SEL"] = "VOLT";
  Reply(data);
  TracePair pair("400000", "400000", 400001);
  EXPECT_EQ(Hand(pair), 0);
  const std::string volt = pair.Volt();
  EXPECT_EQ(volt.substr(0, 11), "5000;5001;5");
  EXPECT_EQ(volt.substr(volt.size() - 5), "24999");
  EXPECT_EQ(std::count(volt.begin(), volt.end(), ';'), 19999);
}

TEST_F(TraceReader, FailuresReleaseTheLockAndParseNothing) {
  Trace("VOLT", 600);
  const struct {
    const char* function;
    int nth;
    int32_t status;
    size_t reads;
  } rows[] = {
      {"Ivi_LockSession", 1, -1074130544, 0},
      {"viWrite", 1, VI_ERROR_TMO, 0},
      {"viRead", 1, VI_ERROR_TMO, 1},
      {"viRead", 3, VI_ERROR_TMO, 3},  // mid-stream
  };
  // The feed is learned first, so that the failing call is the one of the row.
  TracePair first("20000", "20000");
  ASSERT_EQ(Hand(first), 0);
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.function) + " " + std::to_string(row.nth));
    Instrument().ClearOutput();
    Fail(row.function, row.status, row.nth);
    TracePair pair("20000", "20000");
    Mark();
    EXPECT_EQ(Hand(pair), row.status);
    EXPECT_EQ(LastStatus(kMeter), row.status);
    EXPECT_EQ(pair.Volt(), "");
    EXPECT_EQ(Calls({"viRead"}).size(), row.reads);
    EXPECT_EQ(Calls({"Ivi_UnlockSession"}).size(), std::string(row.function) == "Ivi_LockSession" ? 0u : 1u);
    EXPECT_EQ(znsim::Hub::Get().LockDepth(Session(kMeter)), 0);
    const Strings debug = DebugLines();
    ASSERT_GE(debug.size(), 2u);
    EXPECT_EQ(debug[debug.size() - 2], "  [KM1500] Parse Trace Data function return " + std::to_string(row.status) + ".\n");
    EXPECT_EQ(debug.back(),
              "  [KM1500] Failed to Read trace data: read function return " + std::to_string(row.status) + " \n");
  }
  // Nothing of the failed reads was kept.
  Instrument().ClearOutput();
  Reply("");
  TracePair pair("20000", "20000");
  EXPECT_EQ(Hand(pair), 0);
  EXPECT_EQ(pair.Volt(), "");
}

// A read that succeeds without bytes ends the reply, and so does a reply that passes
// 16 MiB (answered -205): the loop never runs without end.
TEST_F(TraceReader, ChunkLoopAlwaysEnds) {
  Trace("VOLT", 3);
  znsim::Fault empty;
  empty.function = "viRead";
  empty.nth = 0;  // every read
  empty.status = VI_SUCCESS_MAX_CNT;
  empty.shortRead = 0;
  znsim::Hub::Get().PlanFault(empty);
  TracePair pair("1000", "1000");
  EXPECT_EQ(Hand(pair), 0);
  EXPECT_EQ(Calls({"viRead"}).size(), 1u);
  znsim::Hub::Get().ClearFaults();

  znsim::Hub::Get().CaptureDebug(false);
  znsim::Hub::Get().ScriptReply(kLan, "CHAN 2; TRACE:DATA?", std::string(16 * 1024 * 1024 + 10, '1'), 1);
  Mark();
  TracePair big("1000", "1000");
  EXPECT_EQ(Hand(big), -205);
  EXPECT_EQ(LastStatus(kMeter), -205);
  EXPECT_EQ(znsim::Hub::Get().LockDepth(Session(kMeter)), 0);
  EXPECT_EQ(Calls({"Ivi_UnlockSession"}).size(), 1u);
}

TEST_F(TraceReader, DebugLinesAsWritten) {
  Trace("BOTH", 2);
  TracePair pair("1000", "1000");
  Mark();
  EXPECT_EQ(Hand(pair), 0);
  const Strings expected = {
      "  [KM1500] CHAN 2; TRACE:DATA?\n",
      "  [KM1500] 110 1,110.5 1.25\n\n",
      "  [KM1500] Read Data: 110 1,110.5 1.25\n",
      "  [KM1500] Start Parsing Trace Data: ...\n",
      "  [KM1500] Voltage Count = 2, Current Count = 2.\n",
      "  [KM1500] Parse Trace Data Completely!\n",
      "  [KM1500] Parse Trace Data function return 0.\n",
      "  [KM1500] KorDMM_GetTraceData:\n",
      "  [KM1500] Volt Data: 110;110.5\n",
      "  [KM1500] Curr Data\xC2\xA3\xC2\xBA" "1;1.25\n",  // the bytes 0xA3 0xBA, seen as UTF-8
      "  [KM1500] KorDMM_GetTraceData() end.\n",
  };
  EXPECT_EQ(DebugLines(), expected);
}

TEST_F(TraceReader, ClearingDropsTheSamplesAndThenTellsTheInstrument) {
  Trace("VOLT", 4);
  TracePair small("10", "10");
  EXPECT_EQ(Hand(small), 200);  // the four samples are kept
  Mark();
  EXPECT_EQ(Export<int (*)(int, CObject*)>("KorDMM_ClearTrace")(kMeter, Object(kMeter)), 0);
  EXPECT_EQ(DebugLines(), Strings{"  [KM1500] Trace Data is cleared.\n"});
  EXPECT_EQ(Traffic(), (Strings{"W CHAN 2", "W TRAC:CLE"}));
  Reply("");
  TracePair pair("1000", "1000");
  EXPECT_EQ(Hand(pair), 0);
  EXPECT_EQ(pair.Volt(), "");
}

TEST_F(TraceReader, FeedChangeIsUsedByTheNextRead) {
  Trace("VOLT", 2);
  TracePair first("1000", "1000");
  EXPECT_EQ(Hand(first), 0);
  EXPECT_EQ(first.Volt(), "110;110.5");
  EXPECT_EQ(Export<int (*)(int, CObject*, const char*)>("KorDMM_SetTraceFeedSelected")(kMeter, Object(kMeter), "CURR"), 0);
  TracePair second("1000", "1000");
  Mark();
  EXPECT_EQ(Hand(second), 0);
  EXPECT_EQ(second.Volt(), "");
  EXPECT_EQ(second.Curr(), "1;1.25");
  EXPECT_EQ(Traffic().front(), "I Ivi_LockSession @1");  // no feed query again
}

TEST_F(TraceReader, WithoutASessionNothingHappens) {
  const WrapperObjectMap fresh = lib_->Objects(L"KM1800", L"KM1800PI");
  TracePair pair("1000", "1000");
  Mark();
  EXPECT_EQ(Export<TraceData>("KorDMM_GetTraceData")(kMeter, fresh.at(kMeter), &pair.buffers), -201);
  EXPECT_EQ(Export<TraceData>("KorDMM_GetTraceData")(kMeter, Object(kMeter), nullptr), -201);
  EXPECT_TRUE(Traffic().empty());
  EXPECT_EQ(pair.Volt(), "1000");
}

}  // namespace
}  // namespace km1800test
