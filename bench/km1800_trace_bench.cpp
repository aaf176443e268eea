// The KM1800 trace hand-out of the power source (the load's is the same body): 20,000
// points of the both feed read with one "TRAC:DATA?" and written as "%.5f" pairs into
// the two caller buffers; and the stand-in's read of the same reply alone, through the
// shared library, which is the part the wrapper does not control.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <memory>
#include <string>
#include <vector>

#include "sim/hub/hub.h"
#include "sim/km1800_model/km1800_model.h"
#include "support/library_fixture.h"
#include "zn/arg_codes.h"

namespace {

constexpr const char* kLan = "TCPIP0::10.1.18.1::INSTR";
constexpr int kPoints = 20000;
constexpr int kNeeded = kPoints * 15;

using TraceData = int (*)(int, CObject*, TraceBuffers*);
using ZnRead = int (*)(int, uint32_t, const char*, int, char*, int*);

struct Setup {
  Setup() {
    zntest::PreloadShared(ZN_SHARED_DIR);
    dlopen(ZN_IVI_DIR "/ivi.dll", RTLD_NOW | RTLD_LOCAL);
    znsim::Hub::Get().Reset();
    folder.Link(std::string(ZN_DRIVERS_DIR) + "/KM1800PI.dll", "IVIDrivers");
    znsim::Hub::Get().SetModuleDir(folder.WidePath());
    lib = std::make_unique<zntest::Library>(ZN_KM1800_LIB);
    objects = lib->Objects(L"KM1800", L"KM1800PI");
    power = objects.at(1);
    lib->Get<void (*)(CObject*, const wchar_t*)>("SetChannel")(power, L"1");
    lib->Get<int (*)(CObject*, const wchar_t*)>("LoadDriver")(power, L"KM1800PI");
    using Init = int32_t (*)(CObject*, const wchar_t*, unsigned short, unsigned short, const wchar_t*, const wchar_t*);
    lib->Get<Init>("ZnInitWithOptions")(power, L"TCPIP0::10.1.18.1::INSTR", 0, 0, L"", L"");
    session = lib->Get<uint32_t (*)(CObject*)>("GetSession")(power);
    znsim::Instrument& in = *znsim::Hub::Get().FindInstrument(kLan);
    in.State()["CH1:TRAC:POIN"] = std::to_string(kPoints);
    in.State()["CH1:TRAC:FEED:SEL"] = "BOTH";
    // The reply is made once, so that the stand-in's part stays a copy.
    znsim::Hub::Get().ScriptReply(kLan, "TRAC:DATA?", znsim::km1800::TraceText(1, "BOTH", kPoints), 0);
    getTraceData = lib->Get<TraceData>("KorDMM_GetTraceData");
    znRead = reinterpret_cast<ZnRead>(dlsym(dlopen("ZnSharedData.dll", RTLD_NOW | RTLD_NOLOAD), "znRead"));
    volt.resize(kNeeded + 1);
    curr.resize(kNeeded + 1);
  }
  zntest::ModuleFolder folder;
  std::unique_ptr<zntest::Library> lib;
  WrapperObjectMap objects;
  CObject* power = nullptr;
  uint32_t session = 0;
  TraceData getTraceData = nullptr;
  ZnRead znRead = nullptr;
  std::vector<char> volt, curr;
};

Setup& S() {
  static Setup setup;
  return setup;
}

void BM_PowerTraceHandOut(benchmark::State& state) {
  Setup& s = S();
  const std::string capacity = std::to_string(kNeeded);
  for (auto _ : state) {
    std::copy(capacity.c_str(), capacity.c_str() + capacity.size() + 1, s.volt.begin());
    std::copy(capacity.c_str(), capacity.c_str() + capacity.size() + 1, s.curr.begin());
    TraceBuffers buffers{s.volt.data(), s.curr.data()};
    benchmark::DoNotOptimize(s.getTraceData(1, s.power, &buffers));
    state.PauseTiming();
    znsim::Hub::Get().ClearJournal();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
  state.SetLabel(std::string(s.volt.data(), 16));
}
BENCHMARK(BM_PowerTraceHandOut)->Unit(benchmark::kMillisecond);

// The stand-in alone: the query written and the reply read by the shared library.
void BM_StandInTraceRead(benchmark::State& state) {
  Setup& s = S();
  std::vector<char> reply(kNeeded + 1);
  for (auto _ : state) {
    int room = kNeeded;
    benchmark::DoNotOptimize(s.znRead(1, s.session, "TRAC:DATA?", 0, reply.data(), &room));
    state.PauseTiming();
    znsim::Hub::Get().ClearJournal();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_StandInTraceRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
