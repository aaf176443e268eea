// The command engine's own cost per call: one WriteCmd with two arguments against the
// KMC driver stand-in's KMC_WriteString called directly with the same command.
#include <benchmark/benchmark.h>

#include "platform/module_loader.h"
#include "platform/text.h"
#include "sim/hub/hub.h"
#include "wrappers/general/command_engine.h"

namespace {

struct Engine {
  Engine() {
    znsim::Hub::Get().Reset();
    zn::general::ClearKmcDriverApi(api);
    api.module = zn::LoadLibraryW(zn::WideFromUtf8(ZN_KMC_DIR "/KMC.dll").c_str());
    zn::general::ResolveKmcDriverApi(api);
    if (api.inherent.lpfInitWithOptions)
      api.inherent.lpfInitWithOptions("TCPIP0::10.4.4.4::INSTR", 0, 0, "Model=general_scpi", &vi);
    desc.AddWriteEntry(L"KorPow_SetVoltage", L"INST CH_CH_;VOLT:%s %s", L"1,1");
  }
  zn::general::KmcDriverApi api;
  ViSession vi = 0;
  zn::general::CDeviceClassDesc desc;
};

Engine& E() {
  static Engine engine;
  return engine;
}

// The journal grows with every call; keep it short so the figures stay flat.
void Trim(benchmark::State& state) {
  if (state.iterations() % 1024 == 0) znsim::Hub::Get().ClearJournal();
}

void BM_EngineWriteCmd(benchmark::State& state) {
  zn::general::CSubClassBase engine(&E().desc);
  const char* args[] = {"LIM:POS", "12.5"};
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine.WriteCmd(E().api, E().vi, "KorPow_SetVoltage", args));
    Trim(state);
  }
}
BENCHMARK(BM_EngineWriteCmd);

// The engine alone: a driver whose write does nothing.
ViStatus NoWrite(ViSession, const char* text) { return text[0] == 0; }

void BM_EngineWriteCmdOwnCost(benchmark::State& state) {
  zn::general::CSubClassBase engine(&E().desc);
  zn::general::KmcDriverApi api = E().api;
  api.WriteString = NoWrite;
  const char* args[] = {"LIM:POS", "12.5"};
  for (auto _ : state) benchmark::DoNotOptimize(engine.WriteCmd(api, E().vi, "KorPow_SetVoltage", args));
}
BENCHMARK(BM_EngineWriteCmdOwnCost);

void BM_DriverWritesDirect(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(E().api.WriteString(E().vi, "INST CH"));
    benchmark::DoNotOptimize(E().api.WriteString(E().vi, "VOLT:LIM:POS 12.5"));
    Trim(state);
  }
}
BENCHMARK(BM_DriverWritesDirect);

}  // namespace

BENCHMARK_MAIN();
