// Two host threads on one KM1800: one reads traces through the meter, the other drives
// the power source's cached fetch, both on the power source's session (the host gives it
// to the meter with SetSession), so that the IVI engine's session lock keeps their raw
// exchanges apart. Under ThreadSanitizer this shows the lock order (the session lock
// first, the meter's sample lock inside it) and the library's process-wide state (the
// IVI engine binding) are sound.
#include <algorithm>
#include <latch>
#include <mutex>
#include <thread>

#include "km1800/km1800_fixture.h"
#include "sim/km1800_model/km1800_model.h"

namespace km1800test {
namespace {

constexpr int kRounds = 60;
constexpr int kPoints = 200;

using TwoHosts = Km1800Test;

TEST_F(TwoHosts, TraceReadsAndCachedFetchesOnOneInstrument) {
  Open(kPower, kLan, L"", L"1");
  Export<void (*)(CObject*, const wchar_t*)>("SetChannel")(Object(kMeter), L"1");
  ASSERT_EQ(Export<int (*)(CObject*, const wchar_t*)>("LoadDriver")(Object(kMeter), L"KM1800PI"), 1);
  Export<void (*)(CObject*, ViSession)>("SetSession")(Object(kMeter), Session(kPower));
  SetAttribute(kMeter, 612, Object(kPower));
  Instrument().State()["CH1:VOLT"] = "12";
  Instrument().State()["CH1:TRAC:POIN"] = std::to_string(kPoints);
  using Text = int (*)(int, CObject*, const char*);
  ASSERT_EQ(Export<Text>("KorDMM_SetTraceFeedSelected")(kMeter, Object(kMeter), "BOTH"), 0);

  std::string volts = znsim::km1800::TraceText(1, "VOLT", kPoints);
  std::replace(volts.begin(), volts.end(), ',', ';');
  auto traceData = Export<int (*)(int, CObject*, TraceBuffers*)>("KorDMM_GetTraceData");
  auto fetch = Export<int (*)(int, CObject*, const char*, char*)>("KorDMM_Fetch");

  std::mutex mu;
  Strings problems;
  auto report = [&](const std::string& what) {
    std::lock_guard lock(mu);
    problems.push_back(what);
  };
  std::latch start(2);
  std::thread meter([&] {
    start.arrive_and_wait();
    for (int round = 0; round < kRounds; ++round) {
      TracePair pair("10000", "10000", 10001);
      const int status = traceData(kMeter, Object(kMeter), &pair.buffers);
      if (status != 0) report("trace read gave " + std::to_string(status));
      else if (pair.Volt() != volts) report("trace text " + pair.Volt().substr(0, 40));
    }
  });
  std::thread power([&] {
    start.arrive_and_wait();
    for (int round = 0; round < kRounds * 5; ++round) {
      char answer[32] = {};
      const int status = fetch(kPower, Object(kPower), "Volt", answer);
      if (status != 0) report("fetch gave " + std::to_string(status));
      else if (std::string(answer) != "12") report(std::string("fetch read ") + answer);
    }
  });
  meter.join();
  power.join();
  EXPECT_EQ(problems, Strings{});
  EXPECT_EQ(znsim::Hub::Get().LockDepth(Session(kPower)), 0);
  // Every raw exchange of either went out under the session lock, never nested.
  size_t raw = 0;
  for (const auto& e : znsim::Hub::Get().JournalSince(mark_)) {
    if (e.road != znsim::Road::Visa) continue;
    ++raw;
    EXPECT_EQ(e.lockDepth, 1) << e.function;
  }
  EXPECT_GT(raw, static_cast<size_t>(kRounds) * 3);
}

}  // namespace
}  // namespace km1800test
