// Drives the sweep: every export of a library with every case of its arguments, on one
// handle at a time, through libffi. Each call is timed and watched (a call that runs
// past the limit ends the process, naming the call), its buffers are checked, and the
// call under way is named when a sanitizer or a signal ends the process.
#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hardening/sweep_args.h"
#include "hardening/sweep_exports.h"

namespace hardening {

inline constexpr std::chrono::seconds kCallLimit{5};

// The object a run calls with; Renew puts it back in its state after an export that may
// change what the object holds.
struct Target {
  std::string label;                       // "null handle", "meter, LAN session", ...
  std::function<void*()> handle;
  std::function<void()> renew;             // empty: nothing to put back
  int kind = 1;                            // the kind a meter export is called with first
};

class Sweep {
 public:
  // symbol: looks an export up in the library (null when it lacks it).
  Sweep(std::vector<SweepExport> exports, const std::function<void*(const char*)>& symbol);
  ~Sweep();

  // Every export that takes a handle, with every case, on the target.
  void Run(const Target& target, SweepContext context, const std::function<void()>& afterExport);
  // The exports without a handle (GetAllWrapperObjects, ZnControl), with every case.
  void RunFree(const SweepContext& context);

  size_t Calls() const { return calls_; }
  // What went wrong, with the first call that showed it and how many calls did.
  std::vector<std::string> Faults() const;
  std::vector<std::string> Missing() const { return missing_; }

 private:
  struct Prepared;
  void RunExport(const Prepared& p, const Target& target, const SweepContext& context);
  void Call(const Prepared& p, int kind, void* handle, const std::string& handleLabel,
            const std::vector<size_t>& variants, const SweepContext& context);

  std::vector<std::unique_ptr<Prepared>> prepared_;
  std::vector<std::string> missing_;
  std::map<std::string, std::pair<std::string, size_t>> faults_;
  size_t calls_ = 0;
};

}  // namespace hardening
