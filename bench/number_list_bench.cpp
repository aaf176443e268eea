// The number-list writer on its own: a list of 20,000 values in each of the forms the
// libraries hand out, against the same list written with snprintf at a running offset
// (what the writer replaces), so the figures read as a ratio on any machine.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/number_list.h"

namespace {

constexpr size_t kValues = 20000;

std::vector<float> Samples() {
  std::vector<float> values(kValues);
  for (size_t i = 0; i < kValues; ++i)
    values[i] = (i % 3 == 0 ? -1.0f : 1.0f) * (12.0f + 0.0137f * static_cast<float>(i % 997));
  return values;
}

std::vector<unsigned char> Bytes() {
  std::vector<unsigned char> bytes(kValues);
  for (size_t i = 0; i < kValues; ++i) bytes[i] = static_cast<unsigned char>(i * 37);
  return bytes;
}

struct Form {
  const char* printf;
  zn::FloatFormat format;
  zn::NumberList::Separators placement;
};

const Form kForms[] = {
    {"%f", {'f', -1}, zn::NumberList::Separators::kBetween},    // the KM2100 logs
    {"%.5f", {'f', 5}, zn::NumberList::Separators::kBetween},   // the KM3300 logs, KM1800 lists
    {"%g", {'g', -1}, zn::NumberList::Separators::kAfterEach},  // traces and waveforms
    {"%.12f", {'f', 12}, zn::NumberList::Separators::kBetween},
};

void BM_NumberList(benchmark::State& state) {
  const Form& form = kForms[state.range(0)];
  const std::vector<float> values = Samples();
  std::vector<char> buffer(kValues * 24);
  for (auto _ : state) {
    buffer[0] = '\0';
    zn::NumberList list(buffer.data(), buffer.size(), form.format, ';', form.placement);
    benchmark::DoNotOptimize(list.AddAll(std::span<const float>(values)));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kValues));
  state.SetLabel(form.printf);
}
BENCHMARK(BM_NumberList)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The same lists through snprintf, appended at a running offset.
void BM_SnprintfList(benchmark::State& state) {
  const Form& form = kForms[state.range(0)];
  const std::vector<float> values = Samples();
  std::vector<char> buffer(kValues * 24);
  const std::string withSeparator = std::string(form.printf) + ";";
  for (auto _ : state) {
    size_t length = 0;
    for (float value : values)
      length += static_cast<size_t>(std::snprintf(buffer.data() + length, buffer.size() - length,
                                                  withSeparator.c_str(), static_cast<double>(value)));
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kValues));
  state.SetLabel(form.printf);
}
BENCHMARK(BM_SnprintfList)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// A screen image's byte list ("%u;").
void BM_NumberListBytes(benchmark::State& state) {
  const std::vector<unsigned char> bytes = Bytes();
  std::vector<char> buffer(kValues * 4 + 1);
  for (auto _ : state) {
    buffer[0] = '\0';
    zn::NumberList list(buffer.data(), buffer.size());
    benchmark::DoNotOptimize(list.AddAll(std::span<const unsigned char>(bytes)));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kValues));
}
BENCHMARK(BM_NumberListBytes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
