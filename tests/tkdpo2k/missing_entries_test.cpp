// An operation whose driver lacks the entry or function it needs: -201, nothing sent, and
// -201 kept as the last status (only a missing driver module or session leaves the last
// status as it was).
#include "tkdpo2k/op_rows.h"

namespace tktest {
namespace {

using LoadDriverFn = int (*)(CObject*, const wchar_t*);
using InitFn = int32_t (*)(CObject*, const wchar_t*, unsigned short, unsigned short, const wchar_t*, const wchar_t*);
using NoArg = int (*)(CObject*);
using Text1 = int (*)(CObject*, const char*);

constexpr int32_t kMissing = -201;

struct VariantRows {
  const char* variant;
  int loaded;  // LoadDriver's result: 0 when one of the twelve is missing
  std::vector<OpRow> rows;
};

OpRow Missing(const char* op, std::vector<const char*> in, int outs, bool ignored = false) {
  return {op, std::move(in), outs, {}, {}, kMissing, ignored};
}

class MissingEntries : public OpRows {};

TEST_F(MissingEntries, AnOperationWithoutItsEntryKeepsMinus201AsTheLastStatus) {
  const std::string getBwl = MemberName("KorDSO_GetBwl", 2);
  const std::string getCouple = MemberName("KorDSO_GetCouple", 2);
  const std::string getTriggerMode = MemberName("KorDSO_GetTriggerMode", 2);
  const std::vector<VariantRows> variants = {
      {"basic",
       1,
       {Missing("KorDSO_Auto", {}, 0), Missing("KorDSO_SetAcqurieMode", {"sample"}, 0),
        Missing("KorDSO_SetNumOfAverages", {"4"}, 0), Missing("KorDSO_SystemError", {}, 1),
        Missing("KorDSO_Meas", {"1", "VPP"}, 1), Missing("KorDSO_Meas", {"1", "rms2"}, 1),
        Missing("KorDSO_ReadWaveform", {"1"}, 2), Missing("KorDSO_SetLockState", {"1"}, 0),
        Missing("KorDSO_SetAcqurieState", {"1"}, 0), Missing("KorDSO_SetChannelParameter", {"1", "1ms", "1V"}, 0),
        Missing("KorDSO_GetChannelParameter", {"1"}, 2), Missing("KorDSO_SetChannelInvert", {"1", "1"}, 0),
        Missing("KorDSO_GetChannelInvert", {"1"}, 1), Missing("KorDSO_SetOffSet", {"1", "0.5"}, 0),
        Missing("KorDSO_GetOffSet", {"t"}, 1)}},
      {"no_read",
       1,
       {Missing("KorDSO_GetChannelParameter", {"1"}, 2), Missing("KorDSO_SetChannelInvert", {"1", "1"}, 0),
        Missing("KorDSO_GetChannelInvert", {"1"}, 1), Missing("KorDSO_GetOffSet", {"1"}, 1)}},
      {"no_attributes",
       0,
       {Missing("ZnGetInstrInfo", {}, 1), Missing("KorDSO_GetYZero", {"1"}, 1),
        Missing("KorDSO_SetChannelCharacteristic", {"1", "10", "50"}, 0),
        Missing("KorDSO_GetChannelCharacteristic", {"1"}, 2), Missing("KorDSO_SetBwl", {"1", "full"}, 0),
        Missing(getBwl.c_str(), {"1"}, 1), Missing("KorDSO_SetTimeParameter", {"1ms"}, 0),
        Missing("KorDSO_SetCouple", {"1", "DC"}, 0), Missing(getCouple.c_str(), {"1"}, 1),
        Missing("KorDSO_SetTrigType", {"EDGE"}, 0), Missing("KorDSO_SetTriggerTime", {"1"}, 0, true),
        Missing("KorDSO_SetTriggerMode", {"AUTO"}, 0, true), Missing(getTriggerMode.c_str(), {"x"}, 1),
        Missing("KorDSO_GetTriggerParameter", {}, 5, true), Missing("KorDSO_SetOffSet", {"1", "0.5"}, 0),
        Missing("KorDSO_GetOffSet", {"t"}, 1)}},
      {"no_FetchWaveform", 1, {Missing("KorDSO_ReadWaveform", {"1"}, 2)}},
      {"no_ReadWaveform", 1, {Missing("KorDSO_ReadWaveform", {"1"}, 2)}},
      {"no_ActualRecordLength", 1, {Missing("KorDSO_ReadWaveform", {"1"}, 2)}},
  };
  for (const VariantRows& v : variants) {
    SCOPED_TRACE(v.variant);
    TearDown();
    OpRows::SetUp();
    LinkVariant(v.variant, "tkPart");
    ASSERT_EQ(Export<LoadDriverFn>("LoadDriver")(Object(), L"tkPart"), v.loaded);
    ASSERT_EQ(Export<InitFn>("ZnInitWithOptions")(Object(), L"TCPIP0::10.1.1.7::INSTR", 0, 0, L"", L""), 0);
    for (const OpRow& row : v.rows) {
      // Another last status first, which the row must replace.
      ASSERT_EQ(Export<Text1>("KorDSO_SetCursorFunction")(Object(), nullptr), -1);
      Run({row});
    }
  }
}

TEST_F(MissingEntries, OpenAndCloseWithoutTheirEntries) {
  LinkVariant("no_open_close", "tkPart");
  EXPECT_EQ(Export<LoadDriverFn>("LoadDriver")(Object(), L"tkPart"), 0);
  EXPECT_EQ(LastStatus(), 0);  // the load's result
  Mark();
  EXPECT_EQ(Export<NoArg>("ZnClose")(Object()), kMissing);
  EXPECT_EQ(LastStatus(), kMissing);
  EXPECT_EQ(Export<InitFn>("ZnInitWithOptions")(Object(), L"TCPIP0::10.1.1.7::INSTR", 0, 0, L"", L""), kMissing);
  EXPECT_EQ(LastStatus(), kMissing);
  EXPECT_TRUE(Traffic().empty());
}

}  // namespace
}  // namespace tktest
