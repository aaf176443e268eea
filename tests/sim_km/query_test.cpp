// The driver's query entries: what they write and read, how replies become values,
// and what a reply that does not parse gives.
#include <cmath>
#include <cstring>

#include "tests/sim_km/kmc_lib.h"

namespace kmctest {
namespace {

using znsim::Hub;
using znsim::kmc::kUnexpectedResponse;

// Runs the query entries against scripted replies from a simulated instrument and compares status,
// output and journal with what each row expects. The parsing table goes through Ask, which calls
// the entry a row names and widens its output to double so that one comparison serves the four
// types. Outputs start at a sentinel, so an entry that fails must be seen to leave them alone. The
// other tests cover raw strings: exact journal text, truncation, timeouts and null pointers.
enum class Entry { Bool, Long, Single, Double };

struct ParseCase {
  Entry entry;
  std::string reply;  // scripted answer to "Q?"
  ViStatus status;
  // A failing row expects -99, the sentinel that Ask returns for an untouched output. Single rows
  // whose value float cannot hold exactly use an f literal: 0.0015f widens to the same double as
  // the parsed float, while plain 0.0015 would not compare equal.
  double value;  // when the status is VI_SUCCESS
};

double Ask(const KmcLib& kmc, ViSession vi, Entry entry, ViStatus& status) {
  constexpr double kUntouched = -99;
  switch (entry) {
    case Entry::Bool: {
      // ViBoolean is unsigned and cannot hold -99, so 99 marks it as untouched and is mapped to
      // the common sentinel on return.
      ViBoolean v = 99;
      status = kmc.QueryBool(vi, "Q?", &v);
      return v == 99 ? kUntouched : v;
    }
    case Entry::Long: {
      ViInt32 v = -99;
      status = kmc.QueryLong(vi, "Q?", &v);
      return v;
    }
    case Entry::Single: {
      float v = -99;
      status = kmc.QuerySingle(vi, "Q?", &v);
      return v;
    }
    case Entry::Double: {
      double v = -99;
      status = kmc.QueryDouble(vi, "Q?", &v);
      return v;
    }
  }
  return kUntouched;
}

TEST_F(KmcTest, NumericRepliesParseOrFail) {
  // Numbers parse by their leading part: "12abc" gives 12 and "12.5,1.25,15.625" gives 12.5, but
  // "x12" and "V=3" fail because nothing numeric comes first. Long also takes exponent form, and
  // refuses 9999999999 because it does not fit 32 bits. Bool takes ON and OFF in either case or a
  // number, where anything but zero is 1.
  const std::vector<ParseCase> cases = {
      {Entry::Bool, "1", VI_SUCCESS, 1},          {Entry::Bool, "0", VI_SUCCESS, 0},
      {Entry::Bool, "ON", VI_SUCCESS, 1},         {Entry::Bool, "off", VI_SUCCESS, 0},
      {Entry::Bool, "2", VI_SUCCESS, 1},          {Entry::Bool, " +0.0", VI_SUCCESS, 0},
      {Entry::Bool, "ONE", kUnexpectedResponse, -99}, {Entry::Bool, "", kUnexpectedResponse, -99},
      {Entry::Long, "1024", VI_SUCCESS, 1024},    {Entry::Long, "+1.024E+03", VI_SUCCESS, 1024},
      {Entry::Long, "-5\r", VI_SUCCESS, -5},      {Entry::Long, "12abc", VI_SUCCESS, 12},
      {Entry::Long, "x12", kUnexpectedResponse, -99}, {Entry::Long, "9999999999", kUnexpectedResponse, -99},
      {Entry::Long, "inf", kUnexpectedResponse, -99},
      {Entry::Single, "12.5", VI_SUCCESS, 12.5},  {Entry::Single, "1.5E-3", VI_SUCCESS, 0.0015f},
      {Entry::Single, "12.5,1.25,15.625", VI_SUCCESS, 12.5}, {Entry::Single, ".5", VI_SUCCESS, 0.5},
      {Entry::Single, "-9.91E37", VI_SUCCESS, -9.91e37f}, {Entry::Single, "nan", kUnexpectedResponse, -99},
      {Entry::Single, "V=3", kUnexpectedResponse, -99},
      {Entry::Double, "0.1", VI_SUCCESS, 0.1},    {Entry::Double, "3.141592653589793", VI_SUCCESS, 3.141592653589793},
      {Entry::Double, "  -2", VI_SUCCESS, -2},    {Entry::Double, "-", kUnexpectedResponse, -99},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE("reply '" + c.reply + "' entry " + std::to_string(static_cast<int>(c.entry)));
    hub.ScriptReply(kResource, "Q?", c.reply);
    ViStatus status = 0;
    double value = Ask(kmc, vi, c.entry, status);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(hub.Journal().back().status, c.status);
    // A reply that fails to parse is still read to its end; leftover bytes would otherwise answer
    // the next row's query.
    EXPECT_FALSE(Instrument().HasOutput());
  }
}

TEST_F(KmcTest, QueryStringJournalsTheExactTraffic) {
  // The scripted carriage return shows the difference between the two views: the journal keeps 17
  // characters plus "\r\n", hence length 19, while the caller gets the 17 alone.
  hub.ScriptReply(kResource, "*IDN?", "ZN,KM2100,SN1,2.0\r");
  const uint64_t mark = hub.LastSeq();
  EXPECT_EQ(Query("*IDN?"), "ZN,KM2100,SN1,2.0");
  auto calls = hub.JournalSince(mark);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].function, "KMC_QueryString");
  EXPECT_EQ(calls[0].session, vi);
  EXPECT_EQ(calls[0].data, "*IDN?");
  EXPECT_EQ(calls[0].reply, "ZN,KM2100,SN1,2.0\r\n");
  EXPECT_EQ(calls[0].length, 19);
  EXPECT_EQ(calls[0].status, VI_SUCCESS);
}

TEST_F(KmcTest, QueryStringCutsLongRepliesAt255) {
  const std::string longReply(300, 'x');
  hub.ScriptReply(kResource, "LONG?", longReply);
  // Larger than the 256 characters the driver may fill, so an overrun would land on a '#' instead
  // of outside the array. The 255 x's end at index 254, the terminator is at 255, and index 256
  // must be unchanged.
  char reply[300];
  std::memset(reply, '#', sizeof reply);
  ASSERT_EQ(kmc.QueryString(vi, "LONG?", reply), VI_SUCCESS);
  EXPECT_EQ(std::string(reply), std::string(255, 'x'));
  EXPECT_EQ(reply[256], '#');  // nothing beyond the 256-character buffer
  // The rest of the long line is consumed with it.
  EXPECT_FALSE(Instrument().HasOutput());
  EXPECT_EQ(Query("VOLT?"), "0");
}

TEST_F(KmcTest, FailedQueriesLeaveTheOutputUntouched) {
  struct Case {
    std::string query;  // a command: no reply comes
    ViStatus status;
  };
  const std::vector<Case> cases = {{"VOLT 5", Hub::kTimeout}, {"*CLS", Hub::kTimeout}};
  for (const Case& c : cases) {
    // Both outputs are set afresh for each row, so a write by one row cannot hide behind the
    // values of another.
    char reply[znsim::kmc::kReplySize] = "untouched";
    float value = -1;
    EXPECT_EQ(kmc.QueryString(vi, c.query.c_str(), reply), c.status);
    EXPECT_STREQ(reply, "untouched");
    EXPECT_EQ(kmc.QuerySingle(vi, c.query.c_str(), &value), c.status);
    EXPECT_EQ(value, -1);
  }
  // The command was still sent.
  EXPECT_EQ(Query("VOLT?"), "5");
}

TEST_F(KmcTest, NullArgumentsAreRefused) {
  char reply[znsim::kmc::kReplySize];
  // Starts at 5 so that the later check for 0 proves ReadBuf clears the count even when it refuses
  // the buffer.
  ViInt64 count = 5;
  EXPECT_EQ(kmc.QueryString(vi, nullptr, reply), Hub::kBadBuffer);
  EXPECT_EQ(kmc.QueryString(vi, "VOLT?", nullptr), Hub::kBadBuffer);
  EXPECT_EQ(kmc.QueryDouble(vi, "VOLT?", nullptr), Hub::kBadBuffer);
  EXPECT_EQ(kmc.WriteString(vi, nullptr), Hub::kBadBuffer);
  EXPECT_EQ(kmc.ReadBuf(vi, 10, nullptr, &count), Hub::kBadBuffer);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(kmc.InitWithOptions(kResource, 0, 0, nullptr, nullptr), Hub::kBadBuffer);
}

}  // namespace
}  // namespace kmctest
