// Everything the hub holds, behind Hub::S(); every member is guarded by Hub::mu_.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "sim/hub/hub.h"

namespace znsim {

struct SessionInfo {
  std::string resource;
  uint32_t parent = 0;  // the session itself for a root
  uint32_t root = 0;
  std::map<uint32_t, uint64_t> attrs;
};

struct LockInfo {
  std::thread::id owner;
  int depth = 0;
};

struct ScriptedReply {
  std::string resource;
  std::string command;
  std::string reply;
  int times = 1;  // <= 0: always
  bool raw = false;
};

struct PlannedFault {
  Fault fault;
  int seen = 0;  // matching calls since it was planned
};

struct Hub::State {
  State();

  // journal
  std::vector<JournalEntry> journal;
  uint64_t lastSeq = 0;  // never reset, so a seq taken before Reset stays a valid mark

  // instruments and sessions
  std::map<std::string, InstrumentFactory> models;
  std::map<std::string, std::unique_ptr<Instrument>> instruments;
  std::map<uint32_t, SessionInfo> sessions;  // open sessions only
  uint32_t nextSession = 1;                  // never reset: a stale id stays invalid
  std::map<uint32_t, LockInfo> locks;        // by root, only while held
  std::condition_variable_any lockReleased;
  std::vector<ScriptedReply> scripts;

  // faults
  std::vector<PlannedFault> faults;

  // the ZnSharedData.dll stand-in
  std::wstring moduleDirDefault;  // ZN_MODULE_DIR as found at first use
  std::wstring moduleDir;
  std::vector<LogLine> logs;
  uint64_t randomState = 1;
  std::vector<double> queuedRandoms;  // front first
  std::map<std::pair<uint32_t, std::string>, std::string> factoryTexts;  // by root and key

  // test clock and debug output
  bool testClock = false;
  int64_t testNowNs = 0;
  std::vector<std::wstring> debugLines;
  bool debugCapture = true;

  const SessionInfo* Find(uint32_t session) const;
  uint32_t RootOf(uint32_t session) const;  // 0 for a closed or unknown session
  void CloseTree(uint32_t session);         // the session and every session opened on it
  void ResetSharedSettings();
};

inline constexpr uint64_t kDefaultRandomSeed = 1;

}  // namespace znsim
