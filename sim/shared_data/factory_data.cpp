// Factory data of the instrument on a session: serial numbers, MAC, channel id.
#include <cstdio>
#include <cstring>

#include "sim/shared_data/call.h"

using namespace znsim;
using namespace znsim::shared_data;

namespace {

// The longest text made here is the MAC form at 17 characters, so 32 bytes leave room; snprintf
// would cut a longer one and still end it with a NUL.
[[maybe_unused]] std::string Printed(const char* format, unsigned value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Copies the hub's text for key (or the default made for the session) into text,
// cut to size - 1 characters and NUL-terminated.
[[maybe_unused]] int FactoryData(const char* function, const char* key, uint32_t vi, char* text, size_t size,
                                 std::string (*makeDefault)(uint32_t)) {
  return Shield(Hub::kBadBuffer, [&] {
    JournalEntry e = Entry(function, vi);
    e.args = key;
    // A null text or a closed session ends the call before TakeFault is reached, unlike the
    // driver's Refusal, which takes the fault first.
    if (!text) return Finish(e, Hub::kBadBuffer);
    Hub& hub = Hub::Get();
    if (!hub.IsOpen(vi)) return Finish(e, Hub::kNoSession);
    if (auto fault = hub.TakeFault(function, vi); fault && fault->status) return Finish(e, *fault->status);
    // makeDefault runs even when the hub has a text, because value_or's argument is evaluated
    // first.
    std::string value = hub.FactoryText(vi, key).value_or(makeDefault(vi));
    // size must be at least 1, or size - 1 wraps. With 64, at most 63 characters stay and the NUL
    // fits.
    value.resize(std::min(value.size(), size - 1));
    std::memcpy(text, value.data(), value.size());
    text[value.size()] = '\0';
    e.length = static_cast<int64_t>(value.size());
    e.data = std::move(value);
    return Finish(e, 0);
  });
}

}  // namespace

extern "C" int GetFacSN(uint32_t vi, char* text) {
  return FactoryData("GetFacSN", "FacSN", vi, text, kFactoryTextSize,
                     [](uint32_t s) { return Printed("SN%08u", s); });
}

// Only the low byte of the session shows in the default: session 300 gives 300 & 0xFF = 44,
// printed as 00:11:22:33:44:2C.
extern "C" int GetFacMac(uint32_t vi, char* text) {
  return FactoryData("GetFacMac", "FacMac", vi, text, kFactoryTextSize,
                     [](uint32_t s) { return Printed("00:11:22:33:44:%02X", s & 0xFF); });
}

extern "C" int GetChanFacSN(uint32_t vi, char* text) {
  return FactoryData("GetChanFacSN", "ChanFacSN", vi, text, kFactoryTextSize,
                     [](uint32_t s) { return Printed("CH-SN%08u", s); });
}

// The default is the same for every session.
extern "C" int GetChanId(uint32_t vi, char* text) {
  return FactoryData("GetChanId", "ChanId", vi, text, kChanIdSize,
                     [](uint32_t) { return std::string("1,Channel 1"); });
}
