// The KMC driver stand-in as a wrapper sees it: loaded by full path, its entries found
// by name. Plus the fixture the driver tests start from: a fresh hub and one session.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/visa.h"
#include "sim/hub/hub.h"
#include "sim/kmc_driver/kmc_driver.h"

namespace kmctest {

// The 32 entries in the order of the driver table.
extern const std::vector<std::string> kEntries;

struct KmcLib {
  void* handle = nullptr;
  decltype(&::KMC_InitWithOptions) InitWithOptions = nullptr;
  decltype(&::KMC_close) close = nullptr;
  decltype(&::KMC_SetAttributeViString) SetAttributeViString = nullptr;
  decltype(&::KMC_GetAttributeViString) GetAttributeViString = nullptr;
  decltype(&::KMC_GetAttributeViSession) GetAttributeViSession = nullptr;
  decltype(&::KMC_SetAttributeViInt32) SetAttributeViInt32 = nullptr;
  decltype(&::KMC_GetAttributeViInt32) GetAttributeViInt32 = nullptr;
  decltype(&::KMC_SetAttributeViReal64) SetAttributeViReal64 = nullptr;
  decltype(&::KMC_GetAttributeViReal64) GetAttributeViReal64 = nullptr;
  decltype(&::KMC_SetAttributeViBoolean) SetAttributeViBoolean = nullptr;
  decltype(&::KMC_GetAttributeViBoolean) GetAttributeViBoolean = nullptr;
  decltype(&::KMC_error_query) error_query = nullptr;
  decltype(&::KMC_Lock) Lock = nullptr;
  decltype(&::KMC_Unlock) Unlock = nullptr;
  decltype(&::KMC_SetIOAttribute) SetIOAttribute = nullptr;
  decltype(&::KMC_GetIOAttribute) GetIOAttribute = nullptr;
  decltype(&::KMC_IsSerialSession) IsSerialSession = nullptr;
  decltype(&::KMC_IsUsbSession) IsUsbSession = nullptr;
  decltype(&::KMC_IsGpibSession) IsGpibSession = nullptr;
  decltype(&::KMC_IsLanSession) IsLanSession = nullptr;
  decltype(&::KMC_ClearIoBuffer) ClearIoBuffer = nullptr;
  decltype(&::KMC_GetIOSession) GetIOSession = nullptr;
  decltype(&::KMC_ConfigureScpiCommandTermination) ConfigureScpiCommandTermination = nullptr;
  decltype(&::KMC_WriteBuf) WriteBuf = nullptr;
  decltype(&::KMC_ReadBuf) ReadBuf = nullptr;
  decltype(&::KMC_ReadInstrData) ReadInstrData = nullptr;
  decltype(&::KMC_WriteString) WriteString = nullptr;
  decltype(&::KMC_QueryString) QueryString = nullptr;
  decltype(&::KMC_QueryBool) QueryBool = nullptr;
  decltype(&::KMC_QueryLong) QueryLong = nullptr;
  decltype(&::KMC_QuerySingle) QuerySingle = nullptr;
  decltype(&::KMC_QueryDouble) QueryDouble = nullptr;
};

std::string DriverPath();                         // the full driver
std::string VariantPath(const std::string& name);  // one of the variants

// The full driver, loaded once for the process.
const KmcLib& Lib();

// Planned faults: a status for the nth call of function (0: every call), a short read.
inline znsim::Fault StatusFault(std::string function, ViStatus status, int nth = 1) {
  znsim::Fault fault;
  fault.function = std::move(function);
  fault.status = status;
  fault.nth = nth;
  return fault;
}
inline znsim::Fault ShortRead(std::string function, size_t bytes) {
  znsim::Fault fault;
  fault.function = std::move(function);
  fault.shortRead = bytes;
  return fault;
}

// The journal entries since seq, as "function status" lines, for transcripts.
std::vector<std::string> Calls(uint64_t since);

// A fresh hub with a driver session on kResource (default model).
class KmcTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override { hub.Reset(); }

  ViSession Open(const std::string& resource, const char* options = nullptr);
  std::string Query(const std::string& query, ViStatus* status = nullptr, ViSession session = 0);
  ViStatus Write(const std::string& command, ViSession session = 0);
  znsim::Instrument& Instrument(const std::string& resource = kResource);

  static constexpr const char* kResource = "TCPIP0::192.168.0.10::INSTR";
  znsim::Hub& hub = znsim::Hub::Get();
  const KmcLib& kmc = Lib();
  ViSession vi = 0;
};

}  // namespace kmctest
