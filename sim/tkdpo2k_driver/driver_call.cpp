/*
 * Runs the common start and end of a driver call and keeps two values as attributes of the driver
 * session in the hub: the last failing status and the VISA session opened under it. An entry goes
 * through Refusal first, and whatever status it ends with goes through Done, which stores failures
 * for TakeLastError to hand out once. The remaining functions turn arguments into journal text.
 */
#include "sim/tkdpo2k_driver/driver_call.h"

#include <charconv>

namespace znsim::tkdpo2k {

namespace {

constexpr uint32_t kLastErrorKey = 0x7FFF0201u;  // driver session attribute: the last failing status

struct ErrorText {
  int32_t status;
  const char* text;
};

// A status missing from this table is described as "Unknown error." by TakeLastError.
constexpr ErrorText kErrorTexts[] = {
    {dpo::kInvalidAttribute, "Attribute ID not recognized."},
    {dpo::kTypeMismatch, "Attribute is of another type."},
    {dpo::kReadOnly, "Attribute is read-only."},
    {dpo::kInvalidValue, "Invalid value for parameter or property."},
    {dpo::kUnknownChannel, "Unknown channel name."},
    {dpo::kChannelNotEnabled, "Channel is not enabled."},
    {dpo::kInvalidMeasurement, "Invalid measurement function."},
    {kNullPointer, "Null pointer passed for parameter or property."},
    {Hub::kNoSession, "Invalid session handle."},
    {Hub::kTimeout, "Timeout expired before operation completed."},
};

}  // namespace

std::optional<int32_t> Refusal(const JournalEntry& e, std::optional<Fault>& fault, dpo::DpoScope*& scope) {
  Hub& hub = Hub::Get();
  scope = nullptr;
  fault = hub.TakeFault(e.function, e.session);
  // A short-read fault does not end the call even if it has a status: the read must run first, and
  // the caller then applies that status.
  if (fault && fault->status && !fault->shortRead) return *fault->status;
  scope = dpo::ScopeOf(e.session);
  if (!hub.IsOpen(e.session) || !scope) return Hub::kNoSession;
  return std::nullopt;
}

int32_t Done(JournalEntry& e, int32_t status) {
  // Success and positive results leave an earlier error in place; only TakeLastError clears it.
  if (status < 0 && Hub::Get().IsOpen(e.session))
    Hub::Get().SetSessionAttr(e.session, kLastErrorKey, static_cast<uint32_t>(status));
  return Finish(e, status);
}

int32_t TakeLastError(uint32_t vi, std::string& description) {
  Hub& hub = Hub::Get();
  // The status was stored as unsigned, so the casts restore its sign: 0xFFFFFFFF becomes -1.
  const auto status = static_cast<int32_t>(static_cast<uint32_t>(hub.SessionAttr(vi, kLastErrorKey)));
  hub.SetSessionAttr(vi, kLastErrorKey, 0);
  description.clear();
  if (status == 0) return 0;
  description = "Unknown error.";
  for (const ErrorText& t : kErrorTexts)
    if (t.status == status) description = t.text;
  return status;
}

uint32_t VisaSessionOf(uint32_t vi) {
  Hub& hub = Hub::Get();
  if (!hub.IsOpen(vi)) return 0;
  auto io = static_cast<uint32_t>(hub.SessionAttr(vi, kVisaSessionKey));
  // A VISA session that was closed on its own is replaced by a new one, and the stored number is
  // updated.
  if (io == 0 || !hub.IsOpen(io)) {
    io = hub.OpenSubSession(vi);
    hub.SetSessionAttr(vi, kVisaSessionKey, io);
  }
  return io;
}

std::string Quoted(const char* text) { return text ? "\"" + std::string(text) + "\"" : "null"; }

std::string Real(double value) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : "?";
}

std::string NameArgs(const char* name, ViAttr attr) { return "name=" + Quoted(name) + " attr=" + std::to_string(attr); }

}  // namespace znsim::tkdpo2k
