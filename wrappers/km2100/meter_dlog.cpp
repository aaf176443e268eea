// The data log: one text reply of records "voltage,current,power" separated by ';',
// read into the three data-log series, which are handed out one per call while they
// are fresh.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include "framework/shared_library_client.h"
#include "platform/format.h"
#include "wrappers/km2100/meter.h"

namespace zn::km {

namespace {

// Fetches the data log as text, splits it into records and fields, and keeps voltage, current and
// power as three series. KorDMM_GetDLogData checks the caller's buffer, reads again only when the
// voltage series has expired, and then writes out the one series the name selects. One exchange
// can thus serve several calls. Simulation fills the same buffer with made-up records, so both
// paths share the parser.
constexpr int kSimulatedRecords = 100;

}  // namespace

std::string KmMeter::SimulatedDLogText() const {
  std::string text;
  for (int i = 0; i < kSimulatedRecords; ++i) {
    const double volt = RandomDouble(40.0, 40.5);
    const double curr = RandomDouble(12.0, 12.5);
    const double pow = RandomDouble(420.0, 430.5);
    // Each record starts with its separator, so the text begins with an empty part that SplitRuns
    // drops.
    text += FormatA(";%g,%g,%g", volt, curr, pow);
  }
  return text;
}

int32_t KmMeter::ReadDLogData(const char* start, const char* count, bool reset) {
  if (!m_kmc.WriteString || (!m_bSimulate && !m_kmc.ReadInstrData)) return StatusNotReady;
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[kDLogTextSize]);
  if (!buffer) return StatusNoMemory;

  Write("FETCh:DLOG:DATA? %s,%s", start, count);
  std::memset(buffer.get(), 0, kDLogTextSize);
  if (m_bSimulate) {
    const std::string text = SimulatedDLogText();
    std::memcpy(buffer.get(), text.data(), std::min<size_t>(text.size(), kDLogTextSize));
  } else {
    // The read happens whatever the write's status was.
    ViInt32 received = 0;
    m_status = m_kmc.ReadInstrData(m_vi, kDLogTextSize, buffer.get(), &received);
  }

  if (reset) {
    for (TimedSeries& series : m_dlog) series.values.clear();
    return m_status;
  }
  std::vector<float> fresh[3];
  if (m_status >= 0) {
    DLogRecords(std::string_view(buffer.get(), strnlen(buffer.get(), kDLogTextSize)), fresh);
  }
  for (int q = kVolt; q <= kPow; ++q) {
    m_dlog[q].values = std::move(fresh[q]);
    m_dlog[q].Restart();
  }
  return m_status;
}

int KmMeter::KorDMM_GetDLogData(const char* name, const char* start, const char* count, char* io) {
  const bool expired = m_dlog[kVolt].Expired();
  const int32_t capacity = CallerCapacity(io);
  if (CapacityTooSmall(io, capacity, kDLogNeeded)) return StatusBufferTooSmall;
  int32_t status = m_status;
  if (expired) status = ReadDLogData(start, count, false);
  // A name that selects no series writes nothing and does not change the status.
  if (const TimedSeries* series = Select(m_dlog, name)) WriteList(io, capacity, *series);
  for (TimedSeries& series : m_dlog) series.Restart();
  return status;
}

}  // namespace zn::km
