// The KM meter's bulk reads: the largest energy log (25000 records in a 200000-byte
// block) and the largest data log (a reply of about 50000 bytes), each read and handed
// out through the exports, on both models; and the list writer on its own over growing
// series, to show that it stays linear.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "sim/hub/hub.h"
#include "sim/km_models/log_replies.h"
#include "support/library_fixture.h"
#include "wrappers/km2100/meter_series.h"

namespace {

constexpr const char* kLan = "TCPIP0::10.1.1.1::INSTR";
constexpr int kMeter = 4;
constexpr size_t kLargestELog = 25000;
constexpr int32_t kCapacity = 1'000'000;

using GetELogFn = int (*)(int, CObject*, const char*, char*);
using GetDLogFn = int (*)(int, CObject*, const char*, const char*, const char*, char*);

std::string LargestDataLog() {
  std::vector<znsim::km::DataLogRecord> records;
  std::string reply;
  for (size_t i = 0;; ++i) {
    records.push_back({12.0 + 0.25 * static_cast<double>(i % 4), 2.125, 26.03125});
    std::string next = znsim::km::DataLogReply(records);
    if (next.size() >= 49990) break;
    reply = std::move(next);
  }
  return reply;
}

// One library with its meter open on the LAN resource, under the test clock.
struct Meter {
  Meter(const char* path, bool km3300) {
    lib = std::make_unique<zntest::Library>(path);
    objects = lib->Objects(L"KM", L"KMC");
    meter = objects.at(kMeter);
    lib->Get<int (*)(CObject*, const wchar_t*)>("LoadDriver")(meter, L"KMC");
    using Init = int32_t (*)(CObject*, const wchar_t*, unsigned short, unsigned short, const wchar_t*, const wchar_t*);
    lib->Get<Init>("ZnInitWithOptions")(meter, L"TCPIP0::10.1.1.1::INSTR", 0, 0,
                                        km3300 ? L"Model=km3300_power" : L"", L"");
    getELog = lib->Get<GetELogFn>("KorDMM_GetELogData");
    getDLog = lib->Get<GetDLogFn>("KorDMM_GetDLogData");
    io.resize(kCapacity + 1);
  }
  int ELog(const char* name) {
    const std::string capacity = std::to_string(kCapacity);
    std::copy(capacity.c_str(), capacity.c_str() + capacity.size() + 1, io.begin());
    return getELog(kMeter, meter, name, io.data());
  }
  int DLog(const char* name) {
    const std::string capacity = std::to_string(kCapacity);
    std::copy(capacity.c_str(), capacity.c_str() + capacity.size() + 1, io.begin());
    return getDLog(kMeter, meter, name, "0", "MAX", io.data());
  }
  std::unique_ptr<zntest::Library> lib;
  WrapperObjectMap objects;
  CObject* meter = nullptr;
  GetELogFn getELog = nullptr;
  GetDLogFn getDLog = nullptr;
  std::vector<char> io;
};

struct Setup {
  Setup() {
    znsim::Hub::Get().Reset();
    folder.Link(std::string(ZN_KMC_DIR) + "/KMC.dll", "IVIDrivers");
    znsim::Hub::Get().SetModuleDir(folder.WidePath());
    zntest::PreloadShared(ZN_SHARED_DIR);
    znsim::Hub::Get().UseTestClock(true);  // before the meters are made: they count from then
    km2100 = std::make_unique<Meter>(ZN_KM2100_LIB, false);
    km3300 = std::make_unique<Meter>(ZN_KM3300_LIB, true);
    std::vector<znsim::km::EnergyLogRecord> records(kLargestELog);
    for (size_t i = 0; i < records.size(); ++i) records[i] = {40.0f + 0.001f * static_cast<float>(i % 500), 12.25f};
    znsim::Hub::Get().ScriptReply(kLan, "FETC:ELOG:ARR:DATA?",
                                  znsim::km::EnergyLogBlock(znsim::km::EnergyLogPayload(records)), 0, true);
    znsim::Hub::Get().ScriptReply(kLan, "FETCh:DLOG:DATA? 0,MAX", LargestDataLog(), 0);
  }
  zntest::ModuleFolder folder;
  std::unique_ptr<Meter> km2100, km3300;
};

Setup& S() {
  static Setup setup;
  return setup;
}

Meter& Model(const benchmark::State& state) { return state.range(0) ? *S().km3300 : *S().km2100; }

// One read of the largest energy log and the hand-out of both its lists.
void BM_EnergyLogLargest(benchmark::State& state) {
  Meter& m = Model(state);
  m.ELog("VOLT");
  m.ELog("CURR");
  for (auto _ : state) {
    benchmark::DoNotOptimize(m.ELog("VOLT"));  // reads: both were handed out
    benchmark::DoNotOptimize(m.ELog("CURR"));
    znsim::Hub::Get().ClearJournal();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kLargestELog));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kLargestELog) * 8);
  state.SetLabel(state.range(0) ? "KM3300" : "KM2100");
}
BENCHMARK(BM_EnergyLogLargest)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One read of the largest data log and the hand-out of its three lists.
void BM_DataLogLargest(benchmark::State& state) {
  Meter& m = Model(state);
  for (auto _ : state) {
    znsim::Hub::Get().AdvanceNs(60'000'000);  // past the validity: the next hand-out reads
    benchmark::DoNotOptimize(m.DLog("VOLT"));
    benchmark::DoNotOptimize(m.DLog("CURR"));
    benchmark::DoNotOptimize(m.DLog("POW"));
    znsim::Hub::Get().ClearJournal();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(LargestDataLog().size()));
  state.SetLabel(state.range(0) ? "KM3300" : "KM2100");
}
BENCHMARK(BM_DataLogLargest)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The list writer alone: n values into a buffer that holds them all.
void ListWriter(benchmark::State& state, zn::km::ListFormat format) {
  const auto n = static_cast<size_t>(state.range(0));
  std::vector<float> values(n);
  for (size_t i = 0; i < n; ++i) values[i] = 40.0f + 0.001f * static_cast<float>(i % 500);
  std::vector<char> buffer(n * 16 + 64);
  for (auto _ : state) {
    buffer[0] = '\0';
    zn::km::AppendFloatList(buffer.data(), static_cast<int32_t>(buffer.size()), values, format);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BM_ListWriterKm2100(benchmark::State& state) { ListWriter(state, {6, 0}); }
void BM_ListWriterKm3300(benchmark::State& state) { ListWriter(state, {5, 30}); }
BENCHMARK(BM_ListWriterKm2100)->RangeMultiplier(4)->Range(256, 1 << 18)->Complexity(benchmark::oN);
BENCHMARK(BM_ListWriterKm3300)->RangeMultiplier(4)->Range(256, 1 << 18)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
