// The oscilloscope's bulk paths: a waveform of 1,000,000 points as a "%g;" list (against a
// snprintf loop over the same points, and the list writer on its own), a full 800 x 480
// screen as a byte list (against the stand-in's delivery of the same bitmap alone), and
// the same screen kept as a file.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/number_list.h"
#include "sim/dpo_scope/dpo_scope.h"
#include "sim/hub/hub.h"
#include "support/library_fixture.h"

namespace {

constexpr const char* kLan = "TCPIP0::10.1.1.9::INSTR";
constexpr int kScope = 7;
constexpr int kPoints = 1'000'000;
constexpr size_t kPointsCapacity = 16'000'000;
constexpr int kScreenCapacity = 5'760'270;

using ReadFn = int (*)(CObject*, const char*, char*, char*);
using ImageFn = int (*)(CObject*, char*, char*);
using SaveFn = int (*)(CObject*, char*, const char*);

struct Setup {
  Setup() {
    znsim::Hub::Get().Reset();
    folder.Link(std::string(ZN_TKDPO2K_DIR) + "/tkdpo2k.dll", "IVIDrivers");
    znsim::Hub::Get().SetModuleDir(folder.WidePath());
    zntest::PreloadShared(ZN_SHARED_DIR);
    shared = dlopen("ZnSharedData.dll", RTLD_NOW | RTLD_NOLOAD);
    lib = std::make_unique<zntest::Library>(ZN_TKDPO2K_LIB);
    objects = lib->Objects(L"DSO", L"tkdpo2k");
    scope = objects.at(kScope);
    lib->Get<int (*)(CObject*, const wchar_t*)>("LoadDriver")(scope, L"tkdpo2k");
    using Init = int32_t (*)(CObject*, const wchar_t*, unsigned short, unsigned short, const wchar_t*, const wchar_t*);
    lib->Get<Init>("ZnInitWithOptions")(scope, L"TCPIP0::10.1.1.9::INSTR", 0, 0, L"", L"");
    session = lib->Get<uint32_t (*)(CObject*)>("GetSession")(scope);
    auto* dpo = dynamic_cast<znsim::dpo::DpoScope*>(znsim::Hub::Get().FindInstrument(kLan));
    dpo->State()[znsim::dpo::kRecordKey] = std::to_string(kPoints);
    const std::vector<double>* record = nullptr;
    double x0 = 0, dx = 0;
    dpo->Record(1, record, x0, dx);
    values = *record;
    points.resize(kPointsCapacity);
    image.resize(kScreenCapacity);
  }
  zntest::ModuleFolder folder;
  void* shared = nullptr;
  std::unique_ptr<zntest::Library> lib;
  WrapperObjectMap objects;
  CObject* scope = nullptr;
  uint32_t session = 0;
  std::vector<double> values;
  std::vector<char> points;
  std::vector<char> image;
};

Setup& S() {
  static Setup setup;
  return setup;
}

void Capacity(std::vector<char>& buffer, size_t capacity) {
  const std::string text = std::to_string(capacity);
  std::copy(text.c_str(), text.c_str() + text.size() + 1, buffer.begin());
}

void BM_ReadWaveform(benchmark::State& state) {
  Setup& s = S();
  auto read = s.lib->Get<ReadFn>("KorDSO_ReadWaveform");
  char count[32];
  for (auto _ : state) {
    Capacity(s.points, kPointsCapacity);
    std::strcpy(count, "20");
    if (read(s.scope, "CH1", s.points.data(), count) != 0) state.SkipWithError("ReadWaveform failed");
    state.PauseTiming();
    znsim::Hub::Get().ClearJournal();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
  state.counters["chars"] = static_cast<double>(std::strlen(s.points.data()));
}
BENCHMARK(BM_ReadWaveform)->Unit(benchmark::kMillisecond);

// The same points with one snprintf("%g;") a point, at a running offset.
void BM_SnprintfList(benchmark::State& state) {
  Setup& s = S();
  for (auto _ : state) {
    size_t at = 0;
    for (double v : s.values) {
      const int n = std::snprintf(s.points.data() + at, kPointsCapacity - at, "%g;", v);
      if (n < 0 || static_cast<size_t>(n) >= kPointsCapacity - at) break;
      at += static_cast<size_t>(n);
    }
    benchmark::DoNotOptimize(at);
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_SnprintfList)->Unit(benchmark::kMillisecond);

// The list writer alone over the same points: what ReadWaveform spends beyond the fetch.
void BM_NumberListOnly(benchmark::State& state) {
  Setup& s = S();
  for (auto _ : state) {
    s.points[0] = '\0';
    zn::NumberList list(s.points.data(), kPointsCapacity);
    benchmark::DoNotOptimize(list.AddAll(std::span<const double>(s.values)));
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_NumberListOnly)->Unit(benchmark::kMillisecond);

// The stand-in alone: the hard copy started and the bitmap read through znReadData, as the
// capture reads it, with nothing done with the bytes.
void BM_ScreenDelivery(benchmark::State& state) {
  Setup& s = S();
  using WriteFn = int (*)(int, uint32_t, const char*, int);
  using ReadDataFn = int (*)(uint32_t, int, int, void*, int*);
  auto write = reinterpret_cast<WriteFn>(dlsym(s.shared, "znWrite"));
  auto readData = reinterpret_cast<ReadDataFn>(dlsym(s.shared, "znReadData"));
  std::vector<char> chunk(32768);
  for (auto _ : state) {
    write(1, s.session, "SAV:IMAG:FILEF BMP\n", 0);
    write(1, s.session, "HARDC START\n", 0);
    int got = 0;
    readData(s.session, 0, 14, chunk.data(), &got);
    readData(s.session, 0, 40, chunk.data(), &got);
    for (int left = 800 * 480 * 3; left > 0; left -= got) {
      readData(s.session, 0, std::min(left, 32768), chunk.data(), &got);
      if (got <= 0) break;
    }
    state.PauseTiming();
    znsim::Hub::Get().ClearJournal();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ScreenDelivery)->Unit(benchmark::kMillisecond);

void BM_GetScreenImage(benchmark::State& state) {
  Setup& s = S();
  auto image = s.lib->Get<ImageFn>("KorDSO_GetScreenImage");
  char count[256];
  for (auto _ : state) {
    Capacity(s.image, kScreenCapacity);
    if (image(s.scope, s.image.data(), count) != 0) state.SkipWithError("GetScreenImage failed");
    state.PauseTiming();
    znsim::Hub::Get().ClearJournal();
    state.ResumeTiming();
  }
  state.counters["chars"] = static_cast<double>(std::strlen(s.image.data()));
}
BENCHMARK(BM_GetScreenImage)->Unit(benchmark::kMillisecond);

void BM_SaveScreen(benchmark::State& state) {
  Setup& s = S();
  auto save = s.lib->Get<SaveFn>("KorDSO_SaveScreen");
  const std::filesystem::path file = s.folder.Path() / "Images" / "Screen001.bmp";
  for (auto _ : state) {
    char name[256] = "";
    if (save(s.scope, name, "bmp") != 0) state.SkipWithError("SaveScreen failed");
    state.PauseTiming();
    std::filesystem::remove(file);
    znsim::Hub::Get().ClearJournal();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SaveScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
