#include "sim/ivi_engine/ivi_engine.h"

#include "sim/hub/call.h"
#include "sim/km1800_driver/km1800pi.h"

using namespace znsim;

namespace {

[[maybe_unused]] JournalEntry Entry(const char* function, ViSession vi, const ViBoolean* flag) {
  JournalEntry e = CallEntry(Road::Ivi, ZN_IVI_MODULE, function, vi);
  e.args = flag ? "callerHasLock=" + std::to_string(*flag) : "callerHasLock=null";
  return e;
}

[[maybe_unused]] std::optional<int32_t> Refusal(const JournalEntry& e) {
  Hub& hub = Hub::Get();
  if (auto fault = hub.TakeFault(e.function, e.session); fault && fault->status) return *fault->status;
  if (!hub.IsOpen(e.session)) return Hub::kNoSession;
  return std::nullopt;
}

}  // namespace

extern "C" ViStatus Ivi_LockSession(ViSession vi, ViBoolean* callerHasLock) {
  return Shield(Hub::kNoSession, [&] {
    JournalEntry e = Entry("Ivi_LockSession", vi, callerHasLock);
    if (auto refused = Refusal(e)) return Finish(e, *refused);
    if (callerHasLock && *callerHasLock) return Finish(e, VI_SUCCESS);
    if (!Hub::Get().Lock(vi)) return Finish(e, Hub::kNoSession);
    if (callerHasLock) *callerHasLock = VI_TRUE;
    return Finish(e, VI_SUCCESS);
  });
}

extern "C" ViStatus Ivi_UnlockSession(ViSession vi, ViBoolean* callerHasLock) {
  return Shield(Hub::kNoSession, [&] {
    JournalEntry e = Entry("Ivi_UnlockSession", vi, callerHasLock);
    if (auto refused = Refusal(e)) return Finish(e, *refused);
    if (callerHasLock && !*callerHasLock) return Finish(e, VI_SUCCESS);
    if (!Hub::Get().Unlock(vi)) return Finish(e, VI_ERROR_SESN_NLOCKED);
    if (callerHasLock) *callerHasLock = VI_FALSE;
    return Finish(e, VI_SUCCESS);
  });
}

extern "C" ViSession Ivi_IOSession(ViSession vi) {
  return Shield<ViSession>(0, [&] {
    JournalEntry e = CallEntry(Road::Ivi, ZN_IVI_MODULE, "Ivi_IOSession", vi);
    Hub& hub = Hub::Get();
    if (auto fault = hub.TakeFault(e.function, vi); fault && fault->status) {
      Finish(e, *fault->status);
      return ViSession{0};
    }
    ViSession io = 0;
    if (hub.IsOpen(vi)) {
      io = static_cast<ViSession>(hub.SessionAttr(vi, km1800pi::kIoSessionAttr));
      if (io == 0 || !hub.IsOpen(io)) {
        io = hub.OpenSubSession(vi);
        hub.SetSessionAttr(vi, km1800pi::kIoSessionAttr, io);
      }
    }
    e.length = io;
    Finish(e, io ? 0 : Hub::kNoSession);
    return io;
  });
}
