// The cursors and the acquisition read-back through the shared library, one row per call.
#include <algorithm>
#include <cstring>

#include "tkdpo2k/op_rows.h"

namespace tktest {
namespace {

const std::string kGetFunction = MemberName("KorDSO_GetCursorFunction", 1);
const std::string kGetMode = MemberName("KorDSO_GetCursorMode", 1);
const std::string kGetAcqurie = MemberName("KorDSO_GetAcqurie", 3);

class CursorSettings : public OpRows {
 protected:
  void SetUp() override {
    OpRows::SetUp();
    Open();
  }
};

TEST_F(CursorSettings, EveryRowSendsItsCommand) {
  Run({
      {"KorDSO_SetCursorFunction", {"SCREEN"}, 0, {"znWrite CURS:FUNC SCREEN\n"}},
      {kGetFunction.c_str(), {}, 1, {"znRead CURS:FUNC?\n"}, {"SCREEN"}},
      {"KorDSO_SetCursorMode", {"TRACK"}, 0, {"znWrite CURS:MOD TRACK\n"}},
      {kGetMode.c_str(), {}, 1, {"znRead CURS:MOD?\n"}, {"TRACK"}},
      {"KorDSO_SetCursorSource", {"CH1"}, 0, {"znWrite CURS:SEL:SOU CH1\n"}},
      {"KorDSO_SetVCursorUnit", {"HERTZ"}, 0, {"znWrite CURS:VBA:UNI HERTZ\n"}},
      {"KorDSO_GetVCursorUnit", {}, 1, {"znRead CURS:VBA:UNI?\n"}, {"HERTZ"}},
      {"KorDSO_SetVCursorPosition", {"1", "-0.001"}, 0, {"znWrite CURS:VBA:POSITION1 -0.001\n"}},
      {"KorDSO_SetVCursorPosition", {"2", "0.00025"}, 0, {"znWrite CURS:VBA:POSITION2 0.00025\n"}},
      {"KorDSO_GetVCursorPosition", {"2"}, 1, {"znRead CURS:VBA:POSITION2?\n"}, {"2.5000E-4"}},
      {"KorDSO_GetVCursorDifference", {}, 1, {"znRead CURS:VBA:DELT?\n"}, {"1.2500E-3"}},
      // The sine on CH1 (2 V, 1 kHz) at a quarter period.
      {"KorDSO_GetVCursorHPos", {"2"}, 1, {"znRead CURS:VBA:HPOS2?\n"}, {"2.0000E+0"}},
      {"KorDSO_SetHCursorUnit", {"PERCENT"}, 0, {"znWrite CURS:HBA:UNI PERCENT\n"}},
      {"KorDSO_GetHCursorUnit", {}, 1, {"znRead CURS:HBA:UNI?\n"}, {"PERCENT"}},
      {"KorDSO_SetHCursorPosition", {"1", "0.5"}, 0, {"znWrite CURS:HBA:POSITION1 0.5\n"}},
      {"KorDSO_SetHCursorPosition", {"2", "-0.25"}, 0, {"znWrite CURS:HBA:POSITION2 -0.25\n"}},
      {"KorDSO_GetHCursorPosition", {"1"}, 1, {"znRead CURS:HBA:POSITION1?\n"}, {"5.0000E-1"}},
      {"KorDSO_GetHCursorDifference", {}, 1, {"znRead CURS:HBA:DELT?\n"}, {"7.5000E-1"}},
      {kGetAcqurie.c_str(), {}, 3, {"znRead ACQ:STATE?\n", "znRead ACQ:MOD?\n", "znRead ACQ:NUMAV?\n"},
       {"1", "SAMPLE", "16"}},
  });
}

TEST_F(CursorSettings, QueriesGoWithTheirLengthAndAReplyLengthOfZero) {
  char answer[400];
  using Out1 = int (*)(CObject*, char*);
  EXPECT_EQ(Export<Out1>("KorDSO_GetVCursorUnit")(Object(), answer), 0);
  const auto reads = Calls({"znRead", "znWrite"});
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0].args, "mode=1 queryLength=14 capacity=0");
  EXPECT_EQ(reads[0].session, znsim::Hub::Get().Calls("tkdpo2k_InitWithOptions").back().session);
  Mark();
  using Text1 = int (*)(CObject*, const char*);
  EXPECT_EQ(Export<Text1>("KorDSO_SetCursorMode")(Object(), "INDEPENDENT"), 0);
  const auto writes = Calls({"znWrite"});
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].length, static_cast<int64_t>(std::string("CURS:MOD INDEPENDENT\n").size()));
  // Told no capacity, the shared library may write a long reply whole: it reaches the
  // caller cut to the 256 characters of an answer buffer.
  for (const size_t length : {80u, 300u}) {
    SCOPED_TRACE(length);
    znsim::Hub::Get().ScriptReply(kLan, "CURS:HBA:UNI?", std::string(length, 'u'));
    std::memset(answer, '#', sizeof answer);
    EXPECT_EQ(Export<Out1>("KorDSO_GetHCursorUnit")(Object(), answer), 0);
    EXPECT_EQ(std::string(answer), std::string(std::min<size_t>(length, 255), 'u'));
    for (size_t i = 256; i < sizeof answer; ++i) ASSERT_EQ(answer[i], '#') << i;
  }
}

TEST_F(CursorSettings, AFailedQueryGivesAnEmptyAnswer) {
  Fail("znRead", -20);
  Run({{"KorDSO_GetVCursorDifference", {}, 1, {"znRead CURS:VBA:DELT?\n"}, {""}, -20}});
  Fail("znWrite", -21);
  Run({{"KorDSO_SetCursorSource", {"CH2"}, 0, {"znWrite CURS:SEL:SOU CH2\n"}, {}, -21}});
  // The acquisition read-back stops at its first failure and writes nothing.
  Fail("znRead", -22, 2);
  Run({{kGetAcqurie.c_str(), {}, 3, {"znRead ACQ:STATE?\n", "znRead ACQ:MOD?\n"}, {}, -22}});
}

}  // namespace
}  // namespace tktest
