// A tiny module for the loader tests.
#include <cstring>

namespace {
int g_calls = 0;  // starts again only when the module is really loaded anew
}

extern "C" __attribute__((visibility("default"))) int zn_probe_answer() { return 42; }

extern "C" __attribute__((visibility("default"))) int zn_probe_next() { return ++g_calls; }

// Calls into the C library, so that the module depends on it.
extern "C" __attribute__((visibility("default"))) int zn_probe_length(const char* text) {
  return static_cast<int>(std::strlen(text));
}
