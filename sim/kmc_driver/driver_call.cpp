/*
 * Shared steps of the driver entries: deciding whether a call is refused, giving a driver session
 * its I/O session, and reading one reply line through the hub.
 */
#include "sim/kmc_driver/driver_call.h"

#include <algorithm>
#include <cstdint>

namespace znsim::kmc {

std::optional<int32_t> Refusal(const JournalEntry& e, std::optional<Fault>& fault) {
  Hub& hub = Hub::Get();
  fault = hub.TakeFault(e.function, e.session);
  if (fault && fault->status && !fault->shortRead) return *fault->status;
  if (!hub.IsOpen(e.session)) return Hub::kNoSession;
  return std::nullopt;
}

uint32_t IoSessionOf(uint32_t vi) {
  Hub& hub = Hub::Get();
  if (!hub.IsOpen(vi)) return 0;
  auto io = static_cast<uint32_t>(hub.SessionAttr(vi, kIoSessionAttr));
  // An I/O session that has been closed is replaced, so the stored attribute can change between
  // calls.
  if (io == 0 || !hub.IsOpen(io)) {
    io = hub.OpenSubSession(vi);
    hub.SetSessionAttr(vi, kIoSessionAttr, io);
  }
  return io;
}

int32_t ReadLine(uint32_t vi, const std::optional<Fault>& fault, std::string& line) {
  Hub& hub = Hub::Get();
  line.clear();
  // A planned short read limits the total over all chunks, so the line may end without '\n' and
  // still return 0; a limit of 0 gives kTimeout.
  size_t budget = fault && fault->shortRead ? *fault->shortRead : SIZE_MAX;
  constexpr size_t kChunk = 4096;
  while (line.empty() || line.back() != '\n') {
    if (budget == 0) break;
    std::string got;
    int32_t status = hub.ReadFrom(vi, std::min(budget, kChunk), true, '\n', got);
    if (status != 0) return line.empty() ? status : 0;  // a line cut short by the end of the output
    if (got.empty()) break;
    budget -= got.size();
    line += got;
  }
  return line.empty() ? Hub::kTimeout : 0;
}

std::string Quoted(const char* text) { return text ? "\"" + std::string(text) + "\"" : "null"; }

}  // namespace znsim::kmc
