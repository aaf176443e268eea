// The capacity protocol of the two bulk getters and the bound of the lists they write:
// nothing is ever written past the capacity the caller states.
#include <cstdlib>

#include "km2100/meter_fixture.h"

namespace kmtest {
namespace {

using Strings = std::vector<std::string>;
using znsim::km::EnergyLogRecord;

class MeterCapacity : public MeterTest {
 protected:
  int32_t ELogNeeded(size_t records) const {
    return Is3300() ? static_cast<int32_t>((records + 2000) * 30) : 400040;
  }
  // An energy log of n records of the given values, scripted for the next read.
  void ScriptELogOf(size_t n, float volt, float curr) {
    ScriptELog(znsim::km::EnergyLogBlock(
        znsim::km::EnergyLogPayload(std::vector<EnergyLogRecord>(n, EnergyLogRecord{volt, curr}))));
  }
  // Each value of a list is whole: it parses completely, and ';' only separates.
  static size_t WholeValues(const std::string& list) {
    if (list.empty()) return 0;
    size_t count = 0;
    for (const char* p = list.c_str();; ++p) {
      char* end = nullptr;
      std::strtod(p, &end);
      EXPECT_NE(end, p) << "a value is cut at " << (p - list.c_str());
      ++count;
      if (*end != ';') {
        EXPECT_EQ(*end, '\0');
        return count;
      }
      p = end;
    }
  }
};

TEST_P(MeterCapacity, DataLogNeeds100020Bytes) {
  OpenMeter();
  Age(50);
  struct Row {
    int32_t capacity;
    int status;
    const char* text;  // null: a list
  } rows[] = {{1000, 200, "100020"}, {100019, 200, "100020"}, {7, 200, "100020"}, {100020, 0, nullptr}};
  for (const Row& row : rows) {
    Mark();
    IoBuffer io(row.capacity);
    EXPECT_EQ(GetDLog("VOLT", io.data()), row.status) << row.capacity;
    if (row.text) {
      EXPECT_EQ(io.Text(), row.text);
      EXPECT_TRUE(Traffic().empty()) << row.capacity;  // nothing read, handed out or restarted
      for (int32_t i = 7; i < row.capacity; ++i) EXPECT_EQ(io.bytes[static_cast<size_t>(i)], '\0') << i;
    } else {
      EXPECT_EQ(Traffic(), Strings{kDLogFetch});
      EXPECT_EQ(io.Text(), List({12, 12.25, 12.5, 12.75, 12, 12.25, 12.5, 12.75, 12, 12.25}));
    }
    EXPECT_TRUE(io.IntactFrom(static_cast<size_t>(row.capacity)));
  }
}

TEST_P(MeterCapacity, EnergyLogNeededSizeOfEachModel) {
  OpenMeter();
  const int32_t fresh = ELogNeeded(0);  // 400040, or 60000 for no records yet on the KM3300
  for (const int32_t capacity : {7, 1000, fresh - 1}) {
    IoBuffer io(capacity);
    EXPECT_EQ(GetELog("VOLT", io.data()), 200) << capacity;
    EXPECT_EQ(io.Text(), std::to_string(fresh)) << capacity;
    EXPECT_TRUE(io.IntactFrom(static_cast<size_t>(capacity))) << capacity;
  }
  IoBuffer exact(fresh);
  EXPECT_EQ(GetELog("VOLT", exact.data()), 0);
  EXPECT_EQ(exact.Text(), "");
  EXPECT_EQ(ELogExchanges(), 0u);

  // The KM3300 sizes by the records held at the time of the call, before a new read.
  ScriptELogOf(25000, 12.5f, 2.5f);
  PrimeELog();
  std::string list;
  EXPECT_EQ(ELog("VOLT", list), 0);
  EXPECT_EQ(ELogExchanges(), 1u);
  const int32_t held = ELogNeeded(25000);
  IoBuffer small(held - 1);
  EXPECT_EQ(GetELog("CURR", small.data()), 200);
  EXPECT_EQ(small.Text(), std::to_string(held));
  IoBuffer enough(held);
  EXPECT_EQ(GetELog("CURR", enough.data()), 0);
  EXPECT_EQ(WholeValues(enough.Text()), 25000u);
}

TEST_P(MeterCapacity, CapacitiesThatCannotHoldTheAnswer) {
  OpenMeter();
  Age(50);
  for (const int32_t capacity : {-5, 0, 1, 2, 3, 4, 5, 6}) {
    for (const bool dlog : {true, false}) {
      IoBuffer io(capacity);
      const std::string text = io.Text();
      const int status = dlog ? GetDLog("VOLT", io.data()) : GetELog("VOLT", io.data());
      const std::string label = (dlog ? "DLOG " : "ELOG ") + std::to_string(capacity);
      const int32_t needed = dlog ? 100020 : ELogNeeded(0);
      if (capacity <= 0) {
        // No capacity: the call goes on but writes nothing, not even over its own text.
        EXPECT_EQ(status, 0) << label;
        EXPECT_EQ(io.Text(), text) << label;
        EXPECT_TRUE(io.IntactFrom(text.size() + 1)) << label;
        continue;
      }
      EXPECT_EQ(status, 200) << label;
      const std::string answer = std::to_string(needed);
      EXPECT_EQ(io.Text(), answer.size() < static_cast<size_t>(capacity) ? answer : "") << label;
      // The bytes past the capacity: the text's own NUL (capacity 1) and the canary.
      EXPECT_TRUE(io.IntactFrom(std::max<size_t>(static_cast<size_t>(capacity), text.size() + 1))) << label;
    }
  }
}

TEST_P(MeterCapacity, ListsStopAtTheLastWholeValueThatFits) {
  OpenMeter();
  // Each value of 1e38 prints with 39 digits before the point, so the lists outgrow
  // the needed sizes of the protocol.
  std::string reply;
  for (int i = 0; i < 4000; ++i) reply += "1e38,1e38,1;";
  ASSERT_LT(reply.size(), 50000u);
  znsim::Hub::Get().ScriptReply(kLan, "FETCh:DLOG:DATA? 0,MAX", reply);
  ScriptELogOf(25000, 1e38f, 1.0f);
  PrimeELog();
  Age(50);

  struct Case {
    bool dlog;
    int32_t capacity;
  } cases[] = {{true, 100020}, {true, 150000}, {false, ELogNeeded(0)}};
  for (const Case& c : cases) {
    IoBuffer io(c.capacity);
    const int status = c.dlog ? GetDLog("VOLT", io.data()) : GetELog("VOLT", io.data());
    EXPECT_EQ(status, 0);
    const std::string list = io.Text();
    const size_t values = WholeValues(list);
    const size_t width = Is3300() ? 45 : 46;  // one value: digits, point, decimals, ';'
    EXPECT_EQ(list.size(), values * width - 1);
    EXPECT_LT(list.size(), static_cast<size_t>(c.capacity));
    EXPECT_TRUE(io.IntactFrom(static_cast<size_t>(c.capacity)));
    // The list ends where the next value would not fit with the NUL, or (KM3300) with
    // the value that brought the text within 30 bytes of the capacity, not earlier.
    const size_t capacity = static_cast<size_t>(c.capacity);
    const bool nextWontFit = list.size() + width + 1 > capacity;
    const bool marginReached = Is3300() && list.size() + 30 >= capacity;
    EXPECT_TRUE(nextWontFit || marginReached) << list.size();
    if (Is3300()) {
      EXPECT_LT(list.size() - width + 30, capacity);
    }
  }
}

TEST_P(MeterCapacity, TheKm3300CutsAListGrownSinceItsSizeWasTold) {
  // The needed size is taken before the read; a log read in the same call may be longer.
  OpenMeter();
  ScriptELogOf(25000, 12.5f, 2.5f);
  PrimeELog();
  IoBuffer io(ELogNeeded(0));
  EXPECT_EQ(GetELog("VOLT", io.data()), 0);
  const size_t values = WholeValues(io.Text());
  EXPECT_EQ(values, Is3300() ? (static_cast<size_t>(ELogNeeded(0)) - 30) / 9 + 1 : 25000u);
  EXPECT_TRUE(io.IntactFrom(static_cast<size_t>(ELogNeeded(0))));
}

INSTANTIATE_TEST_SUITE_P(Models, MeterCapacity, ::testing::ValuesIn(Libraries()), LibraryName);

}  // namespace
}  // namespace kmtest
