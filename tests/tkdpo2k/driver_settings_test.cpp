// The settings on the driver's IviScope attributes and functions, one row per call, and
// the getters after a failing driver read.
#include "sim/dpo_scope/dpo_scope.h"
#include "tkdpo2k/op_rows.h"

namespace tktest {
namespace {

using znsim::dpo::kInvalidValue;

std::string SetReal(const char* name, int attr, const char* value) {
  return std::string("SetAttributeViReal64 name=") + name + " attr=" + std::to_string(attr) + " value=" + value;
}
std::string SetInt(const char* name, int attr, int value) {
  return std::string("SetAttributeViInt32 name=") + name + " attr=" + std::to_string(attr) +
         " value=" + std::to_string(value);
}
std::string GetReal(const char* name, int attr) {
  return std::string("GetAttributeViReal64 name=") + name + " attr=" + std::to_string(attr);
}
std::string GetInt(const char* name, int attr) {
  return std::string("GetAttributeViInt32 name=") + name + " attr=" + std::to_string(attr);
}

const std::string kGetBwl = MemberName("KorDSO_GetBwl", 2);
const std::string kGetCouple = MemberName("KorDSO_GetCouple", 2);
const std::string kGetTriggerMode = MemberName("KorDSO_GetTriggerMode", 2);

class DriverSettings : public OpRows {
 protected:
  void SetUp() override {
    OpRows::SetUp();
    Open();
  }
};

TEST_F(DriverSettings, AcquisitionAndAutoSetup) {
  Run({
      {"KorDSO_Auto", {}, 0, {"AutoSetup"}},
      {"KorDSO_SetAcqurieMode", {"sample"}, 0, {"ConfigureAcquisitionType type=0"}},
      {"KorDSO_SetAcqurieMode", {"NORM"}, 0, {"ConfigureAcquisitionType type=0"}},
      {"KorDSO_SetAcqurieMode", {"peak_detect"}, 0, {"ConfigureAcquisitionType type=1"}},
      {"KorDSO_SetAcqurieMode", {"PD"}, 0, {"ConfigureAcquisitionType type=1"}},
      {"KorDSO_SetAcqurieMode", {"aver"}, 0, {"ConfigureAcquisitionType type=4"}},
      {"KorDSO_SetAcqurieMode", {"Average"}, 0, {"ConfigureAcquisitionType type=4"}},
      {"KorDSO_SetAcqurieMode", {"envelope"}, 0, {"ConfigureAcquisitionType type=0"}},
      {"KorDSO_SetNumOfAverages", {"64"}, 0, {"ConfigureNumAverages count=64"}},
      {"KorDSO_SetNumOfAverages", {" 8 averages"}, 0, {"ConfigureNumAverages count=8"}},
      // Not a number: 0, which the instrument refuses.
      {"KorDSO_SetNumOfAverages", {"many"}, 0, {"ConfigureNumAverages count=0"}, {}, kInvalidValue},
  });
}

TEST_F(DriverSettings, Channels) {
  Instrument().State()["CH1:OFFS"] = "0.25";
  Run({
      {"KorDSO_SetChannelEnable", {"ch2", "1"}, 0, {"SetAttributeViBoolean name=\"CH2\" attr=1250005 value=1"}},
      {"KorDSO_SetChannelEnable", {"2", "0"}, 0, {"SetAttributeViBoolean name=\"CH2\" attr=1250005 value=0"}},
      // The leading integer goes to the driver as the boolean, as it stands.
      {"KorDSO_SetChannelEnable", {"2", "5"}, 0, {"SetAttributeViBoolean name=\"CH2\" attr=1250005 value=5"}},
      {"KorDSO_SetChannelEnable", {"2", " 2 on"}, 0, {"SetAttributeViBoolean name=\"CH2\" attr=1250005 value=2"}},
      {"KorDSO_SetChannelEnable", {"2", "-1"}, 0, {"SetAttributeViBoolean name=\"CH2\" attr=1250005 value=65535"}},
      {"KorDSO_SetChannelEnable", {"2", "65536"}, 0, {"SetAttributeViBoolean name=\"CH2\" attr=1250005 value=0"}},
      {"KorDSO_SetChannelEnable", {"2", "on"}, 0, {"SetAttributeViBoolean name=\"CH2\" attr=1250005 value=0"}},
      {"KorDSO_GetYZero", {"1"}, 1, {GetReal("\"CH1\"", 1250002)}, {"0.250000"}},
      {"KorDSO_SetChannelCharacteristic", {"1", "10", "50"}, 0,
       {SetReal("\"CH1\"", 1250004, "10"), SetReal("\"CH1\"", 1250103, "1e+06")}},
      {"KorDSO_SetChannelCharacteristic", {"1", " 2.5 ", "1e6"}, 0,
       {SetReal("\"CH1\"", 1250004, "2.5"), SetReal("\"CH1\"", 1250103, "1e+06")}},
      {"KorDSO_SetChannelCharacteristic", {"1", "x10", "50"}, 0, {}, {}, -201},
      {"KorDSO_SetChannelCharacteristic", {"1", "10", "fifty"}, 0, {}, {}, -201},
      {"KorDSO_GetChannelCharacteristic", {"1"}, 2, {GetReal("\"CH1\"", 1250004), GetReal("\"CH1\"", 1250103)},
       {"2.5", "1e+06"}},
      {"KorDSO_SetBwl", {"1", "full"}, 0, {SetReal("\"CH1\"", 1250006, "1e+09")}},
      {"KorDSO_SetBwl", {"1", "0"}, 0, {SetReal("\"CH1\"", 1250006, "1e+09")}},
      {kGetBwl.c_str(), {"1"}, 1, {GetReal("\"CH1\"", 1250006)}, {"2e+08"}},
      {"KorDSO_SetBwl", {"1", "TWENTY"}, 0, {SetReal("\"CH1\"", 1250006, "2e+07")}},
      {"KorDSO_SetBwl", {"1", "1"}, 0, {SetReal("\"CH1\"", 1250006, "2e+07")}},
      {"KorDSO_SetBwl", {"1", "2.5e7"}, 0, {SetReal("\"CH1\"", 1250006, "2.5e+07")}},
      // Any other text is a single-precision number.
      {"KorDSO_SetBwl", {"1", "0.3"}, 0, {SetReal("\"CH1\"", 1250006, "0.30000001192092896")}},
      {"KorDSO_SetBwl", {"1", "twenty MHz"}, 0, {SetReal("\"CH1\"", 1250006, "0")}, {}, kInvalidValue},
      {kGetBwl.c_str(), {"1"}, 1, {GetReal("\"CH1\"", 1250006)}, {"2e+07"}},
      {"KorDSO_SetCouple", {"3", "ac"}, 0, {SetInt("\"CH3\"", 1250003, 0)}},
      {kGetCouple.c_str(), {"3"}, 1, {GetInt("\"CH3\"", 1250003)}, {"AC"}},
      {"KorDSO_SetCouple", {"3", "A1M"}, 0, {SetInt("\"CH3\"", 1250003, 0)}},
      {"KorDSO_SetCouple", {"3", "dc"}, 0, {SetInt("\"CH3\"", 1250003, 1)}},
      {kGetCouple.c_str(), {"3"}, 1, {GetInt("\"CH3\"", 1250003)}, {"DC"}},
      {"KorDSO_SetCouple", {"3", "GND"}, 0, {SetInt("\"CH3\"", 1250003, 2)}},
      {"KorDSO_SetCouple", {"3", "AC1M"}, 0, {SetInt("\"CH3\"", 1250003, 2)}},
      {kGetCouple.c_str(), {"3"}, 1, {GetInt("\"CH3\"", 1250003)}, {"GND"}},
  });
}

TEST_F(DriverSettings, TimebaseAndTrigger) {
  Run({
      {"KorDSO_SetTimeParameter", {"10ms"}, 0, {SetReal("null", 1250007, "0.01")}},
      {"KorDSO_SetTimeParameter", {"4"}, 0, {SetReal("null", 1250007, "4")}},
      {"KorDSO_SetTrigType", {"edge"}, 0, {SetInt("\"\"", 1250012, 1)}},
      {"KorDSO_SetTrigType", {"TV"}, 0, {SetInt("\"\"", 1250012, 5)}},
      {"KorDSO_SetTrigType", {"vid"}, 0, {SetInt("\"\"", 1250012, 5)}},
      {"KorDSO_SetTrigType", {"video"}, 0, {SetInt("\"\"", 1250012, 5)}},
      {"KorDSO_SetTrigType", {"glitch"}, 0, {SetInt("\"\"", 1250012, 4)}},
      {"KorDSO_SetTrigType", {"PUL"}, 0, {SetInt("\"\"", 1250012, 4)}},
      {"KorDSO_SetTrigType", {"pulse"}, 0, {SetInt("\"\"", 1250012, 4)}},
      {"KorDSO_SetTrigType", {"3"}, 0, {SetInt("\"\"", 1250012, 3)}},
      {"KorDSO_SetTrigType", {"6.9"}, 0, {SetInt("\"\"", 1250012, 6)}},
      {"KorDSO_SetTrigType", {"runt"}, 0, {SetInt("\"\"", 1250012, 1)}},
      {"KorDSO_SetTrigType", {"ACLINE"}, 0, {SetInt("\"\"", 1250012, 7)}},
      // Whole seconds only.
      {"KorDSO_SetTriggerTime", {"0.5"}, 0, {SetReal("\"\"", 1250016, "0")}, {}, 0, true},
      {"KorDSO_SetTriggerTime", {"2"}, 0, {SetReal("\"\"", 1250016, "2")}, {}, 0, true},
      {"KorDSO_SetTriggerTime", {"1e-6"}, 0, {SetReal("\"\"", 1250016, "1")}, {}, 0, true},
      {"KorDSO_SetTriggerTime", {"soon"}, 0, {SetReal("\"\"", 1250016, "0")}, {}, 0, true},
      {"KorDSO_SetTriggerTime", {"-1"}, 0, {SetReal("\"\"", 1250016, "-1")}, {}, kInvalidValue, true},
      {"KorDSO_SetTriggerMode", {"auto"}, 0, {SetInt("\"\"", 1250102, 2)}, {}, 0, true},
      {kGetTriggerMode.c_str(), {}, 1, {GetInt("\"\"", 1250102)}, {"AUTO"}, 0, true},
      {"KorDSO_SetTriggerMode", {"normal"}, 0, {SetInt("\"\"", 1250102, 1)}, {}, 0, true},
      {kGetTriggerMode.c_str(), {}, 1, {GetInt("\"\"", 1250102)}, {"NONE"}, 0, true},
      {"KorDSO_SetTriggerMode", {"single"}, 0, {SetInt("\"\"", 1250102, 1)}, {}, 0, true},
      {"KorDSO_SetTriggerMode", {"AUTO"}, 0, {SetInt("\"\"", 1250102, 2)}, {}, 0, true},
      // Type 7 (AC line) reads back as EDGE.
      {"KorDSO_GetTriggerParameter", {}, 5,
       {GetInt("\"\"", 1250012), GetInt("\"\"", 1250102), GetInt("\"\"", 1250018), GetReal("\"\"", 1250017),
        GetInt("\"\"", 1250014)},
       {"EDGE", "AUTO", "POSITIVE", "0", "DC"}, 0, true},
  });
}

TEST_F(DriverSettings, GettersAfterAFailingRead) {
  Fail("tkdpo2k_GetAttributeViInt32", -7);
  Fail("tkdpo2k_GetAttributeViInt32", -8, 2);
  Fail("tkdpo2k_GetAttributeViReal64", -9);
  Fail("tkdpo2k_GetAttributeViReal64", -10, 2);
  Fail("tkdpo2k_GetAttributeViReal64", -11, 3);
  Run({
      // The preset value decides: DC.
      {kGetCouple.c_str(), {"1"}, 1, {GetInt("\"CH1\"", 1250003)}, {"DC"}, -7},
      {kGetTriggerMode.c_str(), {}, 1, {GetInt("\"\"", 1250102)}, {"NONE"}, -8, true},
      {"KorDSO_GetYZero", {"1"}, 1, {GetReal("\"CH1\"", 1250002)}, {}, -9},
      {"KorDSO_GetChannelCharacteristic", {"1"}, 2, {GetReal("\"CH1\"", 1250004)}, {"0", "0"}, -10},
      {kGetBwl.c_str(), {"1"}, 1, {GetReal("\"CH1\"", 1250006)}, {"0"}, -11},
  });
  // The trigger type read fails: no buffer is written and nothing more is read.
  Fail("tkdpo2k_GetAttributeViInt32", -12);
  Run({{"KorDSO_GetTriggerParameter", {}, 5, {GetInt("\"\"", 1250012)}, {}, -12, true}});
  // The level read fails: it is written anyway (0), and the coupling is not read.
  Fail("tkdpo2k_GetAttributeViReal64", -13);
  Run({{"KorDSO_GetTriggerParameter", {}, 5,
        {GetInt("\"\"", 1250012), GetInt("\"\"", 1250102), GetInt("\"\"", 1250018), GetReal("\"\"", 1250017)},
        {"EDGE", "NONE", "POSITIVE", "0", "untouched"}, -13, true}});
}

TEST_F(DriverSettings, ChannelEnableWithoutItsEntryAnswersZero) {
  TearDown();
  OpRows::SetUp();
  LinkVariant("no_SetAttributeViBoolean", "tkNoSetBool");
  using LoadDriverFn = int (*)(CObject*, const wchar_t*);
  EXPECT_EQ(Export<LoadDriverFn>("LoadDriver")(Object(), L"tkNoSetBool"), 0);  // one of the twelve missing
  using Init = int32_t (*)(CObject*, const wchar_t*, unsigned short, unsigned short, const wchar_t*, const wchar_t*);
  ASSERT_EQ(Export<Init>("ZnInitWithOptions")(Object(), L"TCPIP0::10.1.1.7::INSTR", 0, 0, L"", L""), 0);
  using Text1 = int (*)(CObject*, const char*);
  EXPECT_EQ(Export<Text1>("KorDSO_SetLockState")(Object(), nullptr), -1);  // a last status to keep
  Mark();
  using Text2 = int (*)(CObject*, const char*, const char*);
  EXPECT_EQ(Export<Text2>("KorDSO_SetChannelEnable")(Object(), "2", "1"), 0);
  EXPECT_TRUE(Traffic().empty());
  EXPECT_EQ(LastStatus(), -1);
}

}  // namespace
}  // namespace tktest
