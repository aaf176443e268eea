// The meter's trace reader: one "TRACE:DATA?" read in chunks under the IVI engine's
// session lock, the samples parsed into the two arrays under the sample lock, and the
// hand-out as "%g" texts with the buffer-size protocol.
//
// Lock order: the engine's session lock first, the sample lock inside it; nothing talks
// to the instrument while the sample lock is held.
#include <algorithm>
#include <span>
#include <string>

#include "framework/shared_library_client.h"
#include "platform/debug_output.h"
#include "platform/format.h"
#include "platform/number_list.h"
#include "platform/text.h"
#include "platform/visa.h"
#include "wrappers/km1800/capacity_buffer.h"
#include "wrappers/km1800/meter.h"
#include "wrappers/km1800/trace_text.h"

using namespace zn;
using namespace zn::km1800;

namespace {

constexpr ViUInt16 kSerialFlush = 0x90;  // VI_IO_IN_BUF | VI_IO_OUT_BUF_DISCARD
constexpr ViUInt32 kChunk = 1024;

void Debug(const std::string& line) { OutputDebugStringA(line.c_str()); }

// The sample lock, released by scope or earlier by hand.
class SampleLock {
 public:
  explicit SampleLock(CCriticalSection& cs) : cs_(cs) { cs_.Lock(); }
  ~SampleLock() { Release(); }
  void Release() {
    if (held_) cs_.Unlock();
    held_ = false;
  }

 private:
  CCriticalSection& cs_;
  bool held_ = true;
};

// The samples as "%g;" values without the last ';' (at most 14 bytes a sample).
void SampleText(const CSampleArray& samples, CTextBuffer& text) {
  text.Reserve(samples.Count() * CWrapperKM1800DM::kBytesPerSample);
  NumberList list(text.Storage(), text.Capacity(), FloatFormat{'g', -1}, ';', NumberList::Separators::kBetween);
  list.AddAll(std::span<const float>(samples.Data(), samples.Count()));
  text.SetLength(list.Length());
}

}  // namespace

void CWrapperKM1800DM::ClearSamples() {
  SampleLock lock(m_csSamples);
  m_arrVoltSamples.Clear();
  m_arrCurrSamples.Clear();
}

int CWrapperKM1800DM::KorDMM_ClearTrace() {
  if (!Ready()) return StatusNotReady;
  ClearSamples();
  Debug("  [KM1500] Trace Data is cleared.\n");
  return WriteText("TRAC:CLE");  // after the sample lock is released
}

int CWrapperKM1800DM::KorDMM_ClearTraceData() { return KorDMM_ClearTrace(); }

void CWrapperKM1800DM::ParseTraceData(std::string_view text) {
  SampleLock lock(m_csSamples);
  AppendTraceSamples(text, m_nTraceFeed, m_arrVoltSamples, m_arrCurrSamples, kKeptSamples);
}

int CWrapperKM1800DM::ReadUnderLock(const IviEngine& engine) {
  const ViSession io = engine.IOSession(m_vi);
  if (IsSerialResource())
    viFlush(io, kSerialFlush);
  else
    viClear(io);
  const std::string command = FormatA("CHAN %d; TRACE:DATA?\n", m_nChannel);
  Debug("  [KM1500] " + command);
  ViUInt32 count = 0;
  ViStatus status = viWrite(io, reinterpret_cast<ViConstBuf>(command.data()), static_cast<ViUInt32>(command.size()),
                            &count);
  if (status < 0) return status;

  // The per-chunk line holds the whole text so far: it is made only when someone listens.
  const bool listened = DebugOutputWanted();
  CTextBuffer trace;
  for (;;) {
    unsigned char chunk[kChunk + 1] = {};
    count = 0;
    status = viRead(io, chunk, kChunk, &count);
    if (status < 0) return status;
    count = std::min(count, kChunk);
    if (trace.Length() + count > static_cast<size_t>(kLargestRead)) return StatusNoMemory;
    trace.Append(reinterpret_cast<const char*>(chunk), count);
    if (listened) Debug("  [KM1500] " + std::string(trace.View()) + "\n");
    // More is waiting only after a full chunk (VI_SUCCESS_MAX_CNT); a success that
    // delivers nothing ends the reply too.
    if (status == VI_SUCCESS || status == VI_SUCCESS_TERM_CHAR || count == 0) break;
  }
  if (listened) Debug("  [KM1500] Read Data: " + std::string(trace.View()));
  Debug("  [KM1500] Start Parsing Trace Data: ...\n");
  std::string counts;
  {
    SampleLock lock(m_csSamples);
    ParseTraceData(trace.View());
    counts = FormatA("  [KM1500] Voltage Count = %d, Current Count = %d.\n", static_cast<int>(m_arrVoltSamples.Count()),
                     static_cast<int>(m_arrCurrSamples.Count()));
  }
  Debug(counts);
  Debug("  [KM1500] Parse Trace Data Completely!\n");
  return StatusSuccess;
}

int CWrapperKM1800DM::ReadTraceData() {
  if (!Ready()) return StatusNotReady;
  if (m_nTraceFeed == kFeedUnknown) {
    // Learned once; an unknown reply leaves it unknown and the read goes on.
    const int status = QueryTraceFeed(&m_nTraceFeed);
    if (status < 0) return status;
  }
  int result = StatusNotReady;
  if (const IviEngine* engine = TheIviEngine()) {
    IviSessionLock lock(*engine, m_vi);
    result = lock.Held() ? ReadUnderLock(*engine) : lock.Status();
  }
  m_status = result;
  Debug(FormatA("  [KM1500] Parse Trace Data function return %ld.\n", result));
  return result;
}

int CWrapperKM1800DM::KorDMM_GetTraceData(TraceBuffers* buffers) {
  if (!Ready()) return StatusNotReady;
  if (!buffers) return StatusNotReady;
  CapacityBuffer volt(buffers->voltage), curr(buffers->current);
  volt.Clear();
  curr.Clear();

  const int result = ReadTraceData();
  m_status = result;
  if (result < 0) {
    Debug(FormatA("  [KM1500] Failed to Read trace data: read function return %ld \n", result));
    return result;
  }

  SampleLock lock(m_csSamples);
  const int64_t needed =
      static_cast<int64_t>(std::max(m_arrVoltSamples.Count(), m_arrCurrSamples.Count())) * kBytesPerSample;
  if ((volt.Positive() && volt.Capacity() < needed) || (curr.Positive() && curr.Capacity() < needed)) {
    // The samples stay for the next call; the warning is written after the release.
    lock.Release();
    const std::string size = std::to_string(needed + kSizeMargin);
    volt.WriteWhole(size);
    curr.WriteWhole(size);
    const std::string warning = FormatA(
        "  [KM1500] WARN: the output buffer size is (%d, %d) , expected size is (%d, %d)\n", volt.Capacity(),
        curr.Capacity(), static_cast<int>(needed), static_cast<int>(needed));
    WriteLogText(WideFromAnsi(warning).c_str());
    return StatusBufferTooSmall;
  }

  Debug("  [KM1500] KorDMM_GetTraceData:\n");
  CTextBuffer voltText, currText;
  SampleText(m_arrVoltSamples, voltText);
  SampleText(m_arrCurrSamples, currText);
  if (DebugOutputWanted()) {
    Debug("  [KM1500] Volt Data: " + std::string(voltText.View()) + "\n");
    Debug("  [KM1500] Curr Data\xA3\xBA" + std::string(currText.View()) + "\n");
  }
  volt.WriteList(voltText.View(), ';');
  curr.WriteList(currText.View(), ';');
  m_arrVoltSamples.Clear();
  m_arrCurrSamples.Clear();
  lock.Release();
  Debug("  [KM1500] KorDMM_GetTraceData() end.\n");
  return StatusSuccess;
}
