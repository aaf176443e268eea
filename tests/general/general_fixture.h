// ZnGeneralWrapper loaded as the host loads it: a module folder with the KMC driver
// stand-in and the device files of the test, the objects of a device, sessions on the
// simulated general instrument, and the driver traffic read back from the journal.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sim/hub/hub.h"
#include "support/library_fixture.h"

namespace gentest {

inline constexpr const char* kLan = "TCPIP0::10.3.3.3::INSTR";
inline constexpr const wchar_t* kLanW = L"TCPIP0::10.3.3.3::INSTR";
inline constexpr const wchar_t* kModelOption = L"Model=general_scpi";

// A device file: the Device element named name around the classes' text.
std::string DeviceXml(const std::string& name, const std::string& classes);
// A Class element of that name around its sections' text.
std::string ClassXml(const std::string& name, const std::string& sections);

class GeneralTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void WriteDevice(const std::string& name, const std::string& xml) const;
  // Loads the library afresh (its device registry starts empty).
  void LoadLibrary();
  WrapperObjectMap Objects(const wchar_t* device);
  // LoadDriver("KMC") and ZnInitWithOptions on the general instrument: the object is ready.
  void Open(CObject* object, const char* resource = kLan);

  template <typename Fn>
  Fn Export(const char* name) const {
    return lib_->Get<Fn>(name);
  }
  int LastStatus(CObject* object) const;
  int DeviceFunction(CObject* object) const;

  // The driver traffic since the mark: "W <bytes>" for KMC_WriteString, "R <bytes>" for
  // KMC_ReadInstrData, "Q <query>" for KMC_QueryString; with calls, also every other
  // KMC_ entry as "<function> <args>".
  void Mark() { mark_ = znsim::Hub::Get().LastSeq(); }
  std::vector<std::string> Traffic(bool calls = false) const;
  static void FailNext(const char* function, int32_t status, int nth = 1);

  std::unique_ptr<zntest::ModuleFolder> folder_;
  std::unique_ptr<zntest::Library> lib_;
  uint64_t mark_ = 0;
};

}  // namespace gentest
