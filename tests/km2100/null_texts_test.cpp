// A null text from the host, wherever the KM libraries join a caller's text into a
// command: never a crash. A text that is a value goes out as the system's printf writes a
// null string ("(null)"), as every command with a "%s" does; a text read as a number
// holds none (0); a text that selects a name (limit, group, statistic, quantity) selects
// none, as an empty one does.
#include <optional>

#include "km2100/km_fixture.h"

namespace kmtest {
namespace {

using Strings = std::vector<std::string>;

enum class Shape { kTexts, kMeter, kChannel, kValue };

struct Row {
  int kind;
  const char* op;
  Shape shape;
  std::vector<const char*> texts;  // null where the host passes null
  int answers;                     // caller buffers after the texts
  Strings km2100;
  std::optional<Strings> km3300 = std::nullopt;  // when it differs
};

int Call(const zntest::Library& lib, CObject* object, const Row& row, char** answers) {
  const auto& t = row.texts;
  const size_t key = t.size() * 10 + static_cast<size_t>(row.answers);
  switch (row.shape) {
    case Shape::kTexts:
      switch (key) {
        case 10: return lib.Get<int (*)(CObject*, const char*)>(row.op)(object, t[0]);
        case 11: return lib.Get<int (*)(CObject*, const char*, char*)>(row.op)(object, t[0], answers[0]);
        case 20: return lib.Get<int (*)(CObject*, const char*, const char*)>(row.op)(object, t[0], t[1]);
      }
      break;
    case Shape::kMeter:
      switch (key) {
        case 10: return lib.Get<int (*)(int, CObject*, const char*)>(row.op)(row.kind, object, t[0]);
        case 11: return lib.Get<int (*)(int, CObject*, const char*, char*)>(row.op)(row.kind, object, t[0], answers[0]);
        case 20: return lib.Get<int (*)(int, CObject*, const char*, const char*)>(row.op)(row.kind, object, t[0], t[1]);
        case 31:
          return lib.Get<int (*)(int, CObject*, const char*, const char*, const char*, char*)>(row.op)(
              row.kind, object, t[0], t[1], t[2], answers[0]);
      }
      break;
    case Shape::kChannel:
      return lib.Get<int (*)(CObject*, int, const char*)>(row.op)(object, 1, t[0]);
    case Shape::kValue:
      return lib.Get<int (*)(CObject*, intptr_t, const char*)>(row.op)(object, 0, t[0]);
  }
  throw std::runtime_error("no call shape");
}

class NullTexts : public KmTest {};

TEST_P(NullTexts, NoCrashAndTheTrafficOfThePrintfRule) {
  const char* const null = nullptr;
  const std::vector<Row> rows = {
      // Texts that are values.
      {1, "KorPow_GetVoltRange", Shape::kTexts, {null}, 1, {"S VOLT:RANG? (null)"}},
      {1, "KorPow_GetCurrRange", Shape::kTexts, {null}, 1, {"S CURR:LIM? (null)"}, Strings{"S CURR:RANG? (null)"}},
      {2, "KorLoad_GetVoltRange", Shape::kTexts, {null}, 1, {"S VOLT:RANG? (null)"}},
      {2, "KorLoad_GetCurrRange", Shape::kTexts, {null}, 1, {"S CURR:RANG? (null)"}},
      {1, "KorPow_SetVoltRange", Shape::kTexts, {null}, 0, {"W VOLT:RANG (null)"}},
      {1, "KorPow_SetCurrRange", Shape::kTexts, {null}, 0, {"W CURR:LIM (null)"}, Strings{"W CURR:RANG (null)"}},
      {1, "KorPow_SetVoltage", Shape::kTexts, {"Limit", null}, 0, {"W VOLT:LIM (null)"}},
      {1, "KorPow_SetListVolt", Shape::kTexts, {null, null}, 0, {"W ARB:UDEF:LEV (null),(null)"}},
      {1, "KorPow_SetTrigVoltage", Shape::kTexts, {null, null}, 0, {"W VOLT:TRIG (null)"}},
      {1, "KorPow_SetOutputDelay", Shape::kTexts, {null, null}, 0, {"W OUTP:DEL:FALL (null)"}},
      {1, "KorPow_SetOutputProtectionWatchdog", Shape::kTexts, {null, null}, 0, {"W OUTP:PROT:WDOG (null)"}},
      {1, "KorPow_SetMasterSlaveMode", Shape::kTexts, {null, null}, 0, {"W PAR:ROLE (null)"},
       Strings{"W PAR:ROLE (null)", "W PAR:NUM (null)"}},
      {1, "KorPow_SetPriorityLevel", Shape::kTexts, {null, null}, 0, {"W (null):PRI (null)"}},
      {1, "KorPow_SetListMode", Shape::kTexts, {null}, 0,
       {"W ARB:FUNC:SHAP UDEF\n", "W ARB:UDEF:TRI 0\n", "W ARB:FUNC:TYPE (null)"}},
      {2, "KorLoad_SetCurrRange", Shape::kTexts, {null}, 0, {"W CURR:RANG (null)"}},
      {2, "KorLoad_SetCurrent", Shape::kTexts, {null, null}, 0, {"W CURR (null)"}},
      {2, "KorLoad_SetListVolt", Shape::kTexts, {null, null}, 0, {"W ARB:UDEF:LEV (null),(null)"}},
      {2, "KorLoad_SetInputDelay", Shape::kTexts, {null, null}, 0, {"W INP:DEL:FALL (null)"}},
      {4, "KorDMM_SetSamplePoints", Shape::kMeter, {null}, 0, {"W SENS:ACQ:POIN (null)"}},
      {4, "KorDMM_SetDLogPeriod", Shape::kMeter, {null}, 0, {"W SENS:DLOG:PER (null)"}},
      {4, "KorDMM_SetTriggerSource", Shape::kMeter, {null, "BUS"}, 0, {"W TRIG:(null):SOUR BUS"}},
      {4, "KorDMM_SendTrigger", Shape::kMeter, {null}, 0, {"W TRIG:(null)"}},
      {4, "KorDMM_Initiate", Shape::kMeter, {null, null}, 0, {"W INIT:(null)"}},
      {3, "KorIO_SetIoType", Shape::kChannel, {null}, 0, {"W IO:TYPE 1,(null)"}},
      {3, "KorIO_SetPwmHighTime", Shape::kChannel, {null}, 0, {}, Strings{"W IO:PWM:HIGH:TIME 1,(null)"}},
      {8, "KorSig_BeginSendingArbFile", Shape::kValue, {null}, 0, {"W ARB:BEGIN (null)"}},
      {8, "KorSig_SetArbFunction", Shape::kTexts, {null}, 0, {"W ARB:FUNC:TYPE (null)"}, Strings{"W ARB:FUNC (null)"}},
      // Texts read as numbers: a null text holds none.
      {1, "KorPow_SetOutputState", Shape::kTexts, {null}, 0, {"W OUTP 0"}},
      {1, "KorPow_SetListTermStatus", Shape::kTexts, {null}, 0, {"W ARB:TERM:LAST 0"}},
      {4, "KorDMM_SetELogMark", Shape::kMeter, {null, null}, 0, {"W SENS:ELOG:MARK0 0.000000"}},
      // Texts that select a name: none is selected.
      {1, "KorPow_SetVoltage", Shape::kTexts, {null, "12"}, 0, {"W VOLT 12"}},
      {1, "KorPow_SetResistance", Shape::kTexts, {null, "3"}, 0, {"W RES 3"}},
      {1, "KorPow_SetTrigSource", Shape::kTexts, {null, "BUS"}, 0,
       {"W TRIG:ACQ:SOUR BUS", "W TRIG:ARB:SOUR BUS", "W TRIG:DLOG:SOUR BUS", "W TRIG:ELOG:SOUR BUS"},
       Strings{"W TRIG::SOUR BUS"}},
      {2, "KorLoad_SetTrigSource", Shape::kTexts, {null, "BUS"}, 0, {"W TRIG::SOUR BUS"}},
      {2, "KorLoad_SetFunction", Shape::kTexts, {null}, 0, {"W FUNC "}},
      {1, "KorPow_MeasureVoltage", Shape::kTexts, {null}, 1, {"S MEAS:VOLT?"}},
      {2, "KorLoad_MeasureCurrent", Shape::kTexts, {null}, 1, {"S MEAS:CURR?"}},
      {1, "KorDMM_Measure", Shape::kMeter, {null}, 1, {"S MEAS?"}},
      {1, "KorDMM_Fetch", Shape::kMeter, {null}, 1, {"S FETC?"}},
      {2, "KorDMM_Measure", Shape::kMeter, {null}, 1, {"S MEAS?"}},
      {4, "KorDMM_GetDLogVoltage", Shape::kMeter, {null}, 1, {"Q DLOG:VOLT?"}},
      {4, "KorDMM_GetELogCurrent", Shape::kMeter, {null}, 1, {"Q ELOG:CURR?"}},
  };
  for (int kind : {1, 2, 3, 4, 8}) Open(kind);
  for (const Row& row : rows) {
    // Answer buffers of 256 bytes.
    char first[256] = {}, second[256] = {};
    char* answers[2] = {first, second};
    Mark();
    const int status = Call(*lib_, Object(row.kind), row, answers);
    const Strings& expected = Is3300() && row.km3300 ? *row.km3300 : row.km2100;
    EXPECT_EQ(Traffic(), expected) << row.op;
    EXPECT_EQ(status, 0) << row.op;
    EXPECT_EQ(LastStatus(row.kind), 0) << row.op;
  }
}

// A host that passes 0 for the sequence of KorLoad_SetListEdit selects an empty one.
TEST_P(NullTexts, ListEditWithoutASequence) {
  Open(2);
  Mark();
  EXPECT_EQ(Export<int (*)(CObject*, intptr_t)>("KorLoad_SetListEdit")(Object(2), 0), 0);
  EXPECT_EQ(Traffic(), Is3300() ? Strings{"W ARB:SEQ:SEL "} : Strings{});
}

INSTANTIATE_TEST_SUITE_P(Models, NullTexts, ::testing::ValuesIn(Libraries()), LibraryName);

}  // namespace
}  // namespace kmtest
