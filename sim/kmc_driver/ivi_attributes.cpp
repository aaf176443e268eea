// The IVI attribute functions and the error query: callers only resolve them, so they
// journal their arguments and change nothing.
#include <cstdio>
#include <cstring>

#include "sim/kmc_driver/driver_call.h"

using namespace znsim;
using namespace znsim::kmc;

namespace {

// Answers the IVI attribute calls without keeping any attribute: a setter's value goes to the
// journal and is dropped, and a getter gives 0 or an empty text whatever was set before. The entry
// points only format their arguments and pass a small lambda to Attribute. That template journals
// the call, asks Refusal, tests the output pointer and runs the lambda last, so the lambdas may
// write through the pointers without testing them again.
[[maybe_unused]] std::string Args(const char* channel, ViAttr attr) {
  char id[16];
  // A 32-bit value needs at most 11 bytes here: "0x", eight digits and the NUL.
  std::snprintf(id, sizeof id, "0x%X", attr);
  return "channel=" + Quoted(channel) + " attr=" + id;
}

// Journals the call; on success, answer fills the caller's output.
template <typename Answer>
int32_t Attribute(const char* function, ViSession vi, std::string args, bool outputNull, Answer answer) {
  return Shield(Hub::kBadBuffer, [&] {
    JournalEntry e = Entry(function, vi);
    e.args = std::move(args);
    // The order settles which status wins: a refusal, then a null output, then success. In the
    // first two cases the caller's output is not written.
    if (auto refused = Refusal(e)) return Finish(e, *refused);
    if (outputNull) return Finish(e, Hub::kBadBuffer);
    answer();
    return Finish(e, 0);
  });
}

}  // namespace

extern "C" ViStatus KMC_SetAttributeViString(ViSession vi, const char* channel, ViAttr attr, const char* value) {
  return Attribute("KMC_SetAttributeViString", vi, Args(channel, attr) + " value=" + Quoted(value), false, [] {});
}

extern "C" ViStatus KMC_GetAttributeViString(ViSession vi, const char* channel, ViAttr attr, ViInt32 size,
                                             char* value) {
  return Attribute("KMC_GetAttributeViString", vi, Args(channel, attr) + " size=" + std::to_string(size),
                   !value && size > 0, [&] {
                     if (size > 0) value[0] = '\0';
                   });
}

extern "C" ViStatus KMC_GetAttributeViSession(ViSession vi, const char* channel, ViAttr attr, ViSession* value) {
  return Attribute("KMC_GetAttributeViSession", vi, Args(channel, attr), !value, [&] { *value = 0; });
}

extern "C" ViStatus KMC_SetAttributeViInt32(ViSession vi, const char* channel, ViAttr attr, ViInt32 value) {
  return Attribute("KMC_SetAttributeViInt32", vi, Args(channel, attr) + " value=" + std::to_string(value), false,
                   [] {});
}

extern "C" ViStatus KMC_GetAttributeViInt32(ViSession vi, const char* channel, ViAttr attr, ViInt32* value) {
  return Attribute("KMC_GetAttributeViInt32", vi, Args(channel, attr), !value, [&] { *value = 0; });
}

extern "C" ViStatus KMC_SetAttributeViReal64(ViSession vi, const char* channel, ViAttr attr, ViReal64 value) {
  return Attribute("KMC_SetAttributeViReal64", vi, Args(channel, attr) + " value=" + std::to_string(value), false,
                   [] {});
}

extern "C" ViStatus KMC_GetAttributeViReal64(ViSession vi, const char* channel, ViAttr attr, ViReal64* value) {
  return Attribute("KMC_GetAttributeViReal64", vi, Args(channel, attr), !value, [&] { *value = 0; });
}

extern "C" ViStatus KMC_SetAttributeViBoolean(ViSession vi, const char* channel, ViAttr attr, ViBoolean value) {
  return Attribute("KMC_SetAttributeViBoolean", vi, Args(channel, attr) + " value=" + std::to_string(value), false,
                   [] {});
}

extern "C" ViStatus KMC_GetAttributeViBoolean(ViSession vi, const char* channel, ViAttr attr, ViBoolean* value) {
  return Attribute("KMC_GetAttributeViBoolean", vi, Args(channel, attr), !value, [&] { *value = 0; });
}

extern "C" ViStatus KMC_error_query(ViSession vi, ViInt32* code, char* message) {
  return Attribute("KMC_error_query", vi, "", !code || !message, [&] {
    *code = 0;
    std::strcpy(message, "No error");
  });
}
