// The KM2100 power source's per-call cost: an export through to the driver stand-in
// against the stand-in's own write called directly, and a cached against an uncached
// fetch.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include "sim/hub/hub.h"
#include "support/library_fixture.h"

namespace {

// Holds one KM2100 power source ready to measure, built once and shared by every benchmark here.
// The order of steps matters: the driver is linked into the module folder before LoadDriver
// searches its IVIDrivers directory, and the session is read only after ZnInitWithOptions has run.
struct Setup {
  Setup() {
    znsim::Hub::Get().Reset();
    folder.Link(std::string(ZN_KMC_DIR) + "/KMC.dll", "IVIDrivers");
    znsim::Hub::Get().SetModuleDir(folder.WidePath());
    zntest::PreloadShared(ZN_SHARED_DIR);
    lib = std::make_unique<zntest::Library>(ZN_KM2100_LIB);
    objects = lib->Objects(L"KM2100", L"KMC");
    // Entry 1 is the power source; the fetch benchmarks pass the same 1 as the first argument of
    // KorDMM_Fetch.
    power = objects.at(1);
    lib->Get<int (*)(CObject*, const wchar_t*)>("LoadDriver")(power, L"KMC");
    using Init = int32_t (*)(CObject*, const wchar_t*, unsigned short, unsigned short, const wchar_t*, const wchar_t*);
    lib->Get<Init>("ZnInitWithOptions")(power, L"TCPIP0::10.1.1.1::INSTR", 0, 0, L"", L"");
    session = lib->Get<uint32_t (*)(CObject*)>("GetSession")(power);
    // RTLD_NOLOAD gives a handle only to a module that is already in the process, so the direct
    // write runs in the copy that LoadDriver brought in, where the session is known.
    kmc = dlopen((std::string(ZN_KMC_DIR) + "/KMC.dll").c_str(), RTLD_NOW | RTLD_NOLOAD);
    znsim::Hub::Get().UseTestClock(true);
  }
  zntest::ModuleFolder folder;
  std::unique_ptr<zntest::Library> lib;
  WrapperObjectMap objects;
  CObject* power = nullptr;
  uint32_t session = 0;
  void* kmc = nullptr;
};

// The first call builds the fixture. Each benchmark makes a call before its loop, so that cost is
// not timed.
Setup& S() {
  static Setup setup;
  return setup;
}

// The journal grows with every call; keep it short so the figures stay flat.
void Trim(benchmark::State& state) {
  if (state.iterations() % 1024 == 0) znsim::Hub::Get().ClearJournal();
}

void BM_SetVoltageThroughExport(benchmark::State& state) {
  auto setVoltage = S().lib->Get<int (*)(CObject*, const char*, const char*)>("KorPow_SetVoltage");
  for (auto _ : state) {
    benchmark::DoNotOptimize(setVoltage(S().power, "HighLimit", "12.5"));
    Trim(state);
  }
}
BENCHMARK(BM_SetVoltageThroughExport);

// Calls the driver's write by its address, with no export or wrapper between. Both write
// benchmarks call S() once for the arguments of each iteration, so the check of the static weighs
// the same on both sides.
void BM_DriverWriteDirect(benchmark::State& state) {
  auto write = reinterpret_cast<int32_t (*)(uint32_t, const char*)>(dlsym(S().kmc, "KMC_WriteString"));
  for (auto _ : state) {
    benchmark::DoNotOptimize(write(S().session, "VOLT:LIM:POS 12.5"));
    Trim(state);
  }
}
BENCHMARK(BM_DriverWriteDirect);

void BM_FetchCached(benchmark::State& state) {
  auto fetch = S().lib->Get<int (*)(int, CObject*, const char*, char*)>("KorDMM_Fetch");
  char answer[100];
  // This untimed fetch fills the cache; the loop never advances the test clock, so the answer does
  // not age.
  fetch(1, S().power, "VOLT", answer);
  for (auto _ : state) benchmark::DoNotOptimize(fetch(1, S().power, "VOLT", answer));
}
BENCHMARK(BM_FetchCached);

void BM_FetchUncached(benchmark::State& state) {
  auto fetch = S().lib->Get<int (*)(int, CObject*, const char*, char*)>("KorDMM_Fetch");
  char answer[100];
  for (auto _ : state) {
    // Moves the test clock by 600 ms without waiting, so each fetch has to ask the driver again.
    // The advance itself is part of the measured time.
    znsim::Hub::Get().AdvanceNs(600'000'000);  // past the validity window
    benchmark::DoNotOptimize(fetch(1, S().power, "VOLT", answer));
    Trim(state);
  }
}
BENCHMARK(BM_FetchUncached);

}  // namespace

BENCHMARK_MAIN();
