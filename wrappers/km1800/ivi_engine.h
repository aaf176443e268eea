// The NI IVI engine, loaded at run time by its bare name "ivi.dll", else "niivi.dll", with
// the three functions the raw VISA exchanges need: the session lock and the I/O session.
#pragma once
#include "zn/types.h"

namespace zn::km1800 {

struct IviEngine {
  ViStatus (*LockSession)(ViSession vi, ViBoolean* callerHasLock);
  ViSession (*IOSession)(ViSession vi);
  ViStatus (*UnlockSession)(ViSession vi, ViBoolean* callerHasLock);
};

// The engine with all three functions, or null while none can be loaded (every call
// tries again, so an engine installed later is found).
const IviEngine* TheIviEngine();

// The engine's session lock for one exchange: taken by the constructor, released by the
// destructor only when it was taken.
class IviSessionLock {
 public:
  IviSessionLock(const IviEngine& engine, ViSession vi);
  ~IviSessionLock();
  IviSessionLock(const IviSessionLock&) = delete;
  IviSessionLock& operator=(const IviSessionLock&) = delete;

  bool Held() const { return status_ >= 0; }
  ViStatus Status() const { return status_; }

 private:
  const IviEngine& engine_;
  ViSession vi_;
  ViStatus status_;
};

}  // namespace zn::km1800
