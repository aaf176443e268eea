// The "ZnSharedData.dll" stand-in as a library sees it: loaded by full path, its
// functions found by name. Plus the fixture most hub tests start from.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "sim/hub/hub.h"
#include "sim/shared_data/shared_data.h"

namespace simtest {

struct SharedDataLib {
  void* handle = nullptr;
  decltype(&::GetCurrModulDir) GetCurrModulDir = nullptr;
  decltype(&::WriteLog) WriteLog = nullptr;
  decltype(&::znWrite) znWrite = nullptr;
  decltype(&::znRead) znRead = nullptr;
  decltype(&::znReadData) znReadData = nullptr;
  decltype(&::znRand_l) znRand_l = nullptr;
  decltype(&::znRand_d) znRand_d = nullptr;
  decltype(&::IsNumericString) IsNumericString = nullptr;
  decltype(&::GetFacSN) GetFacSN = nullptr;
  decltype(&::GetFacMac) GetFacMac = nullptr;
  decltype(&::GetChanFacSN) GetChanFacSN = nullptr;
  decltype(&::GetChanId) GetChanId = nullptr;
};

// The full stand-in, loaded once for the process (never unloaded, as the callers do).
const SharedDataLib& Lib();

// A path under the build's stand-in folders.
std::string SharedDataPath();                              // the full stand-in
std::string VariantPath(const std::string& variant);       // one of the variants

// A fresh hub with one echo instrument open.
class HubTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hub.Reset();
    vi = hub.OpenSession(kResource);
    ASSERT_NE(vi, 0u);
  }
  void TearDown() override { hub.Reset(); }

  // znRead with a query and a 256-byte reply; returns the reply text.
  std::string Query(const std::string& query, int32_t* status = nullptr, uint32_t session = 0);

  static constexpr const char* kResource = "ASRL1::INSTR";
  znsim::Hub& hub = znsim::Hub::Get();
  const SharedDataLib& lib = Lib();
  uint32_t vi = 0;
};

}  // namespace simtest
