// The command engine on its own: a description built in the test, the KMC driver
// stand-in loaded and bound as LoadDriver binds it, a session on the simulated general
// instrument, and the driver traffic read back from the journal.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/hub/hub.h"
#include "wrappers/general/command_engine.h"

namespace gentest {

inline constexpr const char* kResource = "TCPIP0::10.2.2.2::INSTR";

class EngineTest : public ::testing::Test {
 protected:
  // The engine with its placeholder texts open to the test.
  struct Engine : zn::general::CSubClassBase {
    using CSubClassBase::CSubClassBase;
    using CSubClassBase::KeepChannelText;
    using CSubClassBase::KeepTcText;
  };

  void SetUp() override;
  void TearDown() override;

  // "W <bytes>" for each KMC_WriteString, "R <bytes>" for each KMC_ReadInstrData since
  // the session was opened.
  std::vector<std::string> Traffic() const;
  static void FailCall(const char* function, int nth, int32_t status, std::optional<size_t> shortRead = {});

  zn::general::KmcDriverApi api_;
  ViSession vi_ = 0;
  zn::general::CDeviceClassDesc desc_;
  uint64_t mark_ = 0;
};

}  // namespace gentest
