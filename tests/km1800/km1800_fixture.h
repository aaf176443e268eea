// ZnPowWrapper_KM1800 loaded as the host loads it: a module folder with the KM1800PI
// driver stand-in (or one of its variants), the IVI engine on hand, and the traffic read
// back from the hub's journal as one word per call:
//   "W <command>"            znWrite with length 0; "W(5) <command>" with a length
//   "R(<qlen>,<cap>) <query>" znRead with its query length and reply capacity ("null")
//   "D <function> <args>"   a KM1800PI driver function
//   "V <function> <bytes>"  a VISA function on the I/O session
//   "I <function>"          an IVI engine function
//   "S <function>"          a factory-data function of the shared library
// followed by " @<depth>" while the session lock is held.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sim/hub/hub.h"
#include "support/library_fixture.h"
#include "zn/arg_codes.h"
#include "zn/types.h"

namespace km1800test {

using Strings = std::vector<std::string>;

inline constexpr const char* kLan = "TCPIP0::10.1.1.18::INSTR";
inline constexpr const char* kSerial = "ASRL4::INSTR";
inline constexpr int kPower = 1, kLoad = 2, kMeter = 4;

// The variant folder of a KM1800PI.dll stand-in that lacks some entries.
std::string DriverVariant(const std::string& variant);
// The IVI engine made the process's own (found by its name "ivi.dll" from then on).
void PreloadEngine();

class Km1800Test : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The library to load: the deliverable, or the suites' copy with the recording peer.
  virtual std::string LibraryPath() const { return ZN_KM1800_LIB; }

  // The KM1800PI.dll in IVIDrivers: the full stand-in unless a variant folder is given.
  void UseDriver(const std::string& folder = ZN_DRIVERS_DIR);
  void WriteSettings(const std::string& ini);
  // SetChannel, LoadDriver("KM1800PI") and ZnInitWithOptions: the object is ready; the
  // mark is set after it.
  void Open(int kind = kPower, const char* resource = kLan, const wchar_t* options = L"", const wchar_t* channel = L"1");
  CObject* Object(int kind = kPower) const { return objects_.at(kind); }
  znsim::Instrument& Instrument(const char* resource = kLan);
  uint32_t Session(int kind = kPower) const;

  template <typename Fn>
  Fn Export(const char* name) const {
    return lib_->Get<Fn>(name);
  }
  int LastStatus(int kind = kPower) const;
  int SetAttribute(int kind, int id, void* value) const;

  void Mark() { mark_ = znsim::Hub::Get().LastSeq(); }
  // The traffic since the mark, one word per call (see above).
  Strings Traffic() const;
  // The debug lines since the mark.
  Strings DebugLines() const;
  // Journal entries since the mark whose function is listed (all when none is).
  std::vector<znsim::JournalEntry> Calls(std::initializer_list<std::string_view> functions = {}) const;
  // The log lines the shared library received since the test began.
  std::vector<znsim::LogLine> Logs() const { return znsim::Hub::Get().Logs(); }

  static void Fail(const char* function, int32_t status, int nth = 1);
  // Since the mark: every IVI engine call names the object's driver session without a
  // caller-has-lock flag, and every VISA call goes to the I/O session the engine gave.
  void ExpectRawExchangeSessions(int kind) const;

  // Calls an export of the families by its shape: the texts, then `outs` caller buffers
  // of 256 bytes; a KorDMM_ export gets the kind first; the list start, edit and end and
  // GetProtTriggered get one value nobody reads.
  int Call(int kind, const std::string& op, const std::vector<const char*>& texts, int outs,
           char (*answers)[256]) const;

  std::unique_ptr<zntest::ModuleFolder> folder_;
  std::unique_ptr<zntest::Library> lib_;
  WrapperObjectMap objects_;
  uint64_t mark_ = 0;
};

// The trace buffer pair of the size protocol: two buffers holding their capacity texts.
struct TracePair {
  TracePair(const std::string& voltCapacity, const std::string& currCapacity, size_t size = 4096);
  std::vector<char> volt, curr;
  TraceBuffers buffers{};
  std::string Volt() const { return volt.data(); }
  std::string Curr() const { return curr.data(); }
  // True when nothing was written past byte `room` of either buffer (they were canaries).
  bool Untouched(size_t voltRoom, size_t currRoom) const;
};

}  // namespace km1800test
