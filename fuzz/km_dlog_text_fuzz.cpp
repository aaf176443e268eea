// The meter's data-log reply: any bytes, up to the first NUL as the reader takes them.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "wrappers/km2100/km_replies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  std::vector<float> series[3];
  zn::km::DLogRecords(std::string_view(text, strnlen(text, size)), series);
  // No series can hold more values than the text has records, nor a later field more
  // than an earlier one.
  size_t records = 1;
  for (size_t i = 0; i < size; ++i) records += data[i] == ';';
  if (series[0].size() > records || series[1].size() > series[0].size() || series[2].size() > series[1].size())
    __builtin_trap();
  return 0;
}
