// KorDSO_ReadWaveform: the acquired record of a channel as a "%g;" list, under the
// capacity protocol.
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <vector>

#include "platform/number_list.h"
#include "wrappers/tkdpo2k/capacity.h"
#include "wrappers/tkdpo2k/scope.h"

namespace zn::tk {

namespace {

constexpr int32_t kPointsCapacity = 300000;  // what the points buffer must declare at least
constexpr int32_t kCountCapacity = 20;
constexpr ViInt32 kAssumedRecordLength = 10000;  // before the driver answers

// The characters the values take as the list writes them, without the NUL: measured by
// writing them, a scratch buffer at a time.
size_t ListLength(std::span<const double> values) {
  static constexpr size_t kScratch = 1 << 16;
  std::vector<char> scratch(kScratch);
  size_t length = 0;
  while (!values.empty()) {
    scratch[0] = '\0';
    NumberList list(scratch.data(), kScratch);
    const size_t n = list.AddAll(values);
    length += list.Length();
    values = values.subspan(n);
  }
  return length;
}

}  // namespace

int Tkdpo2kScope::KorDSO_ReadWaveform(const char* channel, char* points, char* count) {
  if (!Ready()) return StatusNotReady;
  auto fetch = DriverFunction<fn::FetchWaveform>("tkdpo2k_FetchWaveform");
  auto recordLength = DriverFunction<fn::RecordLength>("tkdpo2k_ActualRecordLength");
  // tkdpo2k_ReadWaveform is required as well, though never called.
  if (!fetch || !recordLength || !LookUp("tkdpo2k_ReadWaveform")) return Missing();
  if (!points || !count) return Refuse();

  const Capacity pointsCapacity = ReadCapacity(points);
  const Capacity countCapacity = ReadCapacity(count);
  // Both answers only as far as each buffer can take them; the last status stays.
  auto tooSmall = [&](int64_t needed) {
    AnswerSize(points, pointsCapacity, needed);
    AnswerSize(count, countCapacity, kCountCapacity);
    return StatusBufferTooSmall;
  };
  if (pointsCapacity.declared < kPointsCapacity) return tooSmall(kPointsCapacity);

  ViInt32 length = kAssumedRecordLength;
  if (int32_t status = Store(recordLength(m_vi, &length)); status != 0) return status;
  if (length < 0 || length == std::numeric_limits<ViInt32>::max()) return Refuse();  // no record has that length
  // Not cleared: only the points the driver fills are read, so a long record costs
  // only what it holds.
  const std::unique_ptr<double[]> record(new (std::nothrow) double[static_cast<size_t>(length) + 1]);
  if (!record) return Store(StatusNoMemory);
  ViInt32 actual = 0;
  ViReal64 initialX = 0, xIncrement = 0;
  const int32_t status = Store(fetch(m_vi, NormalizeChannelName(channel).c_str(), length + 1, record.get(), &actual,
                                     &initialX, &xIncrement));
  if (status != 0) return status;
  // A driver never hands out more points than the array holds.
  const auto n = static_cast<size_t>(std::clamp<int64_t>(actual, 0, length + int64_t{1}));
  const std::span<const double> values(record.get(), n);

  points[0] = '\0';
  NumberList list(points, static_cast<size_t>(pointsCapacity.declared));
  const size_t written = list.AddAll(values);
  const std::string countText = std::to_string(n);
  if (written == n && countText.size() + 1 <= countCapacity.Usable()) {
    std::memcpy(count, countText.c_str(), countText.size() + 1);
    return status;
  }
  // The record does not fit: its exact size in place of any of it.
  const size_t needed = list.Length() + ListLength(values.subspan(written)) + 1;
  std::memset(points, 0, list.Length());
  return tooSmall(static_cast<int64_t>(needed));
}

}  // namespace zn::tk
