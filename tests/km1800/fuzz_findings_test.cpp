// What fuzzing the trace text found, pinned as a transcript: a one-feed trace handed out
// into a buffer whose capacity text is no positive number and too short for even the
// first value leaves the buffer empty (the cut list has nothing to copy).
#include <cstring>

#include "km1800/km1800_fixture.h"

namespace km1800test {
namespace {

using TraceData = int (*)(int, CObject*, TraceBuffers*);

class TraceFuzzFindings : public Km1800Test {};

TEST_F(TraceFuzzFindings, OneFeedCutToNothing) {
  Open(kPower);
  Instrument().State()["CH1:TRAC:POIN"] = "3";
  Instrument().State()["CH1:TRAC:FEED:SEL"] = "VOLT";
  const struct {
    const char* capacity;
    const char* volt;
  } rows[] = {{"a", ""}, {"0", ""}, {"x1", "10"}};
  for (const auto& row : rows) {
    TracePair pair(row.capacity, row.capacity);
    EXPECT_EQ(Export<TraceData>("KorDMM_GetTraceData")(kPower, Object(kPower), &pair.buffers), 0) << row.capacity;
    EXPECT_EQ(pair.Volt(), row.volt) << row.capacity;
    EXPECT_TRUE(pair.Untouched(std::strlen(row.capacity) + 1, std::strlen(row.capacity) + 1)) << row.capacity;
  }
}

}  // namespace
}  // namespace km1800test
