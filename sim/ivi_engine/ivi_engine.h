// The entry points of the IVI engine stand-in, "ivi.dll" (also built as "niivi.dll"):
// the session lock and the I/O session of a driver session. Each journals one call
// (road ivi, the module's file name, the entry's name, the session) and first takes a
// planned fault under its own name, whose status replaces the call.
#pragma once
#include "platform/visa.h"

#define IVI_ENGINE_API __attribute__((visibility("default")))

extern "C" {
// The hub's recursive lock of the session (waiting while another thread holds it). With
// a caller-has-lock flag that is already set nothing happens; otherwise the flag is set.
// Hub::kNoSession for a closed or unknown session. The journal shows the depth left.
IVI_ENGINE_API ViStatus Ivi_LockSession(ViSession vi, ViBoolean* callerHasLock);
// Releases one level; VI_ERROR_SESN_NLOCKED when the calling thread does not hold the lock.
// With a caller-has-lock flag that is clear nothing happens; otherwise the flag is cleared.
IVI_ENGINE_API ViStatus Ivi_UnlockSession(ViSession vi, ViBoolean* callerHasLock);
// The VISA session that belongs to the driver session (opened on first use, the same one
// after); 0 for a closed or unknown session.
IVI_ENGINE_API ViSession Ivi_IOSession(ViSession vi);
}
