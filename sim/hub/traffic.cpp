// Writes and reads through a session's instrument, with scripted replies taking
// precedence over the instrument's own answers, line by line.
#include <algorithm>

#include "sim/hub/hub.h"
#include "sim/hub/hub_state.h"

namespace znsim {

namespace {

std::string_view WithoutTerminator(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

void Hub::ScriptReply(const std::string& resource, const std::string& command, const std::string& reply,
                      int times, bool raw) {
  std::lock_guard lock(mu_);
  S().scripts.push_back(ScriptedReply{resource, command, reply, times, raw});
}

int32_t Hub::WriteTo(uint32_t session, std::string_view bytes) {
  std::lock_guard lock(mu_);
  State& s = S();
  const SessionInfo* info = s.Find(session);
  Instrument* instrument = info ? FindInstrument(info->resource) : nullptr;
  if (!instrument) return kNoSession;
  const std::string resource = info->resource;  // a model's Command may open or close sessions

  // Lines without a script are handed on in runs, so the instrument sees the bytes
  // as written; each flush keeps replies in the order of the commands.
  int32_t status = 0;
  std::string_view pending;
  auto flush = [&] {
    if (pending.empty()) return;
    int32_t st = instrument->Write(pending);
    if (status == 0) status = st;
    pending = {};
  };
  const char* runStart = bytes.data();
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    end = end == std::string_view::npos ? bytes.size() : end + 1;
    std::string_view line = WithoutTerminator(bytes.substr(pos, end - pos));
    auto script = std::find_if(s.scripts.begin(), s.scripts.end(), [&](const ScriptedReply& r) {
      return r.resource == resource && r.command == line;
    });
    if (script != s.scripts.end() && !line.empty()) {
      pending = std::string_view(runStart, bytes.data() + pos - runStart);
      flush();
      instrument->QueueOutput(script->reply);
      if (!script->raw) instrument->QueueOutput("\n");
      if (script->times > 0 && --script->times == 0) s.scripts.erase(script);
      runStart = bytes.data() + end;
    }
    pos = end;
  }
  if (runStart == bytes.data()) return instrument->Write(bytes);  // no script matched
  pending = std::string_view(runStart, bytes.data() + bytes.size() - runStart);
  flush();
  return status;
}

int32_t Hub::ReadFrom(uint32_t session, size_t max, bool stopAtTerm, char termChar, std::string& out,
                      const Fault* fault) {
  std::lock_guard lock(mu_);
  out.clear();
  Instrument* instrument = InstrumentOf(session);
  if (!instrument) return kNoSession;
  if (fault && fault->shortRead) max = std::min(max, *fault->shortRead);
  if (max == 0) return 0;
  if (!instrument->HasOutput()) return kTimeout;
  instrument->Read(max, stopAtTerm, termChar, out);
  return 0;
}

}  // namespace znsim
