// The energy-log exchange with the instrument: the definite-length block read raw
// through the driver (serial sessions; every session on the KM3300) or through VISA's
// formatted query. Session attributes and the driver's session lock are held by scope
// guards, so that every way out of the exchange restores them.
#include "framework/shared_library_client.h"
#include "platform/clock.h"
#include "platform/debug_output.h"
#include "platform/format.h"
#include "platform/visa.h"
#include "wrappers/km2100/meter.h"

namespace zn::km {

namespace {

constexpr const char* kELogQuery = "FETC:ELOG:ARR:DATA?";
constexpr int32_t kFunctionNotFound = static_cast<int32_t>(0xBFFA0009u);

// The driver's session lock around the exchange (KM3300): taken without looking at the
// result, released once on every path.
class DriverSessionLock {
 public:
  DriverSessionLock(const KmcDriverApi& kmc, ViSession vi, bool take) : kmc_(take ? &kmc : nullptr), vi_(vi) {
    if (kmc_) kmc_->Lock(vi_);
  }
  ~DriverSessionLock() {
    if (kmc_) kmc_->Unlock(vi_);
  }
  DriverSessionLock(const DriverSessionLock&) = delete;
  DriverSessionLock& operator=(const DriverSessionLock&) = delete;

 private:
  const KmcDriverApi* kmc_;
  ViSession vi_;
};

// Reads end at the byte count only while the guard lives: the termination character
// (and on serial sessions the end-of-read mode) is off. The statuses of turning them
// off become the last status; those of turning them back on are not kept.
class TerminationOff {
 public:
  TerminationOff(const KmcDriverApi& kmc, ViSession vi, bool serial, int32_t& status)
      : kmc_(kmc), vi_(vi), serial_(serial) {
    if (serial_) status = kmc_.SetIOAttribute(vi_, VI_ATTR_ASRL_END_IN, VI_ASRL_END_NONE);
    status = kmc_.SetIOAttribute(vi_, VI_ATTR_TERMCHAR_EN, VI_FALSE);
  }
  ~TerminationOff() {
    if (serial_) kmc_.SetIOAttribute(vi_, VI_ATTR_ASRL_END_IN, VI_ASRL_END_TERMCHAR);
    kmc_.SetIOAttribute(vi_, VI_ATTR_TERMCHAR_EN, VI_TRUE);
  }
  TerminationOff(const TerminationOff&) = delete;
  TerminationOff& operator=(const TerminationOff&) = delete;

 private:
  const KmcDriverApi& kmc_;
  ViSession vi_;
  bool serial_;
};

}  // namespace

void KmMeter::ReportBlockFailure(int step) const {
  const char* tag = Model().meterElogDebugTag;
  if (!tag) return;
  OutputDebugStringA(FormatA("%s %d IVI status = %d(0x%08x)\n", tag, step, m_status, m_status).c_str());
  if (step == 222 && m_status == kFunctionNotFound)
    OutputDebugStringA(FormatA("%s IVI_ERROR_FUNCTION_NOT_FOUND", tag).c_str());
}

KmMeter::Exchange KmMeter::ExchangeELog(Block& block) {
  const KmModel& model = Model();
  if (!m_kmc.IsSerialSession || !m_kmc.GetIOSession) return Exchange::kRefused;
  if (model.meterElogLocks && (!m_kmc.Lock || !m_kmc.Unlock)) return Exchange::kRefused;
  const DriverSessionLock lock(m_kmc, m_vi, model.meterElogLocks);

  const bool serial = m_kmc.IsSerialSession(m_vi) != 0;
  const bool raw = serial || model.meterElogRawEverywhere;
  if (raw && (!m_kmc.SetIOAttribute || !m_kmc.WriteString || !m_kmc.ReadBuf)) return Exchange::kRefused;
  const ViSession io = m_kmc.GetIOSession(m_vi);
  if (!raw) return QueryBlock(io, block);

  viFlush(io, serial ? VI_READ_BUF_DISCARD : VI_IO_IN_BUF);
  const TerminationOff termination(m_kmc, m_vi, serial, m_status);
  // The serial exchange runs every step whatever the one before returned; the KM3300's
  // exchange on other sessions stops at the first failure.
  return ReadBlockRaw(io, block, !serial);
}

KmMeter::Exchange KmMeter::ReadBlockRaw(ViSession io, Block& block, bool stopAtFailure) {
  // Leaves the rest of a block that cannot be read out of later replies.
  auto malformed = [&](int step) {
    if (m_status >= 0) m_status = VI_ERROR_INV_FMT;
    viFlush(io, VI_READ_BUF_DISCARD);
    if (stopAtFailure) ReportBlockFailure(step);
    return Exchange::kDone;
  };
  auto failed = [&](int step) {
    if (!stopAtFailure || m_status >= 0) return false;
    ReportBlockFailure(step);
    return true;
  };

  m_status = m_kmc.WriteString(m_vi, kELogQuery);
  if (failed(111)) return Exchange::kDone;

  const ELogBlockRead read = ReadELogBlock(
      [&](int step, int64_t count, unsigned char* into, int64_t* received) {
        m_status = m_kmc.ReadBuf(m_vi, count, into, received);
        return !failed(step);
      },
      block, kELogBlockSize);
  switch (read.how) {
    case ELogBlockRead::kMalformed:
      return malformed(read.step);
    case ELogBlockRead::kNoMemory:
      viFlush(io, VI_READ_BUF_DISCARD);
      return Exchange::kNoMemory;
    case ELogBlockRead::kStopped:
    case ELogBlockRead::kDone:
      break;
  }
  return Exchange::kDone;
}

KmMeter::Exchange KmMeter::QueryBlock(ViSession io, Block& block) {
  viClear(io);
  block.capacity = kELogBlockSize;
  block.bytes.reset(new (std::nothrow) unsigned char[block.capacity]());
  if (!block.bytes) return Exchange::kNoMemory;
  ViInt32 size = kELogBlockSize;
  m_status = viQueryf(io, "FETC:ELOG:ARR:DATA?\n", "%#b", &size, block.bytes.get());
  if (m_status == VI_ERROR_INV_FMT) {
    WriteLogText(FormatW(L"[%hs] %s: The ELOG data has bad format.", m_szResource, m_strName.c_str()).c_str());
  } else if (m_status < 0) {
    viClear(io);
    Sleep(5);
    WriteLogText(FormatW(L"[%hs] %s: Failed to read ELOG data.", m_szResource, m_strName.c_str()).c_str());
  }
  block.size = size;
  return Exchange::kDone;
}

}  // namespace zn::km
