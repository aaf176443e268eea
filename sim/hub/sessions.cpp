// Instruments by resource, the sessions opened on them and their attributes.
#include "sim/hub/hub.h"
#include "sim/hub/hub_state.h"

namespace znsim {

// The pointer leads into the session map: use it only while mu_ is held and before that session is
// erased.
const SessionInfo* Hub::State::Find(uint32_t session) const {
  auto it = sessions.find(session);
  return it == sessions.end() ? nullptr : &it->second;
}

uint32_t Hub::State::RootOf(uint32_t session) const {
  const SessionInfo* info = Find(session);
  return info ? info->root : 0;
}

void Hub::State::CloseTree(uint32_t session) {
  // The ids are collected first because the recursive calls erase from the map this loop walks. A
  // root is its own parent, so it has to be left out or the recursion would not end.
  std::vector<uint32_t> children;
  for (const auto& [id, info] : sessions)
    if (info.parent == session && id != session) children.push_back(id);
  for (uint32_t child : children) CloseTree(child);
  // Only closing the root drops the lock; closing a sub-session leaves it held. Woken waiters
  // cannot run before the caller releases mu_, and by then the session is erased, so their Lock
  // returns false.
  if (const SessionInfo* info = Find(session); info && info->root == session) {
    locks.erase(session);
    lockReleased.notify_all();
  }
  sessions.erase(session);
}

void Hub::RegisterModel(const std::string& model, InstrumentFactory factory) {
  std::lock_guard lock(mu_);
  S().models[model] = std::move(factory);
}

Instrument& Hub::AddInstrument(std::unique_ptr<Instrument> instrument) {
  std::lock_guard lock(mu_);
  // Sessions name their instrument by resource, so those already open reach the new one from now
  // on. The earlier instrument is destroyed by the assignment, and pointers or references to it
  // become invalid.
  auto& slot = S().instruments[instrument->Resource()];
  slot = std::move(instrument);
  return *slot;
}

Instrument* Hub::FindInstrument(const std::string& resource) {
  std::lock_guard lock(mu_);
  auto it = S().instruments.find(resource);
  return it == S().instruments.end() ? nullptr : it->second.get();
}

uint32_t Hub::OpenSession(const std::string& resource, const std::string& model) {
  std::lock_guard lock(mu_);
  State& s = S();
  // Checked first, so a refused open creates no instrument and uses up no session id. Any fault
  // that fires refuses the open, even one without a status.
  if (TakeFault("OpenSession")) return 0;
  // An instrument already present is used as it is; model is then ignored, even if it names no
  // registered model.
  if (!s.instruments.count(resource)) {
    auto factory = s.models.find(model);
    if (factory == s.models.end()) return 0;
    std::unique_ptr<Instrument> made = factory->second(resource);
    if (!made) return 0;
    s.instruments[resource] = std::move(made);
  }
  uint32_t id = s.nextSession++;
  s.sessions[id] = SessionInfo{resource, id, id, {}};
  return id;
}

uint32_t Hub::OpenSubSession(uint32_t parent) {
  std::lock_guard lock(mu_);
  State& s = S();
  const SessionInfo* info = s.Find(parent);
  if (!info) return 0;
  uint32_t id = s.nextSession++;
  // The root is inherited, not set to the parent: if 2 is opened on 1 and 3 on 2, session 3 has
  // parent 2 but root 1, and all three share one lock. Attributes start empty and are not shared.
  SessionInfo sub{info->resource, parent, info->root, {}};
  s.sessions[id] = std::move(sub);
  return id;
}

bool Hub::CloseSession(uint32_t session) {
  std::lock_guard lock(mu_);
  if (!S().Find(session)) return false;
  S().CloseTree(session);
  return true;
}

bool Hub::IsOpen(uint32_t session) const {
  std::lock_guard lock(mu_);
  return S().Find(session) != nullptr;
}

Instrument* Hub::InstrumentOf(uint32_t session) {
  std::lock_guard lock(mu_);
  const SessionInfo* info = S().Find(session);
  if (!info) return nullptr;
  auto it = S().instruments.find(info->resource);
  return it == S().instruments.end() ? nullptr : it->second.get();
}

bool Hub::Visit(uint32_t session, const std::function<void(Instrument&)>& visit) {
  std::lock_guard lock(mu_);
  Instrument* instrument = InstrumentOf(session);
  if (!instrument) return false;
  // Runs with mu_ held: visit may call the hub again on this thread, but other threads' hub calls
  // wait until it returns.
  visit(*instrument);
  return true;
}

std::string Hub::ResourceOf(uint32_t session) const {
  std::lock_guard lock(mu_);
  const SessionInfo* info = S().Find(session);
  return info ? info->resource : std::string();
}

uint32_t Hub::ParentOf(uint32_t session) const {
  std::lock_guard lock(mu_);
  const SessionInfo* info = S().Find(session);
  return info ? info->parent : 0;
}

void Hub::SetSessionAttr(uint32_t session, uint32_t attr, uint64_t value) {
  std::lock_guard lock(mu_);
  auto it = S().sessions.find(session);
  // A value for a closed or unknown session is dropped silently.
  if (it != S().sessions.end()) it->second.attrs[attr] = value;
}

uint64_t Hub::SessionAttr(uint32_t session, uint32_t attr, uint64_t deflt) const {
  std::lock_guard lock(mu_);
  const SessionInfo* info = S().Find(session);
  if (!info) return deflt;
  auto it = info->attrs.find(attr);
  return it == info->attrs.end() ? deflt : it->second;
}

}  // namespace znsim
