// The session lock as the cached readings use it, and planned faults and short reads
// on the driver's entries.
#include <chrono>
#include <functional>
#include <future>

#include "tests/sim_km/kmc_lib.h"

namespace kmctest {
namespace {


// The exchange of the power source's cached readings: lock, I/O session, clear, write,
// read, unlock; everything between lock and unlock is journaled under the lock.
TEST_F(KmcTest, CachedReadingExchangeRunsUnderTheLock) {
  // These settings determine the reply expected below: 12.5 V, half of the 2.5 A limit as current,
  // and their product as power.
  ASSERT_EQ(Write("VOLT 12.5"), VI_SUCCESS);
  ASSERT_EQ(Write("CURR 2.5"), VI_SUCCESS);
  // Taken after the two writes, so the journal slice compared below begins with KMC_Lock.
  const uint64_t mark = hub.LastSeq();
  ASSERT_EQ(kmc.Lock(vi), VI_SUCCESS);
  const ViSession io = kmc.GetIOSession(vi);
  // The clear comes before the query, so that a leftover reply could not be read as the answer to
  // it.
  viClear(io);
  ViUInt32 n = 0;
  // Six bytes are the five characters of the query and its newline.
  ASSERT_EQ(viWrite(io, reinterpret_cast<ViConstBuf>("FETC?\n"), 6, &n), VI_SUCCESS);
  unsigned char reply[256] = {};
  // The read ends at the reply's newline, well before 256 bytes, and so reports the termination
  // character instead of plain success.
  ASSERT_EQ(viRead(io, reply, 256, &n), VI_SUCCESS_TERM_CHAR);
  ASSERT_EQ(kmc.Unlock(vi), VI_SUCCESS);

  struct Row {
    std::string function;
    uint32_t session;
    int lockDepth;
    int32_t status;
    std::string data;
  };
  // lockDepth is the depth after the call: 1 already on KMC_Lock and 0 on KMC_Unlock.
  // KMC_GetIOSession returns a session and not a status code, so its status column holds that
  // handle.
  const std::vector<Row> expected = {
      {"KMC_Lock", vi, 1, VI_SUCCESS, ""},
      {"KMC_GetIOSession", vi, 1, static_cast<int32_t>(io), ""},
      {"viClear", io, 1, VI_SUCCESS, ""},
      {"viWrite", io, 1, VI_SUCCESS, "FETC?\n"},
      {"viRead", io, 1, VI_SUCCESS_TERM_CHAR, "12.5,1.25,15.625,0.125,1.5625\n"},
      {"KMC_Unlock", vi, 0, VI_SUCCESS, ""},
  };
  auto journal = hub.JournalSince(mark);
  // Must stop the test on a mismatch, since the loop indexes both lists by the same i.
  ASSERT_EQ(journal.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].function);
    EXPECT_EQ(journal[i].function, expected[i].function);
    EXPECT_EQ(journal[i].session, expected[i].session);
    EXPECT_EQ(journal[i].lockDepth, expected[i].lockDepth);
    EXPECT_EQ(journal[i].status, expected[i].status);
    EXPECT_EQ(journal[i].data, expected[i].data);
  }
}

TEST_F(KmcTest, LockIsRecursiveAndOwnedByTheThread) {
  ASSERT_EQ(kmc.Lock(vi), VI_SUCCESS);
  ASSERT_EQ(kmc.Lock(vi), VI_SUCCESS);
  EXPECT_EQ(hub.LockDepth(vi), 2);
  EXPECT_EQ(hub.LockDepth(kmc.GetIOSession(vi)), 2);  // one lock for the session tree

  // Another thread waits until the lock is free.
  auto other = std::async(std::launch::async, [&] {
    ViStatus locked = kmc.Lock(vi);
    ViStatus unlocked = kmc.Unlock(vi);
    return std::make_pair(locked, unlocked);
  });
  // Still waiting after 50 ms means that the other thread is blocked in Lock.
  EXPECT_EQ(other.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  // Two locks need two unlocks before the other thread can go on. These are EXPECT and not ASSERT
  // because leaving early would destroy the future, whose destructor waits for a thread still
  // blocked on the lock.
  EXPECT_EQ(kmc.Unlock(vi), VI_SUCCESS);
  EXPECT_EQ(kmc.Unlock(vi), VI_SUCCESS);
  EXPECT_EQ(other.get(), std::make_pair(VI_SUCCESS, VI_SUCCESS));

  // The other thread gave back its own lock, so nobody holds it now and one more unlock is an
  // error.
  EXPECT_EQ(kmc.Unlock(vi), VI_ERROR_SESN_NLOCKED);
  EXPECT_EQ(hub.LockDepth(vi), 0);
}

// A refused call must not change the depth. With nth 2, the first lock succeeds (depth 1), the
// second is refused and the third succeeds (depth 2). With nth 1 only the first is refused, and
// with 0 each of them is.
TEST_F(KmcTest, PlannedLockFaults) {
  constexpr ViStatus kRefused = static_cast<ViStatus>(0xBFFF000Fu);
  struct Case {
    znsim::Fault fault;
    std::vector<ViStatus> locks;  // results of successive KMC_Lock calls
    int depthAfter;
  };
  const std::vector<Case> cases = {
      {StatusFault("KMC_Lock", kRefused), {kRefused, VI_SUCCESS}, 1},
      {StatusFault("KMC_Lock", kRefused, 2), {VI_SUCCESS, kRefused, VI_SUCCESS}, 2},
      {StatusFault("KMC_Lock", kRefused, 0), {kRefused, kRefused}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault.nth);
    // Drops the previous case's plan so that call counting starts afresh with this one.
    hub.ClearFaults();
    hub.PlanFault(c.fault);
    std::vector<ViStatus> locks;
    for (size_t i = 0; i < c.locks.size(); ++i) locks.push_back(kmc.Lock(vi));
    EXPECT_EQ(locks, c.locks);
    EXPECT_EQ(hub.LockDepth(vi), c.depthAfter);
    // The journal gives the depth in force after the last call, also when that call was refused.
    EXPECT_EQ(hub.Calls("KMC_Lock").back().lockDepth, c.depthAfter);
    while (hub.LockDepth(vi) > 0) ASSERT_EQ(kmc.Unlock(vi), VI_SUCCESS);
  }
  // The last case's fault applies to every KMC_Lock call and would otherwise refuse the lock taken
  // below.
  hub.ClearFaults();
  hub.PlanFault(StatusFault("KMC_Unlock", kRefused));
  ASSERT_EQ(kmc.Lock(vi), VI_SUCCESS);
  EXPECT_EQ(kmc.Unlock(vi), kRefused);
  EXPECT_EQ(hub.LockDepth(vi), 1);  // the refused unlock released nothing
  EXPECT_EQ(kmc.Unlock(vi), VI_SUCCESS);
}

// A fault's status replaces the call: nothing reaches or leaves the instrument.
TEST_F(KmcTest, FaultsReplaceTheCall) {
  constexpr ViStatus kFault = static_cast<ViStatus>(0xBFFF0015u);
  // The start values "old" and -1 reveal a faulted call that still writes to its output.
  char text[znsim::kmc::kReplySize] = "old";
  ViInt64 n64 = 0;
  float value = -1;
  struct Case {
    std::string entry;
    std::function<ViStatus()> call;
  };
  // The writes and queries carry "VOLT 9" so that a command which got through despite the fault
  // would show in the voltage afterwards.
  const std::vector<Case> cases = {
      {"KMC_WriteString", [&] { return kmc.WriteString(vi, "VOLT 9"); }},
      {"KMC_WriteBuf", [&] { return kmc.WriteBuf(vi, "VOLT 9", 6, &n64); }},
      {"KMC_QueryString", [&] { return kmc.QueryString(vi, "VOLT 9;VOLT?", text); }},
      {"KMC_QuerySingle", [&] { return kmc.QuerySingle(vi, "VOLT 9;VOLT?", &value); }},
      {"KMC_ReadBuf", [&] { return kmc.ReadBuf(vi, 100, text, &n64); }},
      {"KMC_ClearIoBuffer", [&] { return kmc.ClearIoBuffer(vi); }},
      {"KMC_close", [&] { return kmc.close(vi); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // Gives each call something it could wrongly consume; it has to be intact at the end of the
    // round.
    Instrument().QueueOutput("pending\n");
    hub.PlanFault(StatusFault(c.entry, kFault));
    EXPECT_EQ(c.call(), kFault);
    auto entry = hub.Journal().back();
    EXPECT_EQ(entry.function, c.entry);
    EXPECT_EQ(entry.status, kFault);
    EXPECT_TRUE(entry.reply.empty());
    // Matters most for KMC_close: a close that fails by plan leaves the session open and usable.
    EXPECT_TRUE(hub.IsOpen(vi));
    EXPECT_STREQ(text, "old");
    EXPECT_EQ(value, -1);
    std::string pending;
    // Reads from the instrument itself, past the driver, and empties its output for the next
    // round.
    Instrument().Read(100, false, '\n', pending);
    EXPECT_EQ(pending, "pending\n");
  }
  // None of the four entries carrying "VOLT 9" changed the setting from its default.
  EXPECT_EQ(Query("VOLT?"), "0");
  // The fault was for one call: the next goes through.
  EXPECT_EQ(kmc.WriteString(vi, "VOLT 9"), VI_SUCCESS);
  EXPECT_EQ(Query("VOLT?"), "9");
}

// The reply starts "12.5,1.25", and a cap of n hands over its first n characters: 3 gives "12."
// and 5 gives "12.5,". A cap of 0 is still a planned short read, with success and no data.
TEST_F(KmcTest, ShortReadsCapWhatIsTaken) {
  struct Case {
    std::string entry;
    size_t cap;
    std::string taken;
    ViStatus status;
  };
  const std::vector<Case> cases = {
      {"KMC_ReadBuf", 3, "12.", VI_SUCCESS},
      {"KMC_ReadInstrData", 0, "", VI_SUCCESS},
      {"KMC_QueryString", 4, "12.5", VI_SUCCESS},
      {"viRead", 5, "12.5,", VI_SUCCESS},
  };
  ASSERT_EQ(Write("VOLT 12.5"), VI_SUCCESS);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // The previous round deliberately left part of its reply unread.
    Instrument().ClearOutput();
    hub.PlanFault(ShortRead(c.entry, c.cap));
    // Zero-filled, so the capped bytes are followed by a terminator and can be compared as a
    // string.
    char buffer[256] = {};
    ViStatus status;
    // KMC_QueryString sends the query itself; the plain reads need it written first.
    if (c.entry == "KMC_QueryString") {
      status = kmc.QueryString(vi, "FETC?", buffer);
    } else {
      ASSERT_EQ(Write("FETC?"), VI_SUCCESS);
      ViInt64 n64 = 0;
      ViInt32 n32 = 0;
      ViUInt32 n = 0;
      auto* bytes = reinterpret_cast<ViPBuf>(buffer);
      status = c.entry == "KMC_ReadBuf"         ? kmc.ReadBuf(vi, 100, buffer, &n64)
               : c.entry == "KMC_ReadInstrData" ? kmc.ReadInstrData(vi, 100, buffer, &n32)
                                                : viRead(kmc.GetIOSession(vi), bytes, 100, &n);
    }
    // Even viRead reports plain success here, as the cap stops it before the newline.
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(std::string(buffer), c.taken);
    EXPECT_TRUE(Instrument().HasOutput());  // the rest is still there
  }
}

}  // namespace
}  // namespace kmctest
