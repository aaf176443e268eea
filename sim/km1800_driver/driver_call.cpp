#include "sim/km1800_driver/driver_call.h"

#include <cctype>
#include <cstdlib>

#include "sim/km1800_model/km1800_model.h"

namespace znsim::km1800pi {

std::optional<int32_t> Refusal(const JournalEntry& e) {
  Hub& hub = Hub::Get();
  if (auto fault = hub.TakeFault(e.function, e.session); fault && fault->status) return *fault->status;
  if (!hub.IsOpen(e.session)) return Hub::kNoSession;
  return std::nullopt;
}

int ChannelOf(const char* channel) {
  if (!channel) return 0;
  const char* p = channel;
  if (std::toupper(static_cast<unsigned char>(p[0])) == 'C' && std::toupper(static_cast<unsigned char>(p[1])) == 'H')
    p += 2;
  return std::isdigit(static_cast<unsigned char>(*p)) ? std::atoi(p) : 0;
}

int ResolveChannel(uint32_t vi, const char* channel) {
  int number = ChannelOf(channel);
  if (number > 0) return number;
  Hub::Get().Visit(vi, [&](Instrument& in) { number = km1800::CurrentChannel(in); });
  return number > 0 ? number : 1;
}

uint32_t IoSessionOf(uint32_t vi) {
  Hub& hub = Hub::Get();
  if (!hub.IsOpen(vi)) return 0;
  auto io = static_cast<uint32_t>(hub.SessionAttr(vi, kIoSessionAttr));
  if (io == 0 || !hub.IsOpen(io)) {
    io = hub.OpenSubSession(vi);
    hub.SetSessionAttr(vi, kIoSessionAttr, io);
  }
  return io;
}

std::string Quoted(const char* text) { return text ? "\"" + std::string(text) + "\"" : "null"; }

}  // namespace znsim::km1800pi
