// The generic meter: a representative row of each shape of its table, with the
// refusals that apply to every row.
#include "general/class_rows.h"

namespace gentest {
namespace {

class DmmRows : public ClassRows {};

RowCall Call(const char* name, const char* codes, std::vector<const char*> texts = {},
             std::vector<std::string> buffers = {}) {
  RowCall call;
  call.name = name;
  call.codes = codes;
  call.kind = 4;
  call.texts = std::move(texts);
  call.buffers = std::move(buffers);
  return call;
}

TEST_F(DmmRows, OneRowOfEachShape) {
  const std::vector<RowCase> cases = {
      {"W, no argument", Call("KorDMM_StartPkVal", ""), "PEAK:STAR", "", {"W PEAK:STAR"}},
      {"W, parameter 1", Call("KorDMM_SetFunc", "t", {"VOLT:DC"}), "FUNC %s", "", {"W FUNC VOLT:DC"}},
      {"W, the channel text and two commands", Call("KorDMM_SetChannelState", "t", {"ON"}), "INST CH_CH_;CHAN:STAT %s",
       "", {"W INST CH2", "W CHAN:STAT ON"}, 0, {}, "", "2"},
      {"W, parameters 1 and 2", Call("KorDMM_SetTriggerSource", "tt", {"DLOG", "BUS"}), "TRIG:%s:SOUR %s", "",
       {"W TRIG:DLOG:SOUR BUS"}},
      {"W, parameter 2 alone", Call("KorDMM_SetMeasRange", "tt", {"VOLT", "20"}), "SENS:RANG %s", "",
       {"W SENS:RANG 20"}},
      {"W, parameter 2 alone: a second conversion has no argument", Call("KorDMM_SetMeasRange", "tt", {"VOLT", "20"}),
       "SENS:%s:RANG %s", "", {}, -1},
      {"W, more conversions than the row's argument", Call("KorDMM_SetFunc", "t", {"VOLT"}), "FUNC %s,%s", "", {}, -1},
      {"W, a number conversion", Call("KorDMM_SetSampleRate", "t", {"10"}), "SAMP:RATE %d", "", {}, -1},
      {"Q 0,0 into parameter 1", Call("KorDMM_GetFunc", "o"), "FUNC?", "%s", {"W FUNC?", "R VOLT\n"}, 0, {"VOLT"},
       "VOLT"},
      {"Q 0,0: the query may use no argument", Call("KorDMM_GetFunc", "o"), "FUNC? %s", "%s", {}, -1},
      {"Q 1,0 into parameter 2", Call("KorDMM_Measure", "to", {"VOLT"}), "MEAS:%s?", "%s",
       {"W MEAS:VOLT?", "R 4.998\n"}, 0, {"4.998"}, "4.998"},
      {"Q 1,0: the reply only as far as the answer holds", Call("KorDMM_GetTriggerState", "to", {"DLOG"}),
       "TRIG:%s:STAT?", "%s", {"W TRIG:DLOG:STAT?", "R " + std::string(300, 'z') + "\n"}, 0, {std::string(255, 'z')},
       std::string(300, 'z')},
      {"Q 1,0 into a bulk buffer, as far as its capacity", Call("KorDMM_GetELogData", "tx", {"VOLT"}, {"10"}),
       "ELOG:DATA? %s", "%s", {"W ELOG:DATA? VOLT", "R 1.1;2.2;3.3;4.4\n"}, 0, {"1.1;2.2;3"}, "1.1;2.2;3.3;4.4"},
      {"Q 1,0: a bulk buffer without a capacity keeps its text", Call("KorDMM_GetELogData", "tx", {"VOLT"}, {"abc"}),
       "ELOG:DATA? %s", "%s", {"W ELOG:DATA? VOLT", "R 1.1;2.2\n"}, 0, {"abc"}, "1.1;2.2"},
      {"Q 1,2 into parameter 4; parameter 3 unused", Call("KorDMM_GetDLogData", "tttx", {"VOLT", "0", "99"}, {"300"}),
       "DLOG:DATA? %s,%s", "%s", {"W DLOG:DATA? VOLT,0", "R 1,2,3\n"}, 0, {"1,2,3"}, "1,2,3"},
      {"Q 1,2: parameter 3 is no argument", Call("KorDMM_GetDLogData", "tttx", {"VOLT", "0", "99"}, {"300"}),
       "DLOG:DATA? %s,%s,%s", "%s", {}, -1},
      {"Q into the trace pair: its first buffer is the one output", Call("KorDMM_GetTraceData", "b", {}, {"300", "5"}),
       "TRAC:DATA?", "%[^;]", {"W TRAC:DATA?", "R 1.5,1.6;0.2,0.3\n"}, 0, {"1.5,1.6", "5"}, "1.5,1.6;0.2,0.3"},
      {"Q into the trace pair, as far as its first buffer declares", Call("KorDMM_GetTraceData", "b", {}, {"5", "300"}),
       "TRAC:DATA?", "%s", {"W TRAC:DATA?", "R 1.5,1.6;0.2,0.3\n"}, 0, {"1.5,", "300"}, "1.5,1.6;0.2,0.3"},
      {"Q into the trace pair: a second field has no output", Call("KorDMM_GetTraceData", "b", {}, {"300", "300"}),
       "TRAC:DATA?", "%[^;];%s", {}, -1},
      {"Q: a number conversion into the answer", Call("KorDMM_GetChannelNum", "o"), "CHAN?", "%d", {}, -1},
      {"Q: %n", Call("KorDMM_GetChannelNum", "o"), "CHAN?", "%s%n", {}, -1},
      {"Q: more fields than the one output", Call("KorDMM_Fetch", "to", {"VOLT"}), "FETC:%s?", "%s %s", {}, -1},
      {"Q: suppressed fields and literals", Call("KorDMM_Fetch", "to", {"VOLT"}), "FETC:%s?", "%*[^=]=%*d,%s",
       {"W FETC:VOLT?", "R VOLT=3,12.25 V\n"}, 0, {"12.25"}, "VOLT=3,12.25 V"},
      {"an argument holding ';' splits the command", Call("KorDMM_SetFunc", "t", {"VOLT;*RST"}), "FUNC %s", "",
       {"W FUNC VOLT", "W *RST"}},
      {"an argument holding conversions is text", Call("KorDMM_SetFunc", "t", {"%n%s%x"}), "FUNC %s", "",
       {"W FUNC %n%s%x"}},
  };
  RunCases("DMM", 4, cases);
}

TEST_F(DmmRows, AFailingPieceOrReadKeepsTheOutput) {
  WriteDevice("Dev", DeviceXml("Dev", ClassXml("DMM", "<Query><Cmd Entry=\"KorDMM_Measure\" WriteFmt=\"CONF:%s;READ?\" "
                                                      "WFmtTypes=\"\" ReadFmt=\"%s\" RFmtTypes=\"\"/></Query>")));
  CObject* meter = Objects(L"Dev").at(4);
  Open(meter);
  RowCall call;
  call.name = "KorDMM_Measure";
  call.codes = "to";
  call.texts = {"VOLT"};
  call.buffers = {"untouched"};
  FailNext("KMC_WriteString", -1073807339, 2);
  RowResult result = CallRow(*lib_, meter, call);
  EXPECT_EQ(result.status, -1073807339);
  EXPECT_EQ(LastStatus(meter), -1073807339);
  EXPECT_EQ(result.buffers, call.buffers);
  EXPECT_EQ(Traffic(), (std::vector<std::string>{"W CONF:VOLT", "W READ?"}));
  Mark();
  FailNext("KMC_ReadInstrData", -1073807339);
  result = CallRow(*lib_, meter, call);
  EXPECT_EQ(result.status, -1073807339);
  EXPECT_EQ(result.buffers, call.buffers);
}

}  // namespace
}  // namespace gentest
