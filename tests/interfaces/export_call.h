// Calls an export by its argument codes through libffi, with caller storage whose
// buffers start as canary bytes, so that a test sees any write.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "zn/arg_codes.h"

namespace iftest {

inline constexpr unsigned char kCanary = 0xCC;
inline constexpr size_t kBufferSize = 64;

class CallArgs {
 public:
  explicit CallArgs(const char* codes);
  // True while no buffer, integer target or trace pair has changed.
  bool Untouched() const;
  const char* Codes() const { return codes_; }
  // What the operation should receive for each argument, as the test library notes it:
  // a pointer's address, an integer's value, a float's bits.
  std::vector<intptr_t> Words() const;
  // The address of each argument's value, as libffi takes them.
  std::vector<void*> Values();

 private:
  struct Slot {
    char code;
    std::array<unsigned char, kBufferSize> buffer;
    std::array<unsigned char, kBufferSize> second;
    std::array<unsigned char, kBufferSize> initial;
    TraceBuffers pair;
    int integer = 3;
    float real = 0.5f;
    intptr_t value = 0;
    void* pointer = nullptr;
    // Each slot's own text and integer, so that two arguments of one type differ.
    char textStore[8] = "VOLT";
    const char* text = textStore;
  };
  const char* codes_;
  std::vector<std::unique_ptr<Slot>> slots_;
};

// Calls fn as int fn([int kind,] ZnHandle handle, args...).
int CallExport(void* fn, bool kindFirst, int kind, ZnHandle handle, CallArgs& args);

}  // namespace iftest
