// KorDSO_ReadWaveform: the acquired record of a channel as a "%g;" list, under the
// capacity protocol.
#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <span>

#include "wrappers/tkdpo2k/capacity.h"
#include "wrappers/tkdpo2k/record_list.h"
#include "wrappers/tkdpo2k/scope.h"

namespace zn::tk {

namespace {

constexpr int32_t kPointsCapacity = 300000;  // what the points buffer must declare at least
constexpr ViInt32 kAssumedRecordLength = 10000;  // before the driver answers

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

  return ListRecord(values, points, pointsCapacity, count, countCapacity) ? status : StatusBufferTooSmall;
}

}  // namespace zn::tk
