// Caller input that does not fit: commands that would outgrow their buffers are refused
// whole, replies stay within the caller's 256 characters, null pointers and format-like
// texts are taken safely.
#include <cstring>

#include "tkdpo2k/op_rows.h"

namespace tktest {
namespace {

class Limits : public OpRows {
 protected:
  void SetUp() override {
    OpRows::SetUp();
    Open();
  }
};

TEST_F(Limits, CommandsThatWouldNotFitTheirBufferAreRefused) {
  const std::string fits40(40, 'a'), long41(41, 'a');
  const std::string fits38(38, 'b'), long39(39, 'b');
  const std::string fits30(30, '1'), long31(31, '1');
  const std::string pos = std::string(29, '2'), long35(35, '1');
  Run({
      // "CH1:INV " + state + "\n" and its NUL in 50 characters.
      {"KorDSO_SetChannelInvert", {"1", fits40.c_str()}, 0, {"viWrite CH1:INV " + fits40 + "\n"}},
      {"KorDSO_SetChannelInvert", {"1", long41.c_str()}, 0, {}, {}, -1},
      // "CURS:FUNC " + function + "\n" in 50.
      {"KorDSO_SetCursorFunction", {fits38.c_str()}, 0, {"znWrite CURS:FUNC " + fits38 + "\n"}},
      {"KorDSO_SetCursorFunction", {long39.c_str()}, 0, {}, {}, -1},
      {"KorDSO_SetHCursorUnit", {long39.c_str()}, 0, {}, {}, -1},
      // "CURS:VBA:POSITION" + number + "?\n" in 50; a refused query writes nothing. The
      // instrument answers an unknown header with 0.
      {"KorDSO_GetVCursorPosition", {fits30.c_str()}, 1, {"znRead CURS:VBA:POSITION" + fits30 + "?\n"}, {"0"}},
      {"KorDSO_GetVCursorPosition", {long31.c_str()}, 1, {}, {}, -1},
      {"KorDSO_GetHCursorPosition", {long31.c_str()}, 1, {}, {}, -1},
      {"KorDSO_GetVCursorHPos", {long31.c_str()}, 1, {"znRead CURS:VBA:HPOS" + long31 + "?\n"}, {"0"}},
      {"KorDSO_GetVCursorHPos", {long35.c_str()}, 1, {}, {}, -1},
      {"KorDSO_SetVCursorPosition", {"1", pos.c_str()}, 0, {"znWrite CURS:VBA:POSITION1 " + pos + "\n"}},
      {"KorDSO_SetVCursorPosition", {"1", (pos + "2").c_str()}, 0, {}, {}, -1},
      {"KorDSO_SetHCursorPosition", {long31.c_str(), "1"}, 0, {}, {}, -1},
  });
}

TEST_F(Limits, VeryLongAndFormatLikeTextsAreTakenSafely) {
  const std::string huge(100000, '7');
  const std::string hugeWord(100000, 'x');
  const char* format = "%n%s%x";
  Run({
      {"KorDSO_SetCursorMode", {format}, 0, {std::string("znWrite CURS:MOD ") + format + "\n"}},
      {"KorDSO_SetChannelInvert", {"1", format}, 0, {std::string("viWrite CH1:INV ") + format + "\n"}},
      {"KorDSO_SetChannelInvert", {"1", huge.c_str()}, 0, {}, {}, -1},
      {"KorDSO_SetCursorSource", {hugeWord.c_str()}, 0, {}, {}, -1},
      {"KorDSO_SetVCursorPosition", {huge.c_str(), "1"}, 0, {}, {}, -1},
      // A number too large for a channel stays a number, which the driver refuses.
      {"KorDSO_SetCouple", {huge.c_str(), "DC"}, 0,
       {"SetAttributeViInt32 name=\"CH2147483647\" attr=1250003 value=1"}, {}, static_cast<int32_t>(0xBFFA1001u)},
      {"KorDSO_SetAcqurieMode", {hugeWord.c_str()}, 0, {"ConfigureAcquisitionType type=0"}},
      {"KorDSO_SetTrigType", {format}, 0, {"SetAttributeViInt32 name=\"\" attr=1250012 value=1"}},
      {"KorDSO_SetLockState", {huge.c_str()}, 0, {"viWrite LOCK 0\n"}},
      {"KorDSO_SetTimeParameter", {huge.c_str()}, 0, {"SetAttributeViReal64 name=null attr=1250007 value=inf"}, {},
       static_cast<int32_t>(0xBFFA0010u)},
  });
}

TEST_F(Limits, ARawReplyIsCutToTheCallersBuffer) {
  znsim::Hub::Get().ScriptReply(kLan, "CH1:INV?", std::string(300, 'r'));
  char answer[400];
  std::memset(answer, '#', sizeof answer);
  using Text1Out1 = int (*)(CObject*, const char*, char*);
  EXPECT_GE(Export<Text1Out1>("KorDSO_GetChannelInvert")(Object(), "1", answer), 0);
  EXPECT_EQ(std::string(answer), std::string(255, 'r'));
  for (size_t i = 256; i < sizeof answer; ++i) ASSERT_EQ(answer[i], '#') << i;
  EXPECT_EQ(Calls({"tkdpo2k_viRead"}).at(0).length, 260);
}

TEST_F(Limits, NullPointersAreRefusedBeforeAnyTraffic) {
  const std::string getBwl = MemberName("KorDSO_GetBwl", 2);
  const std::string getAcqurie = MemberName("KorDSO_GetAcqurie", 3);
  struct Row {
    const char* op;
    std::vector<const char*> in;  // a null one is the text refused
    int outs;
    int nullOut;  // the answer buffer that is null (-1: none)
  };
  const Row rows[] = {
      {"KorDSO_SetLockState", {nullptr}, 0, -1},        {"KorDSO_SetAcqurieMode", {nullptr}, 0, -1},
      {"KorDSO_SetNumOfAverages", {nullptr}, 0, -1},    {"KorDSO_SetTrigType", {nullptr}, 0, -1},
      {"KorDSO_SetCursorFunction", {nullptr}, 0, -1},   {"KorDSO_SetTimeParameter", {nullptr}, 0, -1},
      {"KorDSO_SetChannelEnable", {"1", nullptr}, 0, -1}, {"KorDSO_SetChannelInvert", {"1", nullptr}, 0, -1},
      {"KorDSO_SetBwl", {"1", nullptr}, 0, -1},         {"KorDSO_SetCouple", {"1", nullptr}, 0, -1},
      {"KorDSO_SetOffSet", {"1", nullptr}, 0, -1},      {"KorDSO_SetVCursorPosition", {nullptr, "1"}, 0, -1},
      {"KorDSO_SetChannelParameter", {"1", nullptr, "1"}, 0, -1},
      {"KorDSO_GetYZero", {"1"}, 1, 0},                 {"KorDSO_GetChannelInvert", {"1"}, 1, 0},
      {"KorDSO_GetOffSet", {"1"}, 1, 0},                {"KorDSO_GetVCursorHPos", {"1"}, 1, 0},
      {"KorDSO_GetVCursorUnit", {}, 1, 0},              {"KorDSO_SystemError", {}, 1, 0},
      {"ZnGetInstrInfo", {}, 1, 0},                     {getBwl.c_str(), {"1"}, 1, 0},
      {"KorDSO_GetChannelParameter", {"1"}, 2, 1},      {"KorDSO_GetChannelCharacteristic", {"1"}, 2, 0},
      {getAcqurie.c_str(), {}, 3, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.op);
    OpRow op{row.op, row.in, row.outs, {}};
    char answers[5][256] = {};
    char* buffers[5];
    for (int i = 0; i < 5; ++i) buffers[i] = i == row.nullOut ? nullptr : answers[i];
    Mark();
    EXPECT_EQ(Call(op, buffers), -1);
    EXPECT_TRUE(Traffic().empty());
    EXPECT_EQ(LastStatus(), -1);
  }
}

}  // namespace
}  // namespace tktest
