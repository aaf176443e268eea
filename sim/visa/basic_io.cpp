// viRead, viWrite, viClear and viFlush on a hub session.
#include <cstring>

#pragma GCC visibility push(default)
#include "platform/visa.h"
#pragma GCC visibility pop

#include "sim/visa/session_io.h"
#include "sim/visa/visa_call.h"

using namespace znsim;
using namespace znsim::visa;

extern "C" ViStatus viRead(ViSession vi, ViPBuf buf, ViUInt32 count, ViPUInt32 retCount) {
  return Shield(VI_ERROR_USER_BUF, [&] {
    JournalEntry e = Entry("viRead", vi);
    e.args = "count=" + std::to_string(count);
    // Zeroed before the first return, so a refused call never leaves an old count behind.
    if (retCount) *retCount = 0;
    if (!buf && count > 0) return Finish(e, VI_ERROR_USER_BUF);
    std::optional<Fault> fault = Hub::Get().TakeFault("viRead", vi);
    // A fault that does not refuse the call here goes on to ReadTerminated, where it can shorten
    // the read.
    if (Refuses(fault)) return Finish(e, *fault->status);
    std::string got;
    int32_t status = ReadTerminated(vi, count, got, fault ? &*fault : nullptr);
    // The planned status replaces the read's own only after the bytes were taken, so one call can
    // deliver data together with an error.
    if (fault && fault->status) status = *fault->status;
    // A null buf gets this far only with a count of 0, when got is empty; the check keeps memcpy
    // away from it.
    if (!got.empty()) std::memcpy(buf, got.data(), got.size());
    if (retCount) *retCount = static_cast<ViUInt32>(got.size());
    e.length = static_cast<int64_t>(got.size());
    // The move comes last because the copy, retCount and e.length above still need got.
    e.data = std::move(got);
    return Finish(e, status);
  });
}

extern "C" ViStatus viWrite(ViSession vi, ViConstBuf buf, ViUInt32 count, ViPUInt32 retCount) {
  return Shield(VI_ERROR_USER_BUF, [&] {
    JournalEntry e = Entry("viWrite", vi);
    e.args = "count=" + std::to_string(count);
    if (retCount) *retCount = 0;
    if (!buf && count > 0) return Finish(e, VI_ERROR_USER_BUF);
    // Copied by count and not up to a nul, so binary data reaches the instrument and the journal
    // whole.
    if (buf) e.data.assign(reinterpret_cast<const char*>(buf), count);
    if (auto fault = Hub::Get().TakeFault("viWrite", vi); fault && fault->status) return Finish(e, *fault->status);
    int32_t status = Hub::Get().WriteTo(vi, e.data);
    // Negative statuses are failures and leave retCount at 0. Otherwise the full count is
    // reported; there is no partial write.
    if (status >= 0) {
      if (retCount) *retCount = count;
      e.length = count;
    }
    return Finish(e, status);
  });
}

extern "C" ViStatus viClear(ViSession vi) {
  return Shield(VI_ERROR_INV_OBJECT, [&] {
    JournalEntry e = Entry("viClear", vi);
    if (auto fault = Hub::Get().TakeFault("viClear", vi); fault && fault->status) return Finish(e, *fault->status);
    return Finish(e, DiscardInput(vi));
  });
}

// Writes go straight to the instrument, so only the input side has anything to flush:
// every read-buffer or receive-buffer bit discards the instrument's pending output.
extern "C" ViStatus viFlush(ViSession vi, ViUInt16 mask) {
  return Shield(VI_ERROR_INV_OBJECT, [&] {
    JournalEntry e = Entry("viFlush", vi);
    e.args = "mask=" + Hex(mask);
    if (auto fault = Hub::Get().TakeFault("viFlush", vi); fault && fault->status) return Finish(e, *fault->status);
    // Checked before the mask, so a closed session is refused even when the mask names no input
    // buffer and nothing would be discarded.
    if (!Hub::Get().IsOpen(vi)) return Finish(e, VI_ERROR_INV_OBJECT);
    constexpr ViUInt16 kInput = VI_READ_BUF | VI_READ_BUF_DISCARD | VI_IO_IN_BUF | VI_IO_IN_BUF_DISCARD;
    return Finish(e, (mask & kInput) ? DiscardInput(vi) : VI_SUCCESS);
  });
}
