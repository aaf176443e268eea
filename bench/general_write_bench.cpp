// One WriteCmd through the export (KorPow_SetVoltage of the bundled GenPower device)
// against the KMC driver stand-in's KMC_WriteString called directly with the same
// command; the same export on the driver that answers at once (the library's own cost);
// and the command engine on its own, with the stand-in and with a driver that does
// nothing.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "support/library_fixture.h"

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

struct Library {
  Library() {
    zntest::PreloadShared(ZN_SHARED_DIR);
    folder.Link(std::string(ZN_KMC_DIR) + "/KMC.dll", "IVIDrivers");
    std::ifstream in(std::string(ZN_GENERAL_DEVICES) + "/GenPower.xml");
    std::stringstream text;
    text << in.rdbuf();
    folder.WriteFile("GeneralDevices/GenPower.xml", text.str());
    znsim::Hub::Get().SetModuleDir(folder.WidePath());
    lib = std::make_unique<zntest::Library>(ZN_GENERAL_LIB);
    power = lib->Objects(L"GenPower").at(1);
    lib->Get<int (*)(CObject*, const wchar_t*)>("LoadDriver")(power, L"KMC");
    using Init = int32_t (*)(CObject*, const wchar_t*, unsigned short, unsigned short, const wchar_t*, const wchar_t*);
    lib->Get<Init>("ZnInitWithOptions")(power, L"TCPIP0::10.4.4.5::INSTR", 0, 0, L"Model=general_scpi", L"");
    session = lib->Get<uint32_t (*)(CObject*)>("GetSession")(power);
    // A second power source on the driver that answers at once and records nothing.
    folder.Link(std::string(ZN_KMC_FAST_DIR) + "/KMC.dll", "IVIDrivers", "KMCFast.dll");
    fast = lib->Objects(L"GenPower").at(1);
    lib->Get<int (*)(CObject*, const wchar_t*)>("LoadDriver")(fast, L"KMCFast");
    lib->Get<Init>("ZnInitWithOptions")(fast, L"TCPIP0::10.4.4.6::INSTR", 0, 0, L"", L"");
  }
  zntest::ModuleFolder folder;
  std::unique_ptr<zntest::Library> lib;
  CObject* power = nullptr;
  CObject* fast = nullptr;
  uint32_t session = 0;
};

Library& L() {
  E();
  static Library library;
  return library;
}

// The journal grows with every call; keep it short so the figures stay flat.
void Trim(benchmark::State& state) {
  if (state.iterations() % 1024 == 0) znsim::Hub::Get().ClearJournal();
}

void BM_SetVoltageThroughExport(benchmark::State& state) {
  auto setVoltage = L().lib->Get<int (*)(CObject*, const char*, const char*)>("KorPow_SetVoltage");
  for (auto _ : state) {
    benchmark::DoNotOptimize(setVoltage(L().power, "", "12.5"));
    Trim(state);
  }
}
BENCHMARK(BM_SetVoltageThroughExport);

// The library's own cost of the call: export, forwarder, row and engine.
void BM_SetVoltageThroughExportFastDriver(benchmark::State& state) {
  auto setVoltage = L().lib->Get<int (*)(CObject*, const char*, const char*)>("KorPow_SetVoltage");
  if (setVoltage(L().fast, "", "12.5") != 0) state.SkipWithError("the call does not go through");
  for (auto _ : state) benchmark::DoNotOptimize(setVoltage(L().fast, "", "12.5"));
}
BENCHMARK(BM_SetVoltageThroughExportFastDriver);

void BM_DriverWriteDirect(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(E().api.WriteString(L().session, "VOLT 12.5"));
    Trim(state);
  }
}
BENCHMARK(BM_DriverWriteDirect);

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
