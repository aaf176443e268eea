// The KM1800 meter's trace reader: a 20,000-pair trace (about 340 KB, some 330 chunk
// reads) read under the IVI engine's lock and handed out as two "%g" texts, with the
// debug output nobody listens to; the stand-in's part alone (the same write and chunk
// reads straight on the VISA stand-in); and the growth of the sample and text buffers
// over 2,500 to 40,000 samples, which stays linear.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <malloc.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/visa.h"
#include "sim/hub/hub.h"
#include "support/library_fixture.h"
#include "wrappers/km1800/sample_buffers.h"
#include "zn/arg_codes.h"

namespace {

constexpr const char* kLan = "TCPIP0::10.1.18.2::INSTR";
constexpr int kPairs = 20000;
constexpr int kCapacity = kPairs * 20;

using TraceData = int (*)(int, CObject*, TraceBuffers*);
using IOSessionFn = ViSession (*)(ViSession);

// Pairs of 17 bytes each: "12.34567 1.23456,".
std::string LargeTrace() {
  std::string text;
  text.reserve(kPairs * 17);
  char pair[40];
  for (int i = 0; i < kPairs; ++i) {
    std::snprintf(pair, sizeof pair, "%s%.5f %.5f", i ? "," : "", 12.0 + (i % 997) * 0.00013, 1.0 + (i % 991) * 0.00011);
    text += pair;
  }
  return text;
}

struct Setup {
  Setup() {
    zntest::PreloadShared(ZN_SHARED_DIR);
    engine = dlopen(ZN_IVI_DIR "/ivi.dll", RTLD_NOW | RTLD_LOCAL);
    znsim::Hub::Get().Reset();
    folder.Link(std::string(ZN_DRIVERS_DIR) + "/KM1800PI.dll", "IVIDrivers");
    znsim::Hub::Get().SetModuleDir(folder.WidePath());
    lib = std::make_unique<zntest::Library>(ZN_KM1800_LIB);
    objects = lib->Objects(L"KM1800", L"KM1800PI");
    CObject* power = objects.at(1);
    meter = objects.at(4);
    using Init = int32_t (*)(CObject*, const wchar_t*, unsigned short, unsigned short, const wchar_t*, const wchar_t*);
    for (CObject* o : {power, meter}) {
      lib->Get<void (*)(CObject*, const wchar_t*)>("SetChannel")(o, L"1");
      lib->Get<int (*)(CObject*, const wchar_t*)>("LoadDriver")(o, L"KM1800PI");
      lib->Get<Init>("ZnInitWithOptions")(o, L"TCPIP0::10.1.18.2::INSTR", 0, 0, L"", L"");
    }
    lib->Get<int (*)(CObject*, int, void*)>("ZnSetAttribute")(meter, 612, power);
    session = lib->Get<uint32_t (*)(CObject*)>("GetSession")(meter);
    znsim::Instrument& in = *znsim::Hub::Get().FindInstrument(kLan);
    in.State()["CH1:TRAC:FEED:SEL"] = "BOTH";
    trace = LargeTrace();
    znsim::Hub::Get().ScriptReply(kLan, "CHAN 1; TRACE:DATA?", trace, 0);
    getTraceData = lib->Get<TraceData>("KorDMM_GetTraceData");
    volt.resize(kCapacity + 1);
    curr.resize(kCapacity + 1);
    // Nobody listens to the debug output, so its costly lines are not made.
    znsim::Hub::Get().CaptureDebug(false);
  }
  int Hand() {
    const std::string capacity = std::to_string(kCapacity);
    std::copy(capacity.c_str(), capacity.c_str() + capacity.size() + 1, volt.begin());
    std::copy(capacity.c_str(), capacity.c_str() + capacity.size() + 1, curr.begin());
    TraceBuffers buffers{volt.data(), curr.data()};
    return getTraceData(4, meter, &buffers);
  }
  zntest::ModuleFolder folder;
  void* engine = nullptr;
  std::unique_ptr<zntest::Library> lib;
  WrapperObjectMap objects;
  CObject* meter = nullptr;
  uint32_t session = 0;
  std::string trace;
  TraceData getTraceData = nullptr;
  std::vector<char> volt, curr;
};

Setup& S() {
  static Setup setup;
  return setup;
}

void BM_MeterTraceReadAndHandOut(benchmark::State& state) {
  Setup& s = S();
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.Hand());
    state.PauseTiming();
    znsim::Hub::Get().ClearJournal();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kPairs);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.trace.size()));
  state.SetLabel(std::to_string(s.trace.size()) + " bytes, " + std::string(s.volt.data(), 8));
}
BENCHMARK(BM_MeterTraceReadAndHandOut)->Unit(benchmark::kMillisecond);

// The stand-in's part: the command written and the reply read in 1024-byte chunks.
void BM_StandInTraceChunks(benchmark::State& state) {
  Setup& s = S();
  auto ioSession = reinterpret_cast<IOSessionFn>(dlsym(s.engine, "Ivi_IOSession"));
  const ViSession io = ioSession(s.session);
  static const char kCommand[] = "CHAN 1; TRACE:DATA?\n";
  for (auto _ : state) {
    ViUInt32 count = 0;
    viWrite(io, reinterpret_cast<ViConstBuf>(kCommand), sizeof kCommand - 1, &count);
    unsigned char chunk[1024];
    ViStatus status = 0;
    do {
      status = viRead(io, chunk, sizeof chunk, &count);
    } while (status == VI_SUCCESS_MAX_CNT && count > 0);
    state.PauseTiming();
    znsim::Hub::Get().ClearJournal();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.trace.size()));
}
BENCHMARK(BM_StandInTraceChunks)->Unit(benchmark::kMillisecond);

// The buffers alone: n samples into an array, and their text (about 10 bytes each) into
// a text buffer, chunk by chunk as the reader appends it.
void BM_BufferGrowth(benchmark::State& state) {
  // Large blocks stay in the heap between iterations, so that what is measured is the
  // growth (allocations, zero-fill, copies), not the kernel mapping fresh pages each time.
  static const bool kept = mallopt(M_MMAP_THRESHOLD, 64 << 20) && mallopt(M_TRIM_THRESHOLD, 256 << 20);
  benchmark::DoNotOptimize(kept);
  const auto n = static_cast<size_t>(state.range(0));
  const std::string chunk(1024, '7');
  for (auto _ : state) {
    zn::km1800::CSampleArray samples;
    for (size_t i = 0; i < n; ++i) samples.Append(static_cast<float>(i));
    zn::km1800::CTextBuffer text;
    for (size_t bytes = 0; bytes < n * 10; bytes += chunk.size()) text.Append(chunk.data(), chunk.size());
    benchmark::DoNotOptimize(samples.Data());
    benchmark::DoNotOptimize(text.Text());
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BufferGrowth)->RangeMultiplier(2)->Range(2500, 40000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
