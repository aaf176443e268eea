// The per-call path: an export through the forwarder, a log line through the shared
// library (looked up at every call), the formatting behind it, and one journal entry.
#include <benchmark/benchmark.h>

#include "framework/shared_library_client.h"
#include "platform/format.h"
#include "sim/hub/hub.h"
#include "support/library_fixture.h"

namespace {

// Prepares one test library and its objects for the whole run. The member initialiser opens lib
// after folder and before the constructor body, while the shared library is loaded in the body,
// once the module folder is set.
struct Setup {
  Setup() {
    znsim::Hub::Get().SetModuleDir(folder.WidePath());
    zntest::PreloadShared(ZN_SHARED_DIR);
    zn::LoadSharedLibrary();
    objects = lib.Objects(L"KM2100", L"KMC");
  }
  zntest::ModuleFolder folder;
  zntest::Library lib{ZN_TESTLIB};
  WrapperObjectMap objects;
};

Setup& S() {
  static Setup setup;
  return setup;
}

// The export is looked up and the object fetched before the loop, so only the call is timed.
void BM_ExportThroughForwarder(benchmark::State& state) {
  auto getLastStatus = S().lib.Get<int (*)(CObject*)>("GetLastStatus");
  CObject* object = S().objects.at(1);
  for (auto _ : state) benchmark::DoNotOptimize(getLastStatus(object));
}
BENCHMARK(BM_ExportThroughForwarder);

// Passes the address of a local int, which is no wrapper, to time the answer to a handle the
// library did not create.
void BM_ExportWithForeignHandle(benchmark::State& state) {
  auto getLastStatus = S().lib.Get<int (*)(CObject*)>("GetLastStatus");
  int dummy = 0;
  for (auto _ : state) benchmark::DoNotOptimize(getLastStatus(reinterpret_cast<CObject*>(&dummy)));
}
BENCHMARK(BM_ExportWithForeignHandle);

void BM_WriteLogText(benchmark::State& state) {
  // Called for its effect alone: the shared library must be loaded before the first timed line.
  S();
  for (auto _ : state) {
    benchmark::DoNotOptimize(zn::WriteLogText(L"Load driver \"/opt/zn/IVIDrivers/KMC.dll\" successfully!"));
    if (znsim::Hub::Get().LastSeq() % 4096 == 0) znsim::Hub::Get().Reset();
  }
}
BENCHMARK(BM_WriteLogText);

// Pure formatting that needs no fixture; the result is "VOLT:LIM:NEG 12.500".
void BM_FormatCommand(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(zn::FormatA("VOLT:%s %s", "LIM:NEG", "12.500"));
}
BENCHMARK(BM_FormatCommand);

}  // namespace

BENCHMARK_MAIN();
