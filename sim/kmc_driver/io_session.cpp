// The driver session's VISA side: its I/O session, that session's attributes, the
// interface tests and the termination setup.
#include <cstdio>

#include "sim/kmc_driver/driver_call.h"
#include "sim/visa/session_io.h"

using namespace znsim;
using namespace znsim::kmc;

namespace {

// Reaches the I/O session that lies under a driver session: its attributes, its interface type,
// its pending input and its termination character. Each entry builds a journal entry first and
// leaves through Finish, so a refused call is journaled too. Attribute calls need the handle that
// IoSessionOf gives for the driver session, and ask for it once Refusal has let the call pass. The
// interface tests and KMC_GetIOSession return something other than a status, so they take the
// planned fault themselves instead of calling Refusal.
[[maybe_unused]] std::string AttrArgs(ViAttr attr) {
  char id[16];
  std::snprintf(id, sizeof id, "0x%X", attr);
  return std::string("attr=") + id;
}

// 1 when the session's interface is the one asked for; 0 also for a closed session,
// since the callers read any nonzero result as yes.
[[maybe_unused]] ViStatus IsInterface(const char* function, ViSession vi, uint16_t type) {
  return Shield(0, [&] {
    JournalEntry e = Entry(function, vi);
    if (auto fault = Hub::Get().TakeFault(function, vi); fault && fault->status) return Finish(e, *fault->status);
    Hub& hub = Hub::Get();
    if (!hub.IsOpen(vi)) {
      // A closed session answers 0 just as a different interface does; this text in the journal
      // tells the two apart.
      e.args = "no session";
      return Finish(e, 0);
    }
    // The type comes from the resource text the hub holds for the session, so the test needs no
    // I/O session.
    return Finish(e, visa::InterfaceType(hub.ResourceOf(vi)) == type ? 1 : 0);
  });
}

}  // namespace

extern "C" ViStatus KMC_SetIOAttribute(ViSession vi, ViAttr attr, ViAttrState value) {
  return Shield(Hub::kNoSession, [&] {
    JournalEntry e = Entry("KMC_SetIOAttribute", vi);
    e.args = AttrArgs(attr) + " value=" + std::to_string(value);
    if (auto refused = Refusal(e)) return Finish(e, *refused);
    return Finish(e, visa::SetAttribute(IoSessionOf(vi), attr, value));
  });
}

extern "C" ViStatus KMC_GetIOAttribute(ViSession vi, ViAttr attr, ViAttrState* value) {
  return Shield(Hub::kNoSession, [&] {
    JournalEntry e = Entry("KMC_GetIOAttribute", vi);
    e.args = AttrArgs(attr);
    if (auto refused = Refusal(e)) return Finish(e, *refused);
    if (!value) return Finish(e, Hub::kBadBuffer);
    uint64_t got = 0;
    size_t size = 0;
    int32_t status = visa::GetAttribute(IoSessionOf(vi), attr, got, size);
    if (status == VI_SUCCESS) {
      *value = got;
      e.args += " value=" + std::to_string(got);
    }
    return Finish(e, status);
  });
}

extern "C" ViStatus KMC_IsSerialSession(ViSession vi) { return IsInterface("KMC_IsSerialSession", vi, VI_INTF_ASRL); }

extern "C" ViStatus KMC_IsUsbSession(ViSession vi) { return IsInterface("KMC_IsUsbSession", vi, VI_INTF_USB); }

extern "C" ViStatus KMC_IsGpibSession(ViSession vi) { return IsInterface("KMC_IsGpibSession", vi, VI_INTF_GPIB); }

extern "C" ViStatus KMC_IsLanSession(ViSession vi) { return IsInterface("KMC_IsLanSession", vi, VI_INTF_TCPIP); }

extern "C" ViStatus KMC_ClearIoBuffer(ViSession vi) {
  return Shield(Hub::kNoSession, [&] {
    JournalEntry e = Entry("KMC_ClearIoBuffer", vi);
    if (auto refused = Refusal(e)) return Finish(e, *refused);
    return Finish(e, visa::DiscardInput(vi));
  });
}

// The result is a session, not a status: a planned fault's status is returned as it is
// (status 0 stands for "no I/O session"); the journal's status holds the result.
extern "C" ViSession KMC_GetIOSession(ViSession vi) {
  return Shield(ViSession{0}, [&] {
    JournalEntry e = Entry("KMC_GetIOSession", vi);
    if (auto fault = Hub::Get().TakeFault("KMC_GetIOSession", vi); fault && fault->status)
      return static_cast<ViSession>(Finish(e, *fault->status));
    return static_cast<ViSession>(Finish(e, static_cast<int32_t>(IoSessionOf(vi))));
  });
}

extern "C" ViStatus KMC_ConfigureScpiCommandTermination(ViSession vi, int32_t enable, int32_t termChar) {
  return Shield(Hub::kNoSession, [&] {
    JournalEntry e = Entry("KMC_ConfigureScpiCommandTermination", vi);
    e.args = "enable=" + std::to_string(enable) + " termChar=" + std::to_string(termChar);
    if (auto refused = Refusal(e)) return Finish(e, *refused);
    if (termChar < 0) return Finish(e, VI_ERROR_NSUP_ATTR_STATE);
    const uint32_t io = IoSessionOf(vi);
    int32_t status = visa::SetAttribute(io, VI_ATTR_TERMCHAR, static_cast<uint64_t>(termChar));
    if (status == VI_SUCCESS) status = visa::SetAttribute(io, VI_ATTR_TERMCHAR_EN, enable ? VI_TRUE : VI_FALSE);
    return Finish(e, status);
  });
}
