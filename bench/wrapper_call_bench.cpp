// The wrappers' own cost of one call: an export through the forwarder, the operation and
// the command it formats, against a driver stand-in that answers at once and records
// nothing. One row per library and call; a row whose library this build did not make is
// left out.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sim/hub/hub.h"
#include "support/library_fixture.h"

namespace {

using Init = int32_t (*)(CObject*, const wchar_t*, unsigned short, unsigned short, const wchar_t*, const wchar_t*);

struct CallRow {
  const char* label;    // the benchmark's name
  const char* library;  // file in the deliverables folder
  // The fast driver stand-in (under the stand-ins' folder, linked into IVIDrivers) and
  // whatever else the library reads from its module folder.
  std::function<void(const zntest::ModuleFolder&)> layout;
  const wchar_t* type;
  const wchar_t* driverName;
  int kind;
  const wchar_t* resource;
  // The call, resolved once; returns its status.
  std::function<std::function<int()>(const zntest::Library&, CObject*)> bind;
};

void LinkFast(const zntest::ModuleFolder& folder, const char* driver) {
  folder.Link(std::string(ZN_SIM_OUT) + "/" + driver, "IVIDrivers");
}

template <typename... Args>
std::function<std::function<int()>(const zntest::Library&, CObject*)> Call(const char* name, Args... args) {
  return [name, args...](const zntest::Library& lib, CObject* object) -> std::function<int()> {
    auto fn = lib.Get<int (*)(CObject*, Args...)>(name);
    return [fn, object, args...] { return fn(object, args...); };
  };
}

const std::vector<CallRow>& Rows() {
  static const std::vector<CallRow> rows = {
      {"KM2100/KorPow_SetVoltage", "ZnPowWrapper_KM2100.so",
       [](const zntest::ModuleFolder& f) { LinkFast(f, "kmc_fast/KMC.dll"); }, L"KM", L"KMC", 1,
       L"TCPIP0::10.1.1.1::INSTR", Call("KorPow_SetVoltage", "", "12.5")},
      // A generic write: the device file's WriteFmt through the general command engine.
      {"General/KorPow_SetVoltage", "ZnGeneralWrapper.so",
       [](const zntest::ModuleFolder& f) {
         LinkFast(f, "kmc_fast/KMC.dll");
         f.Link(std::string(ZN_GENERAL_DEVICES) + "/GenPower.xml", "GeneralDevices");
       },
       L"GenPower", L"KMC", 1, L"TCPIP0::10.1.1.2::INSTR", Call("KorPow_SetVoltage", "", "12.5")},
      {"Tkdpo2K/KorDSO_SetCouple", "ZnDsoWrapper_Tkdpo2K.so",
       [](const zntest::ModuleFolder& f) { LinkFast(f, "tkdpo2k_fast/tkdpo2k.dll"); }, L"DSO", L"tkdpo2k", 7,
       L"TCPIP0::10.1.1.3::INSTR", Call("KorDSO_SetCouple", "CH1", "AC")},
  };
  return rows;
}

struct Session {
  explicit Session(const CallRow& row) {
    row.layout(folder);
    znsim::Hub::Get().SetModuleDir(folder.WidePath());
    lib = std::make_unique<zntest::Library>(std::string(ZN_DELIVERABLE_OUT) + "/" + row.library);
    objects = lib->Objects(row.type, row.driverName);
    CObject* object = objects.at(row.kind);
    lib->Get<int (*)(CObject*, const wchar_t*)>("LoadDriver")(object, row.driverName);
    lib->Get<Init>("ZnInitWithOptions")(object, row.resource, 0, 0, L"", L"");
    call = row.bind(*lib, object);
    first = call();
  }
  zntest::ModuleFolder folder;
  std::unique_ptr<zntest::Library> lib;
  WrapperObjectMap objects;
  std::function<int()> call;
  int first = 0;  // the call's status once, before timing: it must go through
};

}  // namespace

int main(int argc, char** argv) {
  zntest::PreloadShared(std::string(ZN_SIM_OUT) + "/shared");
  std::vector<std::unique_ptr<Session>> sessions;
  for (const CallRow& row : Rows()) {
    if (!std::filesystem::exists(std::string(ZN_DELIVERABLE_OUT) + "/" + row.library)) continue;
    sessions.push_back(std::make_unique<Session>(row));
    Session* s = sessions.back().get();
    benchmark::RegisterBenchmark(row.label, [s](benchmark::State& state) {
      if (s->first != 0) state.SkipWithError("the call does not go through");
      for (auto _ : state) benchmark::DoNotOptimize(s->call());
    });
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
