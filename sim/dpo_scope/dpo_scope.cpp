// The instrument itself: identity, errors, reset and auto setup, the link's raw reads,
// and its registration with the hub.
#include "sim/dpo_scope/dpo_scope.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "sim/dpo_scope/scpi_text.h"

namespace znsim::dpo {

namespace {

bool IsSerial(const std::string& resource) {
  const std::string upper = Upper(resource);
  return upper.rfind("ASRL", 0) == 0 || upper.rfind("COM", 0) == 0;
}

// This library stays loaded (linked with -z nodelete): the hub keeps the factory and the
// instruments it made after the driver that loaded it is unloaded.
__attribute__((constructor)) void RegisterAtLoad() { RegisterModel(); }

}  // namespace

DpoScope::DpoScope(std::string resource) : Instrument(std::move(resource)) {}

size_t DpoScope::Read(size_t max, bool stopAtTerm, char termChar, std::string& out) {
  // A raw read takes what the link has delivered: a serial port hands a large block
  // over in pieces, a network link as much as was asked for.
  if (!stopAtTerm) {
    const auto chunk = State().find(kLinkChunkKey);
    size_t limit = chunk != State().end() ? static_cast<size_t>(std::max(1, std::atoi(chunk->second.c_str())))
                   : IsSerial(Resource())  ? kSerialChunk
                                           : max;
    max = std::min(max, limit);
  }
  return Instrument::Read(max, stopAtTerm, termChar, out);
}

std::string DpoScope::SettingOr(const std::string& key, const std::string& deflt) {
  auto it = State().find(key);
  return it == State().end() ? deflt : it->second;
}

std::string DpoScope::IdentityText() { return SettingOr(kIdnKey, "TEKTRONIX,DPO2024,C010203,CF:91.1CT FV:v1.16"); }

void DpoScope::QueueError(int code, const std::string& text) {
  errors_.push_back(std::to_string(code) + ",\"" + text + "\"");
}

std::string DpoScope::NextError() {
  if (errors_.empty()) return "0,\"No error\"";
  std::string error = errors_.front();
  errors_.erase(errors_.begin());
  return error;
}

void DpoScope::Reset() {
  std::erase_if(State(), [](const auto& entry) { return !entry.first.empty() && !std::islower(static_cast<unsigned char>(entry.first[0])); });
  cache_ = {};
}

void DpoScope::AutoSetup() {
  // The instrument finds the signal on CH1 and shows about two periods of it.
  const Signal& s = SignalOf(1);
  State()["SEL:CH1"] = "1";
  State()["CH1:SCA"] = "1";
  State()["CH1:POS"] = "0";
  State()["HOR:SCA"] = std::to_string(2 / s.frequency / 10);
  cache_ = {};
}

DpoScope* ScopeOf(uint32_t session) { return dynamic_cast<DpoScope*>(Hub::Get().InstrumentOf(session)); }

void RegisterModel() {
  static std::once_flag once;
  std::call_once(once, [] {
    Hub::Get().RegisterModel(kModel, [](const std::string& resource) -> std::unique_ptr<Instrument> {
      return std::make_unique<DpoScope>(resource);
    });
  });
}

}  // namespace znsim::dpo
