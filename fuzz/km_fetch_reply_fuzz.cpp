// The power source's "FETC?" reply: any bytes, read as the text the exchange received.
#include <cmath>
#include <cstdint>
#include <string>

#include "wrappers/km2100/km_replies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string reply(reinterpret_cast<const char*>(data), size);
  float values[5] = {7, 7, 7, 7, 7};
  // All five or none: a reply that does not convert leaves the values as they were.
  if (!zn::km::FetchReplyValues(reply.c_str(), values))
    for (float v : values)
      if (v != 7) __builtin_trap();
  return 0;
}
