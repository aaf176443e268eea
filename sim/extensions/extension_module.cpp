// An extension module stand-in. Every entry journals its call and returns a value
// computed from its arguments, so a test sees both that and how it was called.
// Built in both argument forms (EXT_EARLIER_FORM) and without single entries
// (EXT_OMIT_<entry>).
#include <cstdint>
#include <string>

#include "sim/hub/call.h"

#define EXT_API extern "C" __attribute__((visibility("default")))

namespace {

int Journal(const char* function, uint32_t vi, std::string args, std::string data, int result) {
  znsim::JournalEntry e = znsim::CallEntry(znsim::Road::Extension, EXT_MODULE_NAME, function, vi);
  e.args = std::move(args);
  e.data = std::move(data);
  return znsim::Finish(e, result);
}

std::string Text(const char* s) { return s ? s : "(null)"; }

// A negative first value is passed back as it is; otherwise the sum plus the session.
[[maybe_unused]] int Combine(uint32_t vi, intptr_t a, intptr_t b, intptr_t c, intptr_t d, intptr_t e) {
  if (a < 0) return static_cast<int>(a);
  return static_cast<int>(a + b + c + d + e + vi);
}

[[maybe_unused]] std::string Values(intptr_t a, intptr_t b, intptr_t c, intptr_t d, intptr_t e) {
  return std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + "," + std::to_string(d) + "," +
         std::to_string(e);
}

}  // namespace

#ifndef EXT_EARLIER_FORM

#ifndef EXT_OMIT_ExecCmdEx
EXT_API int ExecCmdEx(uint32_t vi, intptr_t a, intptr_t b, intptr_t c, intptr_t d, intptr_t e) {
  return Journal("ExecCmdEx", vi, Values(a, b, c, d, e), "", Combine(vi, a, b, c, d, e));
}
#endif
EXT_API int BackupEx(uint32_t vi, const char* channel) {
  return Journal("BackupEx", vi, "channel=" + Text(channel), "", 10 + static_cast<int>(vi));
}
EXT_API int RestoreEx(uint32_t vi, const char* channel) {
  return Journal("RestoreEx", vi, "channel=" + Text(channel), "", 20 + static_cast<int>(vi));
}
#ifndef EXT_OMIT_SetDeviceInfoEx
EXT_API int SetDeviceInfoEx(const char* type, const char* channel) {
  return Journal("SetDeviceInfoEx", 0, "type=" + Text(type) + " channel=" + Text(channel), "", 1);
}
#endif

#else

EXT_API int ExecCmdEx(uint32_t vi, const char* resource, intptr_t a, intptr_t b, intptr_t c, intptr_t d,
                      intptr_t e) {
  return Journal("ExecCmdEx", vi, "resource=" + Text(resource) + " " + Values(a, b, c, d, e), "",
                 Combine(vi, a, b, c, d, e));
}
EXT_API int BackupEx(uint32_t vi, const char* resource, const char* channel) {
  return Journal("BackupEx", vi, "resource=" + Text(resource) + " channel=" + Text(channel), "",
                 10 + static_cast<int>(vi));
}
EXT_API int RestoreEx(uint32_t vi, const char* resource, const char* channel) {
  return Journal("RestoreEx", vi, "resource=" + Text(resource) + " channel=" + Text(channel), "",
                 20 + static_cast<int>(vi));
}

#endif

#ifndef EXT_OMIT_DisposeEx
EXT_API int DisposeEx(uint32_t vi, const char* text) {
  return Journal("DisposeEx", vi, "text=" + Text(text), "", 30 + static_cast<int>(vi));
}
#endif
