// The values the sweep passes, one table per kind of argument: the first value of each
// is the ordinary one, the others are the bad ones. Buffers are allocated exactly as
// large as the caller declares them, followed by guard bytes (poisoned under
// AddressSanitizer), and checked after each call.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hardening/sweep_exports.h"
#include "zn/arg_codes.h"
#include "zn/control_args.h"
#include "zn/object_map.h"

namespace hardening {

// A block of the declared size with guard bytes behind it.
class Guarded {
 public:
  Guarded(size_t size, unsigned char fill);
  ~Guarded();
  Guarded(const Guarded&) = delete;
  Guarded& operator=(const Guarded&) = delete;
  char* Data() const { return data_; }
  size_t Size() const { return size_; }
  bool GuardIntact() const;

  static constexpr size_t kGuard = 64;

 private:
  char* data_;
  size_t size_;
};

// What the values of one call may refer to.
struct SweepContext {
  std::vector<std::wstring> wideTexts;  // the library's own names and resources, ordinary first
  void* self = nullptr;                 // the handle of the call
  void* other = nullptr;                // another object of the library
  std::vector<std::string> controlNames;
};

// One argument of one call: its value, the storage behind it, and what to check after.
class Slot {
 public:
  Slot(Arg arg, size_t variant, const SweepContext& context);
  void* Value() { return &value_; }  // the address libffi reads the argument from
  // Empty when the call left the argument as a sound library must; else what it did.
  std::string Check() const;
  std::string Label() const { return label_; }

 private:
  Guarded& Block(size_t size, unsigned char fill);
  void Text(const std::string* text);

  Arg arg_;
  std::string label_;
  union {
    const void* pointer;
    int32_t i32;
    int64_t i64;
    uint32_t u32;
    uint16_t u16;
    float f32;
    double f64;
  } value_{};
  std::vector<std::unique_ptr<Guarded>> blocks_;
  std::string expectText_;  // a text argument must come back unchanged
  std::unique_ptr<TraceBuffers> pair_;
  std::unique_ptr<WrapperObjectMap> map_;
  std::unique_ptr<ZnControlArgs> control_;
};

size_t VariantCount(Arg arg, const SweepContext& context);
// The instrument kinds the meter exports are called with.
const std::vector<int>& SweepKinds();

}  // namespace hardening
