// The journal's order and filters, and the UTF-8 it stores wide texts as.
#include <gtest/gtest.h>

#include <vector>

#include "sim/hub/hub.h"

namespace {

using znsim::Hub;
using znsim::JournalEntry;

// Builds journal entries by hand and feeds them to the hub, then checks the numbering and filters;
// a second part converts text both ways between wide and UTF-8. The entries leave the sequence
// number and lock depth to Record, which fills in both. Sequence numbers keep growing across
// clears and resets, so an older mark stays usable.
JournalEntry Call(const char* function, uint32_t session = 0) {
  JournalEntry e;
  e.road = znsim::Road::Visa;
  e.module = "libvisa.so";
  e.function = function;
  e.session = session;
  return e;
}

TEST(Journal, SequenceFiltersAndClear) {
  Hub& hub = Hub::Get();
  hub.Reset();
  uint64_t a = hub.Record(Call("viWrite"));
  uint64_t b = hub.Record(Call("viRead"));
  uint64_t c = hub.Record(Call("viWrite"));
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  EXPECT_EQ(hub.LastSeq(), c);
  EXPECT_EQ(hub.Calls("viWrite").size(), 2u);
  EXPECT_EQ(hub.Calls("viRead")[0].seq, b);
  // The mark itself is excluded: of a, b and c only the last two are returned.
  auto since = hub.JournalSince(a);
  ASSERT_EQ(since.size(), 2u);
  EXPECT_EQ(since[0].seq, b);

  // A mark taken before a clear or a reset still orders what comes after it.
  hub.ClearJournal();
  hub.Reset();
  EXPECT_TRUE(hub.Journal().empty());
  uint64_t d = hub.Record(Call("viClose"));
  EXPECT_GT(d, c);
  EXPECT_EQ(hub.JournalSince(c).size(), 1u);
}

TEST(Journal, LockDepthIsTakenFromTheSessionsRoot) {
  Hub& hub = Hub::Get();
  hub.Reset();
  uint32_t vi = hub.OpenSession("GPIB0::5::INSTR");
  uint32_t sub = hub.OpenSubSession(vi);
  hub.Lock(vi);
  JournalEntry preset = Call("viWrite", sub);
  preset.lockDepth = 9;  // the hub's view wins
  hub.Record(preset);
  hub.Record(Call("viFlush"));
  auto j = hub.Journal();
  // The first entry belongs to sub, whose root vi is locked once, so 1 replaces the preset 9. The
  // second names session 0, which has no lock, and gets 0.
  EXPECT_EQ(j[0].lockDepth, 1);
  EXPECT_EQ(j[1].lockDepth, 0);
  hub.Unlock(vi);
  hub.Reset();
}

TEST(Utf8, RoundTripAndReplacement) {
  struct Case {
    std::wstring wide;
    std::string utf8;
  };
  const std::vector<Case> cases = {
      {L"abc", "abc"},
      {L"\u00e9", "\xc3\xa9"},
      {L"\u20ac", "\xe2\x82\xac"},
      {L"\U0001F600", "\xf0\x9f\x98\x80"},
      {std::wstring(1, L'\0'), std::string(1, '\0')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(znsim::ToUtf8(c.wide), c.utf8);
    EXPECT_EQ(znsim::FromUtf8(c.utf8), c.wide);
  }
  // A lone surrogate has no UTF-8 form and becomes U+FFFD, stored as ef bf bd.
  EXPECT_EQ(znsim::ToUtf8(std::wstring(1, static_cast<wchar_t>(0xD800))), "\xef\xbf\xbd");
  EXPECT_EQ(znsim::FromUtf8("a\xff" "b"), L"a\uFFFDb");
  EXPECT_EQ(znsim::FromUtf8("\xc3"), L"\uFFFD");          // cut short
  // Each of the two bytes is replaced separately.
  EXPECT_EQ(znsim::FromUtf8("\xc0\xaf"), L"\uFFFD\uFFFD");  // overlong
}

}  // namespace
