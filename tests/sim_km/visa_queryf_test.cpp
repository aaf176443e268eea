// viQueryf: the write half formatted with printf rules, the read half scanned from the
// reply, and IEEE 488.2 definite-length blocks read by their declared length.
#include <cstring>
#include <functional>

#include "tests/sim_km/kmc_lib.h"

namespace kmctest {
namespace {

// Supplies io, the VISA session that GetIOSession returns for vi, because viQueryf is called on
// that session and not on vi itself. A failed assertion in SetUp keeps the test body from running,
// so no test goes on with a session of 0.
class QueryfTest : public KmcTest {
 protected:
  void SetUp() override {
    KmcTest::SetUp();
    io = kmc.GetIOSession(vi);
    ASSERT_NE(io, 0u);
  }
  ViSession io = 0;
};

TEST_F(QueryfTest, ReadFormatsFillTheirArguments) {
  struct Case {
    std::string reply;  // scripted answer to "Q?"
    // The lambda hides the argument types, so one table can hold integer, float and text reads. It
    // can render its variables after a failed call too, which is how the failure rows show what
    // was stored before the error.
    std::function<ViStatus(ViSession, std::string&)> scan;  // renders what it read
    ViStatus status;
    std::string read;
  };
  const std::vector<Case> cases = {
      {"42", [](ViSession s, std::string& out) {
         int32_t v[2] = {0, 77};  // v[1] shows only 32 bits were written
         ViStatus st = viQueryf(s, "Q?\n", "%d", &v[0]);
         out = std::to_string(v[0]) + " " + std::to_string(v[1]);
         return st;
       }, VI_SUCCESS, "42 77"},
      {"-7", [](ViSession s, std::string& out) {
         // %ld must store 32 bits as %d does. A 64-bit store of -7 would spill its sign bits into
         // v[1] and turn 77 into -1.
         int32_t v[2] = {0, 77};
         ViStatus st = viQueryf(s, "Q?\n", "%ld", &v[0]);
         out = std::to_string(v[0]) + " " + std::to_string(v[1]);
         return st;
       }, VI_SUCCESS, "-7 77"},
      {"12.5", [](ViSession s, std::string& out) {
         double v = 0;
         ViStatus st = viQueryf(s, "Q?\n", "%lf", &v);
         out = std::to_string(v);
         return st;
       }, VI_SUCCESS, "12.500000"},
      {"2.5E-1", [](ViSession s, std::string& out) {
         // Without the l, %f stores a 4-byte float. An 8-byte double written here would run into
         // v[1] and change the 77.
         float v[2] = {0, 77};
         ViStatus st = viQueryf(s, "Q?\n", "%f", &v[0]);
         out = std::to_string(v[0]) + " " + std::to_string(v[1]);
         return st;
       }, VI_SUCCESS, "0.250000 77.000000"},
      {"12.5,1.25,15.625,0.125,1.5625", [](ViSession s, std::string& out) {
         // The five values are exact binary fractions, so the six decimals of std::to_string show
         // them without rounding.
         float v[5] = {};
         ViStatus st = viQueryf(s, "Q?\n", "%f,%f,%f,%f,%f", &v[0], &v[1], &v[2], &v[3], &v[4]);
         for (float f : v) out += std::to_string(f) + ";";
         return st;
       }, VI_SUCCESS, "12.500000;1.250000;15.625000;0.125000;1.562500;"},
      {"KM2100 rest", [](ViSession s, std::string& out) {
         // %s stops at white space, so " rest" is not part of the word.
         char word[16] = {};
         ViStatus st = viQueryf(s, "Q?\n", "%s", word);
         out = word;
         return st;
       }, VI_SUCCESS, "KM2100"},
      {"a b c", [](ViSession s, std::string& out) {
         // %t reads on through spaces up to and including the line feed, which is why the expected
         // text ends in one.
         char line[16] = {};
         ViStatus st = viQueryf(s, "Q?\n", "%t", line);
         out = line;
         return st;
       }, VI_SUCCESS, "a b c\n"},
      {"abcdef", [](ViSession s, std::string& out) {
         char text[8];
         std::memset(text, '#', sizeof text);
         // The capacity counts the terminating null: 4 leaves room for "abc" and its null, and the
         // count comes back as 3. The '#' still at text[5] shows that nothing was written further
         // on.
         int32_t capacity = 4;
         ViStatus st = viQueryf(s, "Q?\n", "%#s", &capacity, text);
         out = std::string(text) + " " + std::to_string(capacity) + " " + text[5];
         return st;
       }, VI_SUCCESS, "abc 3 #"},
      {"abc", [](ViSession s, std::string& out) {
         // Nothing in "abc" converts to a number, so the 5 must survive the error.
         int32_t v = 5;
         ViStatus st = viQueryf(s, "Q?\n", "%d", &v);
         out = std::to_string(v);
         return st;
       }, VI_ERROR_INV_FMT, "5"},
      {"1;2", [](ViSession s, std::string& out) {
         // Conversions are stored as they succeed: a gets 1, then the ';' fails to match the ','
         // of the format and b keeps its 0.
         int32_t a = 0, b = 0;
         ViStatus st = viQueryf(s, "Q?\n", "%d,%d", &a, &b);
         out = std::to_string(a) + " " + std::to_string(b);
         return st;
       }, VI_ERROR_INV_FMT, "1 0"},
      {"1", [](ViSession s, std::string&) {
         int32_t v = 0;
         return viQueryf(s, "Q?\n", "%q", &v);
       }, VI_ERROR_NSUP_FMT, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    hub.ScriptReply(kResource, "Q?", c.reply);
    std::string read;
    EXPECT_EQ(c.scan(io, read), c.status);
    EXPECT_EQ(read, c.read);
    // The call is journalled with its written text and its status whether it succeeded or failed,
    // so these checks hold for the error rows as well.
    auto entry = hub.Journal().back();
    EXPECT_EQ(entry.function, "viQueryf");
    EXPECT_EQ(entry.data, "Q?\n");
    EXPECT_EQ(entry.status, c.status);
    // Drops what a scan left unread, such as the rest of a line after %s, so that it cannot run
    // into the next case's reply.
    Instrument().ClearOutput();
  }
}

TEST_F(QueryfTest, NoReplyTimesOut) {
  int32_t v = 3;
  // "VOLT 5" is a setting and not a query, so the write succeeds and the read half finds nothing
  // to read. The argument keeps its 3.
  EXPECT_EQ(viQueryf(io, "VOLT 5\n", "%d", &v), VI_ERROR_TMO);
  EXPECT_EQ(v, 3);
}

// The write format takes exactly its own arguments, so the read arguments that follow
// are the right ones; numbers are written with a point.
TEST_F(QueryfTest, WriteFormatTakesItsArguments) {
  struct Case {
    std::function<ViStatus(ViSession, double&)> call;
    std::string written;
    double read;
  };
  // These settings are what the first rows measure: the voltage reads back as 12.5, while the
  // current reads 2, below the 4 set here. The power row first lowers the voltage to 1.5 and so
  // expects 1.5 * 2 = 3.
  ASSERT_EQ(Write("VOLT 12.5"), VI_SUCCESS);
  ASSERT_EQ(Write("CURR 4"), VI_SUCCESS);
  // The rows differ in how many arguments the write format uses up. "%*d" takes two, the width 4
  // and the value 7, and gives three spaces and a 7; "%lld" takes one 64-bit value; "%%" takes
  // none. A miscount would make the read half store through something other than &d.
  const std::vector<Case> cases = {
      {[](ViSession s, double& d) { return viQueryf(s, "MEAS:%s?\n", "%lf", "VOLT", &d); }, "MEAS:VOLT?\n", 12.5},
      {[](ViSession s, double& d) { return viQueryf(s, "%s:%s?\n", "%lf", "MEAS", "CURR", &d); }, "MEAS:CURR?\n", 2},
      {[](ViSession s, double& d) { return viQueryf(s, "VOLT %.3f;:MEAS:POW?\n", "%lf", 1.5, &d); },
       "VOLT 1.500;:MEAS:POW?\n", 3},
      {[](ViSession s, double& d) { return viQueryf(s, "VOLT %*d;:VOLT?\n", "%lf", 4, 7, &d); },
       "VOLT    7;:VOLT?\n", 7},
      {[](ViSession s, double& d) { return viQueryf(s, "VOLT %lld;%%;:VOLT?\n", "%lf", 9LL, &d); },
       "VOLT 9;%;:VOLT?\n", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    // No row expects -1, so a call that stores nothing cannot pass by chance.
    double value = -1;
    EXPECT_EQ(c.call(io, value), VI_SUCCESS);
    EXPECT_EQ(value, c.read);
    EXPECT_EQ(hub.Journal().back().data, c.written);
  }
  double unused = 0;
  // %b is accepted in the read format only; in the write format it is refused as unsupported.
  EXPECT_EQ(viQueryf(io, "%b\n", "%lf", &unused), VI_ERROR_NSUP_FMT);
}

struct BlockCase {
  std::string name;
  std::string reply;  // raw bytes answering the query
  int32_t capacity;
  ViStatus status;
  std::string payload;  // bytes stored
  bool restLeft;        // bytes still pending after the call
};

// The length is given explicitly because the data holds zero bytes, at which a plain C string
// would end. Two bytes, at offsets 4 and 14, are line feeds, so a read that stopped at a line feed
// would cut the block short.
const std::string kRecords("\x00\x00\x80\x3F\x0A\x00\x00\x40\x00\x00\x40\x40\x00\x00\x0A\x40", 16);

// In "#216" the 2 says that two length digits follow and the 16 is the payload length;
// "#800000005" has eight length digits for 5 bytes. "#0" gives no length, so its payload runs to
// the line feed, which is not stored. With a capacity of 10 the first 10 bytes are stored and the
// other 6 are read and dropped. "#232" promises 32 bytes but only 17 follow, so the read times out
// with nothing left pending.
const std::vector<BlockCase> kBlockCases = {
    {"whole block", "#216" + kRecords + "\n", 200000, VI_SUCCESS, kRecords, false},
    {"capacity smaller", "#216" + kRecords + "\n", 10, VI_SUCCESS, kRecords.substr(0, 10), false},
    {"longer length field", "#800000005hello\n", 100, VI_SUCCESS, "hello", false},
    {"no line feed after", "#15hello", 100, VI_SUCCESS, "hello", false},
    {"indefinite length", "#0abc\n", 100, VI_SUCCESS, "abc", false},
    {"empty block", "#10\n", 100, VI_SUCCESS, "", false},
    {"no hash", "216" + kRecords + "\n", 100, VI_ERROR_INV_FMT, "", true},
    {"digit count not a digit", "#x16" + kRecords + "\n", 100, VI_ERROR_INV_FMT, "", true},
    {"length not decimal", "#2a6" + kRecords + "\n", 100, VI_ERROR_INV_FMT, "", true},
    {"payload shorter than declared", "#232" + kRecords + "\n", 100, VI_ERROR_TMO, "", false},
    {"a plain number instead of a block", "0\n", 100, VI_ERROR_INV_FMT, "", true},
};

TEST_F(QueryfTest, DefiniteLengthBlocks) {
  for (const BlockCase& c : kBlockCases) {
    SCOPED_TRACE(c.name);
    // Rows with a malformed header leave bytes pending, which would otherwise be read as the start
    // of the next reply.
    Instrument().ClearOutput();
    if (!c.reply.empty()) hub.ScriptReply(kResource, "FETC:ELOG:ARR:DATA?", c.reply, 1, true);
    unsigned char buffer[64];
    // The fill makes a stray write visible: any byte that was not stored still reads 0xEE.
    std::memset(buffer, 0xEE, sizeof buffer);
    int32_t count = c.capacity;
    ViStatus status = viQueryf(io, "FETC:ELOG:ARR:DATA?\n", "%#b", &count, buffer);
    EXPECT_EQ(status, c.status);
    if (status == VI_SUCCESS) {
      EXPECT_EQ(count, static_cast<int32_t>(c.payload.size()));
      EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), c.payload.size()), c.payload);
    } else {
      // On an error the count keeps the capacity passed in, so it is a byte count only after
      // success.
      EXPECT_EQ(count, c.capacity);
    }
    // The failure rows have an empty payload, so for them this checks buffer[0] and shows that
    // nothing at all was stored.
    EXPECT_EQ(buffer[c.payload.size()], 0xEE);  // nothing beyond what was stored
    EXPECT_EQ(Instrument().HasOutput(), c.restLeft);
    auto entry = hub.Journal().back();
    EXPECT_EQ(entry.data, "FETC:ELOG:ARR:DATA?\n");
    EXPECT_EQ(entry.args, "write=FETC:ELOG:ARR:DATA?\n read=%#b");
  }
}

TEST_F(QueryfTest, FixedSizeBlockAndFollowingConversions) {
  hub.ScriptReply(kResource, "Q?", "#14abcd,7\n", 1, true);
  unsigned char buffer[8] = {};
  int32_t after = 0;
  // The 2 in %2b is a fixed size, so no count argument is passed. Of the 4 bytes in the block "ab"
  // is stored and "cd" is skipped; only then can the comma match and %d read the 7.
  ASSERT_EQ(viQueryf(io, "Q?\n", "%2b,%d", buffer, &after), VI_SUCCESS);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer)), "ab");
  EXPECT_EQ(after, 7);
}

TEST_F(QueryfTest, ShortReadCutsTheBlock) {
  hub.ScriptReply(kResource, "FETC:ELOG:ARR:DATA?", "#216" + kRecords + "\n", 1, true);
  // Ten bytes are the 4 of the header "#216" and 6 of the 16 payload bytes, so the declared length
  // is never reached and the call times out.
  hub.PlanFault(ShortRead("viQueryf", 10));
  unsigned char buffer[64];
  int32_t count = 64;
  EXPECT_EQ(viQueryf(io, "FETC:ELOG:ARR:DATA?\n", "%#b", &count, buffer), VI_ERROR_TMO);
  EXPECT_EQ(hub.Journal().back().reply.size(), 10u);
}

}  // namespace
}  // namespace kmctest
