// A recursive critical section and its scope guard.
#pragma once
#include <mutex>

namespace zn {

// The owning thread may lock again, but needs one Unlock per Lock before other threads can enter.
class CCriticalSection {
 public:
  void Lock() { mutex_.lock(); }
  bool TryLock() { return mutex_.try_lock(); }
  void Unlock() { mutex_.unlock(); }

 private:
  std::recursive_mutex mutex_;
};

// Holds a reference, so the section must outlive the guard. Copying is deleted because a copy
// would unlock twice.
class CriticalSectionGuard {
 public:
  explicit CriticalSectionGuard(CCriticalSection& cs) : cs_(cs) { cs_.Lock(); }
  ~CriticalSectionGuard() { cs_.Unlock(); }
  CriticalSectionGuard(const CriticalSectionGuard&) = delete;
  CriticalSectionGuard& operator=(const CriticalSectionGuard&) = delete;

 private:
  CCriticalSection& cs_;
};

}  // namespace zn
