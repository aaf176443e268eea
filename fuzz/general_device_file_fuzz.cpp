// A device file: any bytes, read as the general wrapper reads its files (byte-order mark,
// nesting check, parse, classes and entries). Whatever the text, the load ends, and a
// load that fails stores nothing.
#include <cstdint>
#include <string>

#include "wrappers/general/device_file.h"
#include "wrappers/general/device_registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<wchar_t> text = zn::general::WidenDeviceBytes(bytes);
  zn::general::CDeviceDescRegistry registry;
  if (!registry.LoadText(text, L"Dev") && !registry.Empty()) __builtin_trap();
  return 0;
}
