// The generic electronic load and power source: a representative row of each shape of
// their tables, the power source's master/slave query and the meter family routed to them.
#include "general/class_rows.h"

namespace gentest {
namespace {

RowCall Call(const char* name, const char* codes, std::vector<const char*> texts = {},
             std::vector<std::string> buffers = {}, int kind = 4) {
  RowCall call;
  call.name = name;
  call.codes = codes;
  call.kind = kind;
  call.texts = std::move(texts);
  call.buffers = std::move(buffers);
  return call;
}

class LoadRows : public ClassRows {};

TEST_F(LoadRows, OneRowOfEachShape) {
  const std::vector<RowCase> cases = {
      {"W, no argument", Call("KorLoad_Cls", ""), "*CLS", "", {"W *CLS"}},
      {"W, parameter 1", Call("KorLoad_SetInputState", "t", {"1"}), "INP %s", "", {"W INP 1"}},
      {"W, parameters 1 and 2 in order", Call("KorLoad_SetInputDelay", "tt", {"ON", "0.5"}), "INP:DEL:%s %s", "",
       {"W INP:DEL:ON 0.5"}},
      {"W, parameter 1 consumed by a zero precision", Call("KorLoad_SetVoltage", "tt", {"HighLimit", "12"}),
       "%.0sVOLT %s", "", {"W VOLT 12"}},
      {"Q 0,0 into parameter 1", Call("KorLoad_GetInputState", "o"), "INP?", "%s", {"W INP?", "R 1\n"}, 0, {"1"}, "1"},
      {"Q 0,0: a whole line", Call("KorLoad_SystemError", "o"), "SYST:ERR?", "%[^\n]",
       {"W SYST:ERR?", "R -113,\"Undefined header\"\n"}, 0, {"-113,\"Undefined header\""}, "-113,\"Undefined header\""},
      {"Q 1,0 into parameter 2", Call("KorLoad_MeasureVoltage", "to", {"CH1"}), "MEAS:VOLT? %s", "%s",
       {"W MEAS:VOLT? CH1", "R 11.9\n"}, 0, {"11.9"}, "11.9"},
      {"the instrument information is a row of the load", Call("ZnGetInstrInfo", "o"), "*IDN?", "%[^\n]",
       {"W *IDN?", "R ZN,GS1000,GS000042,2.10\n"}, 0, {"ZN,GS1000,GS000042,2.10"}},
      {"the meter family with kind 2", Call("KorDMM_Measure", "to", {"CURR"}, {}, 2), "MEAS:%s?", "%s",
       {"W MEAS:CURR?", "R 0.75\n"}, 0, {"0.75"}, "0.75"},
      {"Q: more fields than the one output", Call("KorLoad_GetFunction", "o"), "FUNC?", "%s%s", {}, -1},
  };
  RunCases("Load", 2, cases);
}

class PowerRows : public ClassRows {};

TEST_F(PowerRows, OneRowOfEachShape) {
  const std::vector<RowCase> cases = {
      {"W, no argument", Call("KorPow_Rst", ""), "*RST", "", {"W *RST"}},
      {"W, parameter 1", Call("KorPow_SetOutputState", "t", {"1"}), "OUTP %s", "", {"W OUTP 1"}},
      {"W, parameters 1 and 2", Call("KorPow_SetVoltage", "tt", {"LIM:POS", "13"}), "VOLT:%s %s", "",
       {"W VOLT:LIM:POS 13"}},
      {"W, an argument the format cannot take", Call("KorPow_SetCurrent", "tt", {"", "2"}), "CURR %s %s %s", "", {}, -1},
      {"Q 0,0 into parameter 1", Call("KorPow_GetOutputState", "o"), "OUTP?", "%s", {"W OUTP?", "R 0\n"}, 0, {"0"},
       "0"},
      {"Q 0,0 into the first buffer only", Call("KorPow_GetMasterSlaveMode", "oo"), "PAR:ROLE?", "%s",
       {"W PAR:ROLE?", "R MAST\n"}, 0, {"MAST", "untouched"}, "MAST"},
      {"Q 0,0: the second buffer is no output", Call("KorPow_GetMasterSlaveMode", "oo"), "PAR:ROLE?;PAR:NUM?",
       "%s,%s", {}, -1},
      {"Q 1,0 into parameter 2", Call("KorPow_MeasureVoltage", "to", {""}), "%.0sMEAS:VOLT?", "%s",
       {"W MEAS:VOLT?", "R 12.5\n"}, 0, {"12.5"}, "12.5"},
      {"the meter family with kind 1", Call("KorDMM_Fetch", "to", {"VOLT"}, {}, 1), "FETC:%s?", "%s",
       {"W FETC:VOLT?", "R 12.5\n"}, 0, {"12.5"}, "12.5"},
  };
  RunCases("Power", 1, cases);
}

}  // namespace
}  // namespace gentest
