// The arguments of one export call: parsed from the script's tokens by the signature,
// stored where the call can take their addresses, and reported after the call.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/signatures.h"
#include "zn/arg_codes.h"
#include "zn/object_map.h"

namespace zn::host {

// What @N, @null and @foreign stand for.
struct ObjectRefs {
  const WrapperObjectMap* map = nullptr;
  CObject* foreign = nullptr;
};

// Guard bytes after every caller buffer; a call that touches them overran the buffer.
inline constexpr size_t kGuardBytes = 64;
inline constexpr unsigned char kGuardByte = 0xAB;
inline constexpr unsigned char kCanaryByte = 0xCC;
inline constexpr size_t kMaxBufferCapacity = size_t{1} << 24;

class CallArgs {
 public:
  CallArgs();
  ~CallArgs();
  CallArgs(const CallArgs&) = delete;
  CallArgs& operator=(const CallArgs&) = delete;

  // Parses one token per parameter; false with a message naming the bad argument.
  bool Parse(const Signature& sig, const std::vector<std::string>& tokens, const ObjectRefs& objects,
             std::string& error);
  // The address of each argument's value, in order, as a call passes them.
  std::vector<void*> ValueAddresses();
  // " buf#k=..." for each caller buffer, " out#k=..." for each out-pointer (k counts the
  // arguments from 1), and " nul#k=MISSING" / " guard#k=OVERRUN" where a buffer shows it.
  std::string Report() const;

 private:
  struct Arg;
  bool ParseOne(Arg& arg, const std::string& token, const ObjectRefs& objects, std::string& error);
  bool ParseBuffer(Arg& arg, const std::string& token, std::string& error);
  bool ParseOut(Arg& arg, const std::string& token, std::string& error);
  bool ParseTracePair(Arg& arg, const std::string& token, std::string& error);
  std::vector<std::unique_ptr<Arg>> args_;
};

}  // namespace zn::host
