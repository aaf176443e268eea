// The oscilloscope library loaded as the host loads it, with the tkdpo2k driver stand-in
// in the module folder, and the instrument traffic read back from the journal.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sim/hub/hub.h"
#include "support/library_fixture.h"
#include "zn/types.h"

namespace tktest {

inline constexpr const char* kLan = "TCPIP0::10.1.1.7::INSTR";
inline constexpr const char* kSerial = "ASRL4::INSTR";
inline constexpr int kScope = 7;  // the object's kind

using Strings = std::vector<std::string>;

class TkTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The folder of the "ZnSharedData.dll" the process preloads (none when empty); one per
  // process, as the libraries keep the first they find.
  virtual std::string SharedDir() const { return ZN_SHARED_DIR; }

  // LoadDriver(driver) and ZnInitWithOptions on the resource: the object is ready.
  void Open(const char* resource = kLan, const wchar_t* driver = L"tkdpo2k");
  // A variant of the driver in IVIDrivers under the given name ("no_raw" -> "tkNoRaw").
  void LinkVariant(const std::string& variant, const std::string& as);
  CObject* Object() const { return objects_.at(kScope); }
  znsim::Instrument& Instrument(const char* resource = kLan);

  template <typename Fn>
  Fn Export(const char* name) const {
    return lib_->Get<Fn>(name);
  }
  // An exported member of CWrapperTkdpo2k by its name and parameter code ("_ZN15...").
  void* Member(const std::string& mangled) const { return lib_->Symbol(mangled.c_str()); }
  int LastStatus() const;

  // The instrument traffic since the mark, one line per call: a driver call as its name
  // without "tkdpo2k_" and its arguments ("SetAttributeViInt32 name=\"\" attr=1250012
  // value=5"), a raw write with its bytes ("viWrite HOR:SCAL 0.0005\n"), a raw read as
  // "viRead count=260", the shared library's znWrite, znRead and znReadData with their
  // bytes or count, VISA attribute calls with their arguments.
  void Mark() { mark_ = znsim::Hub::Get().LastSeq(); }
  Strings Traffic() const;
  // The arguments of each znWrite and znRead since the mark: "znRead mode=1
  // queryLength=14 capacity=0" (capacity=null for no reply-length variable).
  Strings SharedArgs() const;
  // The journal entries since the mark, of the given functions (all when empty).
  std::vector<znsim::JournalEntry> Calls(std::initializer_list<std::string_view> functions = {}) const;
  // The next call of the function (its n-th from now) returns status instead.
  static void Fail(const char* function, int32_t status, int nth = 1);

  std::unique_ptr<zntest::ModuleFolder> folder_;
  std::unique_ptr<zntest::Library> lib_;
  WrapperObjectMap objects_;
  uint64_t mark_ = 0;
};

}  // namespace tktest
