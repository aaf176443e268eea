// The IVI attribute functions and the error query.
#include <algorithm>
#include <cstring>

#include "sim/km1800_driver/driver_call.h"
#include "sim/km1800_model/km1800_model.h"

using namespace znsim;
using namespace znsim::km1800pi;

namespace {

[[maybe_unused]] std::string Args(const char* channel, ViAttr attr) {
  return "channel=" + Quoted(channel) + " attr=" + std::to_string(attr);
}

// Journals the call; on success, answer fills the caller's output and may say what it gave.
template <typename Answer>
int32_t Attribute(const char* function, ViSession vi, std::string args, bool outputNull, Answer answer) {
  return Shield(Hub::kBadBuffer, [&] {
    JournalEntry e = Entry(function, vi);
    e.args = std::move(args);
    if (auto refused = Refusal(e)) return Finish(e, *refused);
    if (outputNull) return Finish(e, Hub::kBadBuffer);
    e.data = answer();
    return Finish(e, 0);
  });
}

[[maybe_unused]] std::string Nothing() { return {}; }

}  // namespace

extern "C" ViStatus KM1800PI_SetAttributeViString(ViSession vi, const char* channel, ViAttr attr, const char* value) {
  return Attribute("KM1800PI_SetAttributeViString", vi, Args(channel, attr) + " value=" + Quoted(value), false,
                   Nothing);
}

extern "C" ViStatus KM1800PI_GetAttributeViString(ViSession vi, const char* channel, ViAttr attr, ViInt32 size,
                                                  char* value) {
  return Attribute("KM1800PI_GetAttributeViString", vi, Args(channel, attr) + " size=" + std::to_string(size),
                   !value && size > 0, [&] {
                     if (size > 0) value[0] = '\0';
                     return std::string();
                   });
}

extern "C" ViStatus KM1800PI_GetAttributeViSession(ViSession vi, const char* channel, ViAttr attr, ViSession* value) {
  return Attribute("KM1800PI_GetAttributeViSession", vi, Args(channel, attr), !value, [&] {
    *value = 0;
    return std::string();
  });
}

extern "C" ViStatus KM1800PI_SetAttributeViInt32(ViSession vi, const char* channel, ViAttr attr, ViInt32 value) {
  return Attribute("KM1800PI_SetAttributeViInt32", vi, Args(channel, attr) + " value=" + std::to_string(value),
                   false, Nothing);
}

extern "C" ViStatus KM1800PI_GetAttributeViInt32(ViSession vi, const char* channel, ViAttr attr, ViInt32* value) {
  return Attribute("KM1800PI_GetAttributeViInt32", vi, Args(channel, attr), !value, [&] {
    *value = 0;
    return std::string();
  });
}

extern "C" ViStatus KM1800PI_SetAttributeViReal64(ViSession vi, const char* channel, ViAttr attr, ViReal64 value) {
  return Attribute("KM1800PI_SetAttributeViReal64", vi, Args(channel, attr) + " value=" + std::to_string(value),
                   false, Nothing);
}

extern "C" ViStatus KM1800PI_GetAttributeViReal64(ViSession vi, const char* channel, ViAttr attr, ViReal64* value) {
  return Attribute("KM1800PI_GetAttributeViReal64", vi, Args(channel, attr), !value, [&] {
    *value = 0;
    return std::string();
  });
}

extern "C" ViStatus KM1800PI_SetAttributeViBoolean(ViSession vi, const char* channel, ViAttr attr, ViBoolean value) {
  return Attribute("KM1800PI_SetAttributeViBoolean", vi, Args(channel, attr) + " value=" + std::to_string(value),
                   false, Nothing);
}

extern "C" ViStatus KM1800PI_GetAttributeViBoolean(ViSession vi, const char* channel, ViAttr attr, ViBoolean* value) {
  return Attribute("KM1800PI_GetAttributeViBoolean", vi, Args(channel, attr), !value, [&] {
    const char* header = attr == kOutputStateAttr ? "OUTP" : attr == kInputStateAttr ? "INP" : nullptr;
    std::string stored;
    if (header) {
      const int number = ResolveChannel(vi, channel);
      Hub::Get().Visit(vi, [&](Instrument& in) { stored = km1800::ChannelSetting(in, number, header); });
    }
    *value = stored == "1" ? 1 : 0;
    return std::to_string(*value);
  });
}

extern "C" ViStatus KM1800PI_error_query(ViSession vi, ViInt32* code, char* message) {
  return Attribute("KM1800PI_error_query", vi, "", !code || !message, [&] {
    std::pair<int, std::string> error{0, "No error"};
    Hub::Get().Visit(vi, [&](Instrument& in) { error = km1800::NextError(in); });
    *code = error.first;
    const size_t n = std::min<size_t>(error.second.size(), 255);
    std::memcpy(message, error.second.data(), n);
    message[n] = '\0';
    return std::to_string(error.first) + "," + error.second.substr(0, n);
  });
}
