// The meter's two operations that no export reaches, on a CSubDmm made in the test and
// bound as the host would bind it: LoadDriver from the module folder, a session on the
// simulated instrument.
#include <gtest/gtest.h>

#include "framework/shared_library_client.h"
#include "platform/text.h"
#include "sim/hub/hub.h"
#include "support/library_fixture.h"
#include "wrappers/general/sub_classes.h"

namespace gentest {
namespace {

using zn::general::CDeviceClassDesc;
using zn::general::CSubDmm;

TEST(UnexportedMeterOps, GetMeasRangeAndGetSampleRateAreRows) {
  zntest::PreloadShared(ZN_SHARED_DIR);
  ASSERT_EQ(zn::LoadSharedLibrary(), 0);
  znsim::Hub::Get().Reset();
  zntest::ModuleFolder folder;
  folder.Link(std::string(ZN_KMC_DIR) + "/KMC.dll", "IVIDrivers");
  znsim::Hub::Get().SetModuleDir(folder.WidePath());

  CDeviceClassDesc desc;
  desc.AddQueryEntry(L"KorDMM_GetMeasRange", L"SENS:%s:RANG?", L"", L"%s", L"");
  desc.AddQueryEntry(L"KorDMM_GetSampleRate", L"SAMP:RATE?", L"", L"%s", L"");
  CSubDmm meter(&desc);
  char answer[256] = "untouched";
  EXPECT_EQ(meter.KorDMM_GetSampleRate(answer), -201);
  ASSERT_EQ(meter.LoadDriver(L"KMC"), 1);
  ASSERT_EQ(meter.ZnInitWithOptions(L"TCPIP0::10.5.5.5::INSTR", 0, 0, L"Model=general_scpi", L""), 0);
  ASSERT_EQ(meter.KorDMM_SetFunc("x"), 500);  // no entry of that key
  znsim::Hub::Get().ScriptReply("TCPIP0::10.5.5.5::INSTR", "SENS:VOLT:RANG?", "20", 0);
  znsim::Hub::Get().ScriptReply("TCPIP0::10.5.5.5::INSTR", "SAMP:RATE?", "1000", 0);
  const uint64_t mark = znsim::Hub::Get().LastSeq();

  EXPECT_EQ(meter.KorDMM_GetMeasRange("VOLT", answer), 0);
  EXPECT_STREQ(answer, "20");
  EXPECT_EQ(meter.KorDMM_GetSampleRate(answer), 0);
  EXPECT_STREQ(answer, "1000");
  EXPECT_EQ(meter.GetLastStatus(), 0);
  std::vector<std::string> writes;
  for (const auto& e : znsim::Hub::Get().JournalSince(mark))
    if (e.function == "KMC_WriteString") writes.push_back(e.data);
  EXPECT_EQ(writes, (std::vector<std::string>{"SENS:VOLT:RANG?", "SAMP:RATE?"}));
  znsim::Hub::Get().Reset();
}

}  // namespace
}  // namespace gentest
