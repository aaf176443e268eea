// Reading a device file of 5,000 Cmd entries into descriptions: the whole load (file,
// nesting check, parse, entries) and the parse of text already read.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "wrappers/general/device_file.h"
#include "wrappers/general/device_registry.h"

namespace {

constexpr int kEntries = 5000;

std::string BigDevice() {
  std::string text = "<?xml version=\"1.0\"?>\n<Device Name=\"Bench\">\n <Class Name=\"DMM\">\n  <Congfiguration>\n";
  text.reserve(kEntries * 120);
  for (int i = 0; i < kEntries / 2; ++i)
    text += "   <Cmd Entry=\"KorDMM_Set" + std::to_string(i) + "\" WriteFmt=\"SENS:SET" + std::to_string(i) +
            " %s\" WFmtTypes=\"1\"/>\n";
  text += "  </Congfiguration>\n  <Query>\n";
  for (int i = 0; i < kEntries / 2; ++i)
    text += "   <Cmd Entry=\"KorDMM_Get" + std::to_string(i) + "\" WriteFmt=\"MEAS:GET" + std::to_string(i) +
            "? %s\" WFmtTypes=\"1\" ReadFmt=\"%s\" RFmtTypes=\"1\"/>\n";
  text += "  </Query>\n </Class>\n</Device>\n";
  return text;
}

struct File {
  File() { std::ofstream(path, std::ios::binary) << bytes; }
  ~File() { std::filesystem::remove(path); }
  std::string bytes = BigDevice();
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("zn-bench-device-" + std::to_string(getpid()) + ".xml");
};

File& TheFile() {
  static File file;
  return file;
}

void BM_LoadDeviceFile5000(benchmark::State& state) {
  const std::wstring path = TheFile().path.wstring();
  for (auto _ : state) {
    zn::general::CDeviceDescRegistry registry;
    if (!registry.LoadFile(path, L"Bench")) state.SkipWithError("the file did not load");
    benchmark::DoNotOptimize(registry.Find(4));
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_LoadDeviceFile5000)->Unit(benchmark::kMillisecond);

void BM_ParseDeviceText5000(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<wchar_t> text = zn::general::WidenDeviceBytes(TheFile().bytes);
    zn::general::CDeviceDescRegistry registry;
    state.ResumeTiming();
    if (!registry.LoadText(text, L"Bench")) state.SkipWithError("the text did not load");
    benchmark::DoNotOptimize(registry.Find(4));
  }
}
BENCHMARK(BM_ParseDeviceText5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
