// The suites' copy of ZnPowWrapper_KM1800 carries one more kind of object: a peer that
// records every attribute it receives as a debug line ("[peer] <name> <id>"), so that a
// test sees the notices of the power source and the load in the journal, in order.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/bases/dmm_wrapper_base.h"
#include "framework/object_registry.h"
#include "platform/debug_output.h"

namespace {

class RecordingPeer : public zn::newer::CDmmWrapperBase {
 public:
  explicit RecordingPeer(std::string name) : name_(std::move(name)) {}
  int ZnSetAttribute(int id, void* value) override {
    zn::OutputDebugStringA(("[peer] " + name_ + " " + std::to_string(id) + (value ? " value" : "")).c_str());
    return 7;
  }

 private:
  std::string name_;
};

struct Peers {
  std::mutex mu;
  std::vector<std::unique_ptr<RecordingPeer>> made;
  ~Peers() {
    for (auto& peer : made) zn::newer::UnregisterLibraryObject(peer.get());
  }
};

Peers& AllPeers() {
  static Peers peers;
  return peers;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void* ZnTest_RecordingPeer(const char* name) {
  Peers& peers = AllPeers();
  std::lock_guard lock(peers.mu);
  peers.made.push_back(std::make_unique<RecordingPeer>(name ? name : ""));
  zn::newer::RegisterLibraryObject(peers.made.back().get());
  return peers.made.back().get();
}
