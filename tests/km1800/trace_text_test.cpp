// The trace text of the power source and the load: the size protocol (points x 15 bytes,
// 200 with the needed size in both buffers), the queries, one "TRAC:DATA?" read with
// the capacity of the needed size, and the conversion by feed. Buffers whose capacity
// text is no positive number are never written beyond that text.
#include <cstring>

#include "km1800/km1800_fixture.h"

namespace km1800test {
namespace {

using TraceData = int (*)(int, CObject*, TraceBuffers*);

class TraceText : public Km1800Test {
 protected:
  void SetUp() override {
    Km1800Test::SetUp();
    Open(kPower);
    Open(kLoad);
  }
  int Hand(int kind, TracePair& pair) { return Export<TraceData>("KorDMM_GetTraceData")(kind, Object(kind), &pair.buffers); }
  void Trace(int points, const char* feed, const char* actual = nullptr) {
    Instrument().State()["CH1:TRAC:POIN"] = std::to_string(points);
    Instrument().State()["CH1:TRAC:FEED:SEL"] = feed;
    if (actual) Instrument().State()["trace_actual"] = actual;
  }
};

TEST_F(TraceText, ConvertedByTheFeed) {
  const struct {
    const char* feed;
    int points;
    const char* volt;
    const char* curr;
  } rows[] = {
      {"VOLT", 3, "10;10.5;11", ""},
      {"curr", 3, "", "1;1.25;1.5"},
      {"Both", 3, "10.00000;10.50000;11.00000", "1.00000;1.25000;1.50000"},
      {"VOLTage", 1, "10", ""},
      {"CURRent", 2, "", "1;1.25"},
      {"NONE", 3, "", ""},
  };
  for (int kind : {kPower, kLoad}) {
    for (const auto& row : rows) {
      SCOPED_TRACE(std::to_string(kind) + " " + row.feed);
      Trace(row.points, row.feed);
      TracePair pair("2000", "1500");
      Mark();
      EXPECT_EQ(Hand(kind, pair), 0);
      EXPECT_EQ(pair.Volt(), row.volt);
      EXPECT_EQ(pair.Curr(), row.curr);
      EXPECT_EQ(Traffic(), (Strings{"W CHAN 1", "R(0,256) TRAC:POIN?\n", "W CHAN 1", "R(0,256) TRAC:POIN:ACT?\n",
                                    "W CHAN 1", "R(0,null) TRAC:FEED:SEL?",
                                    "R(0," + std::to_string(row.points * 15) + ") TRAC:DATA?"}));
      EXPECT_EQ(LastStatus(kind), 0);
    }
  }
}

TEST_F(TraceText, PairsOfTheBothFeed) {
  Trace(2, "BOTH");
  const struct {
    const char* data;
    const char* volt;
    const char* curr;
  } rows[] = {
      {"1.5 0.2,1.6 0.3", "1.50000;1.60000", "0.20000;0.30000"},
      {"1.5,,2 x", "1.50000;2.00000", "0.00000;0.00000"},
      {"junk 1,-2.25 +3", "0.00000;-2.25000", "0.00000;3.00000"},
  };
  for (const auto& row : rows) {
    znsim::Hub::Get().ScriptReply(kLan, "TRAC:DATA?", row.data);
    TracePair pair("30", "30");
    EXPECT_EQ(Hand(kPower, pair), 0) << row.data;
    EXPECT_EQ(pair.Volt(), row.volt) << row.data;
    EXPECT_EQ(pair.Curr(), row.curr) << row.data;
  }
}

TEST_F(TraceText, SizeProtocol) {
  const struct {
    const char* voltCapacity;
    const char* currCapacity;
    int status;
    const char* volt;  // after the call
    const char* curr;
    size_t traffic;    // calls made
  } rows[] = {
      {"100", "100", 200, "150", "150", 2},     // 10 points: 150 bytes needed
      {"2000", "149", 200, "150", "150", 2},
      {"149", "0", 200, "150", "0", 2},          // only positive capacities are compared
      {"150", "150", 0, "10;10.5;11;11.5;12;12.5;13;13.5;14;14.5", "", 7},
      {"2000", "abc", 0, "10;10.5;11;11.5;12;12.5;13;13.5;14;14.5", "abc", 7},
      {"2", "2000", 200, "", "150", 2},          // no room for the size text: left empty
  };
  Trace(10, "VOLT");
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.voltCapacity) + " " + row.currCapacity);
    TracePair pair(row.voltCapacity, row.currCapacity);
    SetAttribute(kPower, 543, reinterpret_cast<void*>(intptr_t{3}));
    Mark();
    EXPECT_EQ(Hand(kPower, pair), row.status);
    EXPECT_EQ(pair.Volt(), row.volt);
    EXPECT_EQ(pair.Curr(), row.curr);
    EXPECT_EQ(Traffic().size(), row.traffic);
    EXPECT_EQ(LastStatus(), 0);  // the points query's status; a 200 leaves it
  }
}

// A buffer without a positive capacity holds only its own text: the trace text is cut to
// it at the last whole value, and nothing is written past it.
TEST_F(TraceText, BuffersWithoutCapacityKeepToTheirText) {
  Trace(3, "BOTH");
  const struct {
    const char* capacity;
    const char* volt;
  } rows[] = {{"0", ""}, {"-1", ""}, {"abcdefghijk", "10.00000"}, {"", ""}, {"0000000000000000000", "10.00000;10.50000"}};
  for (const auto& row : rows) {
    TracePair pair(row.capacity, row.capacity);
    EXPECT_EQ(Hand(kPower, pair), 0) << row.capacity;
    EXPECT_EQ(pair.Volt(), row.volt) << row.capacity;
    EXPECT_TRUE(pair.Untouched(std::strlen(row.capacity) + 1, std::strlen(row.capacity) + 1)) << row.capacity;
  }
}

// Values longer than 15 bytes never take the text past the capacity.
TEST_F(TraceText, LongValuesStopAtTheLastWholeValue) {
  Trace(2, "BOTH");
  znsim::Hub::Get().ScriptReply(kLan, "TRAC:DATA?", "1e20 2,3 4e20");
  TracePair pair("30", "30");
  EXPECT_EQ(Hand(kPower, pair), 0);
  EXPECT_EQ(pair.Volt(), "100000002004087734272.00000");  // the second does not fit
  EXPECT_EQ(pair.Curr(), "2.00000");
  EXPECT_TRUE(pair.Untouched(30, 30));
}

TEST_F(TraceText, EarlyEnds) {
  const struct {
    const char* what;
    int points;
    const char* actual;
    const char* failing;  // the call that fails, null: none
    int status;
    const char* volt;
  } rows[] = {
      {"no points", 0, nullptr, nullptr, 0, ""},
      {"no actual points", 5, "0", nullptr, 0, ""},
      {"points query fails", 5, nullptr, "znRead", -21, ""},
      {"data read fails", 5, "5", "znRead:4", -22, ""},
      {"more than 16 MiB", 2'000'000, nullptr, nullptr, -205, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Trace(row.points, "VOLT", row.actual);
    if (row.failing) {
      const std::string f = row.failing;
      const size_t colon = f.find(':');
      Fail(f.substr(0, colon).c_str(), row.status, colon == std::string::npos ? 1 : std::stoi(f.substr(colon + 1)));
    }
    TracePair pair("4000", "4000");
    Mark();
    EXPECT_EQ(Hand(kPower, pair), row.status);
    EXPECT_EQ(pair.Volt(), row.volt);
    EXPECT_EQ(pair.Curr(), "");
    if (row.status == -205) {
      EXPECT_TRUE(Calls({"znRead"}).size() == 1u) << "nothing read after the points";
    }
  }
}

// A count is a 32-bit long: beyond its range it stays at the limit, never wraps.
TEST_F(TraceText, CountsBeyondTheLongRangeStayAtItsLimit) {
  const struct {
    const char* op;
    const char* query;
    const char* reply;
    const char* answer;
  } rows[] = {
      {"KorDMM_GetTracePoints", "TRAC:POIN?", "2147483648", "2147483647"},
      {"KorDMM_GetTracePoints", "TRAC:POIN?", "4294967306", "2147483647"},
      {"KorDMM_GetTracePoints", "TRAC:POIN?", " 12 points", "12"},
      {"KorDMM_GetTraceActualPoints", "TRAC:POIN:ACT?", "-4294967306", "-2147483648"},
      {"KorDMM_GetTraceActualPoints", "TRAC:POIN:ACT?", "-2147483649", "-2147483648"},
  };
  for (int kind : {kPower, kLoad}) {
    for (const auto& row : rows) {
      SCOPED_TRACE(std::to_string(kind) + " " + row.reply);
      znsim::Hub::Get().ScriptReply(kLan, row.query, row.reply);
      char answers[1][256] = {};
      const std::vector<const char*> in = std::string(row.op) == "KorDMM_GetTracePoints"
                                              ? std::vector<const char*>{"x"}
                                              : std::vector<const char*>{};
      EXPECT_EQ(Call(kind, row.op, in, 1, answers), 0);
      EXPECT_STREQ(answers[0], row.answer);
    }
  }
  // A points count past the range is far more than is ever read: refused before the data.
  znsim::Hub::Get().ScriptReply(kLan, "TRAC:POIN?", "4294967306");
  TracePair pair("4000", "4000");
  Mark();
  EXPECT_EQ(Hand(kPower, pair), -205);
  EXPECT_EQ(Calls({"znRead"}).size(), 1u);
  EXPECT_EQ(pair.Volt(), "");
}

TEST_F(TraceText, FeedReplyWithItsLineEndIsTheFeed) {
  Trace(2, "VOLT");
  // The shared library leaves one of the line-end characters in place.
  znsim::Hub::Get().ScriptReply(kLan, "TRAC:FEED:SEL?", "CURR\r\r\n", 1, true);
  TracePair pair("100", "100");
  EXPECT_EQ(Hand(kLoad, pair), 0);
  // Taken as the current feed: the instrument's text goes to the current buffer.
  EXPECT_EQ(pair.Volt(), "");
  EXPECT_EQ(pair.Curr(), "10;10.5");
}

}  // namespace
}  // namespace km1800test
