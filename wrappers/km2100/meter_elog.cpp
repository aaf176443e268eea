// The energy log: a binary block of 8-byte records (voltage and current, little-endian
// single floats) read into the energy-log series. A read serves one voltage and one
// current hand-out; the call after both were handed out reads again.
#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "framework/shared_library_client.h"
#include "wrappers/km2100/meter.h"

namespace zn::km {

namespace {

// Decodes the binary energy log into voltage and current series and hands them out one per call.
// KorDMM_GetELogData checks the caller's buffer, and once both series have been handed out it
// calls ReadELogData, which gets a block from the instrument or the simulation and resets the
// hand-out counts. Those counts, not elapsed time, decide when the next read happens.
constexpr int kRecordSize = 8;
constexpr int kSimulatedRecords = 128;
constexpr int64_t kSizeMarginRecords = 2000;

// Writes the low byte first by shifting, so the layout does not depend on the host's byte order;
// GetFloat is its inverse.
void PutFloat(unsigned char* at, float value) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(bits >> (8 * i));
}

}  // namespace

void KmMeter::SimulateELog(Block& block) const {
  block.capacity = kSimulatedRecords * kRecordSize;
  block.bytes.reset(new unsigned char[block.capacity]());
  for (int i = 0; i < kSimulatedRecords; ++i) {
    unsigned char* record = block.bytes.get() + i * kRecordSize;
    PutFloat(record, static_cast<float>(RandomDouble(40.0, 40.5)));
    PutFloat(record + 4, static_cast<float>(RandomDouble(12.0, 12.5)));
  }
  block.size = block.capacity;
}

int32_t KmMeter::ReadELogData(bool reset) {
  const int32_t before = m_status;
  m_status = StatusSuccess;
  Block block;
  if (m_bSimulate) {
    SimulateELog(block);
  } else {
    switch (ExchangeELog(block)) {
      case Exchange::kRefused:
        m_status = before;
        return StatusNotReady;
      case Exchange::kNoMemory:
        return StatusNoMemory;
      case Exchange::kDone:
        break;
    }
  }
  if (m_status > 0) m_status = StatusSuccess;  // a warning, such as "ended by the count"

  if (reset) {
    for (TimedSeries& series : m_elog) {
      series.values.clear();
      series.handOuts = 0;
    }
    return m_status;
  }
  std::vector<float> volt, curr;
  if (m_status >= 0) ELogRecords(block, volt, curr);
  m_elog[kVolt].values = std::move(volt);
  m_elog[kCurr].values = std::move(curr);
  m_elog[kPow].values.clear();
  for (TimedSeries& series : m_elog) {
    series.Restart();
    series.handOuts = 0;
  }
  return m_status;
}

// Works out the buffer size from the series held now, before any new read, with spare room for
// 2000 more records. At 20 bytes per record, 128 records need (128 + 2000) * 20 = 42560 bytes. A
// model without a per-record size uses the fixed amount.
int32_t KmMeter::ELogNeeded() const {
  const int perRecord = Model().meterElogBytesPerRecord;
  if (perRecord <= 0) return kELogNeeded;
  const size_t records = std::max(m_elog[kVolt].values.size(), m_elog[kCurr].values.size());
  return static_cast<int32_t>((static_cast<int64_t>(records) + kSizeMarginRecords) * perRecord);
}

int KmMeter::KorDMM_GetELogData(const char* name, char* io) {
  const int32_t capacity = CallerCapacity(io);
  if (CapacityTooSmall(io, capacity, ELogNeeded())) return StatusBufferTooSmall;
  m_status = StatusSuccess;
  // Asking for voltage twice does not start a read; current must have been handed out as well.
  if (m_elog[kVolt].handOuts > 0 && m_elog[kCurr].handOuts > 0) {
    const int32_t status = ReadELogData(false);
    m_status = status;
    // A failed read ends the call here, so no list is written to the caller's buffer.
    if (status != StatusSuccess) return status;
  }
  if (TimedSeries* series = Select(m_elog, name)) {
    WriteList(io, capacity, *series);
    ++series->handOuts;
  }
  return m_status;
}

}  // namespace zn::km
