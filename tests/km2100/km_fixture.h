// The KM2100 and KM3300 libraries loaded as the host loads them, with the KMC driver
// stand-in in the module folder, and the driver traffic read back from the journal.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sim/hub/hub.h"
#include "support/library_fixture.h"

namespace kmtest {

struct KmLibrary {
  const char* label;  // "KM2100"
  const char* path;
  bool km3300;
};

inline void PrintTo(const KmLibrary& lib, std::ostream* os) { *os << lib.label; }

const std::vector<KmLibrary>& Libraries();
std::string LibraryName(const ::testing::TestParamInfo<KmLibrary>& info);

inline constexpr const char* kLan = "TCPIP0::10.1.1.1::INSTR";
inline constexpr const char* kSerial = "ASRL3::INSTR";

class KmTest : public ::testing::TestWithParam<KmLibrary> {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The settings file under the module folder, as text.
  void WriteSettings(const std::string& ini);
  // LoadDriver("KMC") and ZnInitWithOptions on the resource: the object is ready.
  void Open(int kind = 1, const char* resource = kLan, const wchar_t* driver = L"KMC");
  CObject* Object(int kind = 1) const { return objects_.at(kind); }
  znsim::Instrument& Instrument(const char* resource = kLan);

  template <typename Fn>
  Fn Export(const char* name) const {
    return lib_->Get<Fn>(name);
  }
  int LastStatus(int kind = 1) const;

  // The driver traffic since the mark, one word per call: "W <command>" for
  // KMC_WriteString, "Q", "B", "L", "S" for QueryString, Bool, Long, Single.
  void Mark() { mark_ = znsim::Hub::Get().LastSeq(); }
  std::vector<std::string> Traffic() const;
  // Makes the next driver call of the kind a traffic word names ("W ...", "Q ...") fail.
  static void FailNextCallOf(const std::string& trafficWord, int32_t status);
  // Every journal entry since the mark whose function is in the list (all when empty).
  std::vector<znsim::JournalEntry> Calls(std::initializer_list<std::string_view> functions = {}) const;

  bool Is3300() const { return GetParam().km3300; }

  std::unique_ptr<zntest::ModuleFolder> folder_;
  std::unique_ptr<zntest::Library> lib_;
  WrapperObjectMap objects_;
  uint64_t mark_ = 0;
};

}  // namespace kmtest
