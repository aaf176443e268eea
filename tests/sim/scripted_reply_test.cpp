// znRead over the stand-in: scripted replies, reply buffers and the journal entry.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/sim/shared_data_lib.h"

namespace {

using simtest::HubTest;
using znsim::Hub;

using ZnRead = HubTest;

// Sends commands through the shared-data functions and compares reply, length and status with what
// the hub had queued. A scripted line is answered by the hub and other queries by the instrument,
// which echoes them after "ECHO:"; the answers wait in an output queue until a read takes them.
// The length argument of znRead carries the capacity in and the stored length out, so it must be
// set again before each call.
TEST_F(ZnRead, ScriptedRepliesAreUsedUpByTimes) {
  struct Case {
    const char* name;
    // 0 means the script is never used up.
    int times;
    std::vector<std::string> replies;  // to "MEAS?" asked as often as listed
  };
  const std::vector<Case> cases = {
      {"once", 1, {"1.25", "ECHO:MEAS?", "ECHO:MEAS?"}},
      {"three times", 3, {"1.25", "1.25", "1.25", "ECHO:MEAS?"}},
      {"always", 0, {"1.25", "1.25", "1.25", "1.25", "1.25"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The reset also drops the session opened earlier, so vi has to be opened again for each case.
    hub.Reset();
    vi = hub.OpenSession(kResource);
    hub.ScriptReply(kResource, "MEAS?", "1.25", c.times);
    for (const std::string& expected : c.replies) {
      int32_t status = -1;
      EXPECT_EQ(Query("MEAS?\n", &status), expected);
      EXPECT_EQ(status, 0);
    }
  }
}

// A raw reply is queued as it is: no '\n' is added, so after the first line has
// been read, a raw read finds exactly the rest.
TEST_F(ZnRead, RawReplyIsQueuedAsItIs) {
  hub.ScriptReply(kResource, "CURV?", "1,2\n3,4", 1, true);
  // The "\r\n" is stripped before the script is matched, and the read ends at the first newline,
  // which is left out of the result.
  EXPECT_EQ(Query("CURV?\r\n"), "1,2");
  char data[16];
  int count = -1;
  EXPECT_EQ(lib.znReadData(vi, 0, sizeof data, data, &count), 0);
  EXPECT_EQ(std::string(data, count), "3,4");
  int32_t status = 0;
  // An empty command sends nothing and only reads; with the queue drained, that ends in a timeout.
  EXPECT_EQ(Query("", &status), "");
  EXPECT_EQ(status, Hub::kTimeout);
}

TEST_F(ZnRead, QueryLengthSelectsTheBytesSent) {
  char reply[64];
  int length = sizeof reply;
  // Only "A?" of "A?B?" is sent when the length says 2.
  EXPECT_EQ(lib.znRead(1, vi, "A?B?", 2, reply, &length), 0);
  EXPECT_STREQ(reply, "ECHO:A?");
  // Five characters of "ECHO:" and two of "A?"; neither the newline nor the NUL is counted.
  EXPECT_EQ(length, 7);
  EXPECT_EQ(hub.Calls("znRead").back().data, "A?");
}

TEST_F(ZnRead, ReplyIsCutToCapacityWithItsNul) {
  struct Case {
    int capacity;
    const char* stored;
  };
  // "ECHO:Q?" has 7 characters and needs 8 with its NUL. A capacity of 4 therefore keeps "ECH",
  // and 1 has room for the NUL alone.
  const std::vector<Case> cases = {{8, "ECHO:Q?"}, {7, "ECHO:Q"}, {4, "ECH"}, {1, ""}};
  for (const Case& c : cases) {
    char reply[16];
    // The filler makes a write past the capacity visible, because the byte at that index must
    // still be '#'.
    std::memset(reply, '#', sizeof reply);
    int length = c.capacity;
    EXPECT_EQ(lib.znRead(1, vi, "Q?", 0, reply, &length), 0);
    EXPECT_STREQ(reply, c.stored);
    EXPECT_EQ(length, static_cast<int>(std::strlen(c.stored)));
    EXPECT_EQ(reply[c.capacity], '#') << "wrote past the capacity " << c.capacity;
    // Removes anything still queued, so that the next case cannot read it in place of its own
    // answer.
    hub.InstrumentOf(vi)->ClearOutput();
  }
}

TEST_F(ZnRead, NullReplyLengthMeans256Bytes) {
  std::string longReply(300, 'x');
  hub.ScriptReply(kResource, "BIG?", longReply);
  char reply[300];
  std::memset(reply, '#', sizeof reply);
  EXPECT_EQ(lib.znRead(1, vi, "BIG?", 0, reply, nullptr), 0);
  // 255 characters and the NUL fill the 256 bytes, so index 256 is the first that must stay
  // untouched.
  EXPECT_EQ(std::strlen(reply), 255u);
  EXPECT_EQ(reply[256], '#');
}

TEST_F(ZnRead, WithoutPendingOutputTimesOutWithEmptyReply) {
  char reply[16] = "stale";
  int length = sizeof reply;
  // "VOLT 5" is not a query and queues no answer. The stale text is still overwritten with an
  // empty reply.
  EXPECT_EQ(lib.znRead(1, vi, "VOLT 5\n", 0, reply, &length), Hub::kTimeout);
  EXPECT_STREQ(reply, "");
  EXPECT_EQ(length, 0);
  EXPECT_EQ(hub.InstrumentOf(vi)->State()["last"], "VOLT 5");  // the command still went out
}

TEST_F(ZnRead, NullReplyIsRefused) {
  int length = 16;
  EXPECT_LT(lib.znRead(1, vi, "Q?", 0, nullptr, &length), 0);
  EXPECT_EQ(length, 0);
}

// A reply length tells the reply buffer's capacity when it gives a positive one; none, or
// a variable of 0 as some callers pass, tells none, and the reply is still read.
TEST_F(ZnRead, AReplyLengthOfZeroOrNoneTellsNoCapacity) {
  struct Case {
    const char* name;
    bool variable;
    int length;
    const char* capacity;  // as journaled
    size_t kept;           // characters of a 300-character reply
  };
  const Case cases[] = {
      {"none", false, 0, "null", 255}, {"zero", true, 0, "0", 255}, {"negative", true, -1, "-1", 255},
      {"ten", true, 10, "10", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hub.InstrumentOf(vi)->ClearOutput();  // what a cut reply left pending
    hub.ScriptReply(kResource, "LONG?", std::string(300, 'r'));
    char reply[512];
    int length = c.length;
    const uint64_t mark = hub.LastSeq();
    EXPECT_EQ(lib.znRead(1, vi, "LONG?\n", 0, reply, c.variable ? &length : nullptr), 0);
    EXPECT_EQ(std::string(reply), std::string(c.kept, 'r'));
    const auto entries = hub.JournalSince(mark);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].args, std::string("mode=1 queryLength=0 capacity=") + c.capacity);
  }
}

TEST_F(ZnRead, JournalHoldsQueryReplyLengthAndStatus) {
  uint64_t mark = hub.LastSeq();
  char reply[32];
  int length = 32;
  lib.znRead(1, vi, "*IDN?\n", 0, reply, &length);
  auto entries = hub.JournalSince(mark);
  ASSERT_EQ(entries.size(), 1u);  // one call, one entry
  const znsim::JournalEntry& e = entries[0];
  EXPECT_EQ(e.road, znsim::Road::Shared);
  EXPECT_EQ(e.module, "ZnSharedData.dll");
  EXPECT_EQ(e.function, "znRead");
  EXPECT_EQ(e.session, vi);
  EXPECT_EQ(e.args, "mode=1 queryLength=0 capacity=32");
  EXPECT_EQ(e.data, "*IDN?\n");
  EXPECT_EQ(e.reply, "ECHO:*IDN?");
  EXPECT_EQ(e.length, 10);
  EXPECT_EQ(e.status, 0);
}

TEST_F(ZnRead, ZnWriteThenZnReadData) {
  EXPECT_EQ(lib.znWrite(1, vi, "*IDN?\nVOLT 1", 0), 0);
  EXPECT_EQ(hub.InstrumentOf(vi)->State()["last"], "VOLT 1");
  char data[32];
  int count = -1;
  EXPECT_EQ(lib.znReadData(vi, 0, sizeof data, data, &count), 0);
  EXPECT_EQ(std::string(data, count), "ECHO:*IDN?\n");  // raw: the terminator stays
  auto e = hub.Calls("znWrite").back();
  EXPECT_EQ(e.data, "*IDN?\nVOLT 1");
  // Six bytes for "*IDN?\n" and six for "VOLT 1"; the last line is carried out without a newline.
  EXPECT_EQ(e.length, 12);
  EXPECT_EQ(hub.Calls("znReadData").back().data, "ECHO:*IDN?\n");
}

TEST_F(ZnRead, ZnWriteLengthSendsExactlyThatManyBytes) {
  // The first 5 bytes end with the newline, so JUNK never reaches the instrument or the journal.
  EXPECT_EQ(lib.znWrite(1, vi, "*RST\nJUNK", 5), 0);
  EXPECT_EQ(hub.InstrumentOf(vi)->State()["last"], "*RST");
  EXPECT_EQ(hub.Calls("znWrite").back().data, "*RST\n");
  EXPECT_LT(lib.znWrite(1, vi, nullptr, 0), 0);
}

}  // namespace
