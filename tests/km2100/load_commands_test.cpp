// The load's commands and queries, one row per call: the arguments in, the driver
// traffic, the answer and the status out, with the KM3300's differences in the same row.
#include <cstring>

#include "km2100/load_fixture.h"

namespace kmtest {
namespace {

// One call with what it must send and answer, so a new command usually needs just a new row.
struct Row {
  LoadCall call;
  Strings km2100;
  // Left unset, the KM2100 traffic holds for both models. An empty list is different: it demands
  // that the KM3300 sends nothing.
  std::optional<Strings> km3300 = std::nullopt;  // when it differs
  // Null leaves the buffer unchecked, which suits the setters.
  const char* answer = nullptr;                  // the first buffer afterwards, when checked
};

class LoadCommands : public LoadTest {};

// Runs all rows in order on one open session, so instrument state carries over: the first
// GetInputState row answers "1" because the row before it sent INP -1. Moving or inserting rows
// can change what later getters return.
TEST_P(LoadCommands, EveryRowSendsItsTraffic) {
  // Several rows pin how text is read. An input state is sent as its leading integer, so " 3x"
  // gives 3 and "ON" gives 0; a delay goes to RISE when that integer is not zero, else to FALL.
  // Known trigger words are mapped ("meter" and "acq" both to ACQ), while others such as "Tran"
  // are pasted in as written. For resistance the models differ: the KM2100 maps sink and state
  // words, the KM3300 maps limit words, and each pastes the other's words unchanged.
  const std::vector<Row> rows = {
      // system, input and protection
      {{"KorLoad_Cls"}, {"W *CLS"}},
      {{"KorLoad_Rst"}, {"W *RST"}},
      {{"KorLoad_RemoteMode"}, {"W SYST:REM"}},
      {{"KorLoad_LocalMode"}, {"W SYST:LOC"}},
      {{"KorLoad_SystemError", {}, 1}, {"Q SYST:ERR?"}, std::nullopt, "0,\"No error\""},
      {{"KorLoad_SetChannelNum", {"2"}}, {}},
      {{"KorLoad_SetInputState", {"1"}}, {"W INP 1"}},
      {{"KorLoad_SetInputState", {"ON"}}, {"W INP 0"}},
      {{"KorLoad_SetInputState", {" 3x"}}, {"W INP 3"}},
      {{"KorLoad_SetInputState", {"-1"}}, {"W INP -1"}},
      {{"KorLoad_GetInputState", {}, 1}, {"B INP?"}, std::nullopt, "1"},  // after "INP -1"
      {{"KorLoad_SetInputDelay", {"1", "0.5"}}, {"W INP:DEL:RISE 0.5"}},
      {{"KorLoad_SetInputDelay", {"2", "0.5"}}, {"W INP:DEL:RISE 0.5"}},
      {{"KorLoad_SetInputDelay", {"0", "0.2"}}, {"W INP:DEL:FALL 0.2"}},
      {{"KorLoad_SetInputDelay", {"rise", "1"}}, {"W INP:DEL:FALL 1"}},
      {{"KorLoad_SetInputSync", {"ON"}}, {"W INP:SYNC ON"}},
      {{"KorLoad_ClearProtection"}, {"W PROT:CLE"}},
      {{"KorLoad_SetFuncMode", {"LIST"}}, {"W FUNC:MODE LIST"}},
      {{"KorLoad_SetRemoteSense", {"ON"}}, {"W SENS ON"}},
      // trigger: one command for every kind, also in the KM2100
      {{"KorLoad_SetTrigger"}, {"W *TRG"}},
      {{"KorLoad_SetTrigSource", {"meter", "BUS"}}, {"W TRIG:ACQ:SOUR BUS"}},
      {{"KorLoad_SetTrigSource", {"Acquire", "BUS"}}, {"W TRIG:ACQ:SOUR BUS"}},
      {{"KorLoad_SetTrigSource", {"acq", "EXT"}}, {"W TRIG:ACQ:SOUR EXT"}},
      {{"KorLoad_SetTrigSource", {"arb", "EXT"}}, {"W TRIG:ARB:SOUR EXT"}},
      {{"KorLoad_SetTrigSource", {"Dlog", "IMM"}}, {"W TRIG:DLOG:SOUR IMM"}},
      {{"KorLoad_SetTrigSource", {"elog", "IMM"}}, {"W TRIG:ELOG:SOUR IMM"}},
      {{"KorLoad_SetTrigSource", {"Tran", "BUS"}}, {"W TRIG:Tran:SOUR BUS"}},
      {{"KorLoad_SetTrigSource", {"", "BUS"}}, {"W TRIG::SOUR BUS"}},
      {{"KorLoad_SetTrigCurrent", {"x", "2.5"}}, {"W CURR:TRIG 2.5"}},
      {{"KorLoad_SetTrigVoltage", {"x", "12"}}, {"W VOLT:TRIG 12"}},
      {{"KorLoad_SetTrigPower", {"x", "100"}}, {"W POW:TRIG 100"}},
      {{"KorLoad_SetTrigResistance", {"x", "8"}}, {"W RES:TRIG 8"}},
      // levels, ranges, protection and slopes
      {{"KorLoad_SetVoltage", {"lowlimit", "1.5"}}, {"W VOLT:LIM:NEG 1.5"}},
      {{"KorLoad_SetVoltage", {"HighLimit", "13"}}, {"W VOLT:LIM:POS 13"}},
      {{"KorLoad_SetVoltage", {"", "12"}}, {"W VOLT 12"}},
      {{"KorLoad_SetVoltage", {"PROT", "14"}}, {"W VOLT:PROT 14"}},
      {{"KorLoad_SetCurrent", {"LoLim", "0.1"}}, {"W CURR:LIM:NEG 0.1"}},
      {{"KorLoad_SetCurrent", {"limit", "4"}}, {"W CURR:LIM 4"}},
      {{"KorLoad_SetCurrent", {"", "1"}}, {"W CURR 1"}},
      {{"KorLoad_SetPower", {"HiLimit", "50"}}, {"W POW:LIM:POS 50"}},
      {{"KorLoad_SetPower", {"", "50"}}, {"W POW 50"}},
      {{"KorLoad_SetVoltRange", {"60"}}, {"W VOLT:RANG 60"}},
      {{"KorLoad_GetVoltRange", {"MAX"}, 1}, {"S VOLT:RANG? MAX"}, std::nullopt, "60.000000"},
      {{"KorLoad_SetVoltOn", {"3"}}, {"W VOLT:ON 3"}},
      {{"KorLoad_SetVoltLatch", {"ON"}}, {"W VOLT:LATC ON"}},
      {{"KorLoad_SetVoltSlewPositive", {"1"}}, {"W VOLT:SLEW:POS 1"}},
      {{"KorLoad_SetVoltSlewNegative", {"2"}}, {"W VOLT:SLEW:NEG 2"}},
      {{"KorLoad_SetCurrRange", {"5"}}, {"W CURR:RANG 5"}},
      {{"KorLoad_GetCurrRange", {"MAX"}, 1}, {"S CURR:RANG? MAX"}, std::nullopt, "5.000000"},
      {{"KorLoad_SetCurrProtect", {"10"}}, {"W CURR:PROT 10"}},
      {{"KorLoad_SetCurrProtState", {"1"}}, {"W CURR:PROT:STAT 1"}},
      {{"KorLoad_SetCurrRiseTime", {"0.1"}}, {"W CURR:RISE 0.1"}},
      {{"KorLoad_SetCurrFallTime", {"0.2"}}, {"W CURR:FALL 0.2"}},
      {{"KorLoad_SetPowRange", {"200"}}, {"W POW:RANG 200"}},
      {{"KorLoad_SetResistance", {"sink", "2"}}, {"W SINK:RES 2"}, Strings{"W RES:sink 2"}},
      {{"KorLoad_SetResistance", {"State", "1"}}, {"W SINK:RES:STAT 1"}, Strings{"W RES:State 1"}},
      {{"KorLoad_SetResistance", {"stat", "0"}}, {"W SINK:RES:STAT 0"}, Strings{"W RES:stat 0"}},
      {{"KorLoad_SetResistance", {"", "3"}}, {"W RES 3"}},
      {{"KorLoad_SetResistance", {"INT", "4"}}, {"W RES:INT 4"}},
      {{"KorLoad_SetResistance", {"LowLimit", "1"}}, {"W RES:LowLimit 1"}, Strings{"W RES:LIM:NEG 1"}},
      {{"KorLoad_SetResistance", {"Limit", "5"}}, {"W RES:Limit 5"}, Strings{"W RES:LIM 5"}},
      {{"KorLoad_SetResRange", {"10"}}, {"W RES:RANG 10"}},
      // list (arbitrary waveform)
      {{"KorLoad_SetListMode", {"CURR"}},
       {"W ARB:FUNC:SHAP UDEF\n", "W ARB:FUNC:TYPE CURR"},
       Strings{"W ARB:FUNC CURR"}},
      {{"KorLoad_SetListEdit", {}, 0, "2"}, {}, Strings{"W ARB:SEQ:SEL 2"}},
      {{"KorLoad_SetListRepeat", {"3"}}, {"W ARB:COUN 3"}},
      {{"KorLoad_SetListStep", {"4"}}, {"W ARB:UDEF:COUN 4"}},
      {{"KorLoad_SetListVolt", {"1", "5"}}, {"W ARB:UDEF:LEV 1,5"}},
      {{"KorLoad_SetListWidth", {"1", "0.5"}}, {"W ARB:UDEF:DWEL 1,0.5"}},
      {{"KorLoad_SetListSlope", {"2", "0.1"}}, {"W ARB:UDEF:SLEW 2,0.1"}},
      {{"KorLoad_SetListTermStatus", {"ON"}}, {"W ARB:SEQ:END ON"}},
      {{"KorLoad_SetListSave", {"1"}}, {"W ARB:SAVE 1"}},
      {{"KorLoad_SetListRecall", {"2"}}, {"W ARB:REC 2"}},
      // status words
      {{"KorLoad_GetStatQuesCond", {}, 1}, {"L STAT:QUES?"}, std::nullopt, "0"},
      {{"KorLoad_GetStatOperCond", {}, 1}, {"L STAT:OPER?"}, std::nullopt, "0"},
  };
  // Opened once for the whole table; reopening for each row would lose the state that the getter
  // rows rely on.
  OpenLoad();
  for (const Row& row : rows) {
    // Names the failing row by its export and first argument. The empty check is needed because
    // many calls carry no texts, and texts[0] would then read past the end.
    SCOPED_TRACE(std::string(row.call.op) + " " + (row.call.texts.empty() ? "" : row.call.texts[0]));
    // Fresh for each row, so an answer from an earlier row cannot satisfy a later check.
    char answers[2][256] = {"untouched", "untouched"};
    // Keeps the traffic of earlier rows out of this row's comparison.
    Mark();
    EXPECT_EQ(Call(row.call, answers), 0);
    // Compares the whole list, so a missing, extra or reordered command fails the row. The KM3300
    // list is used only when the row has one.
    EXPECT_EQ(Traffic(), Is3300() && row.km3300 ? *row.km3300 : row.km2100);
    EXPECT_EQ(LoadStatus(), 0);
    if (row.answer) {
      EXPECT_STREQ(answers[0], row.answer);
    }
  }
}

// The driver's status is the result and the last status; the next call starts afresh.
TEST_P(LoadCommands, FailedCommandReportsTheDriverStatus) {
  OpenLoad();
  FailNext("KMC_WriteString");
  // The same call is made twice: first it meets the fault, then it succeeds and must clear the
  // stored error to 0.
  EXPECT_EQ(Call({"KorLoad_SetCurrent", {"", "2"}}), kIoError);
  EXPECT_EQ(LoadStatus(), kIoError);
  EXPECT_EQ(Call({"KorLoad_SetCurrent", {"", "2"}}), 0);
  EXPECT_EQ(LoadStatus(), 0);
  // Of the KM2100's two list-mode commands the second one's status counts.
  FailNext("KMC_WriteString", kIoError, Is3300() ? 1 : 2);
  // The third argument above chooses which write fails. The KM2100 sends the shape and then the
  // type, so failing write 2 hits the type; the KM3300 sends a single command, so it is write 1.
  EXPECT_EQ(Call({"KorLoad_SetListMode", {"VOLT"}}), kIoError);
  FailNext("KMC_WriteString");
  // Now the first write fails. On the KM2100 the second then succeeds and its 0 is the result, so
  // the first error is lost to the caller; on the KM3300 the only write has failed.
  EXPECT_EQ(Call({"KorLoad_SetListMode", {"VOLT"}}), Is3300() ? kIoError : 0);
}

// Scripts the instrument's reply to each query and checks how the getter turns it into text: ON
// becomes "1", a single gets six decimals (150 gives "150.000000"), status words keep their sign,
// and an error message passes through unchanged.
TEST_P(LoadCommands, GettersAnswerWhatTheInstrumentSays) {
  OpenLoad();
  struct Case {
    LoadCall call;
    // Must match the command exactly as sent. An empty range argument still leaves the space after
    // the question mark, hence "CURR:RANG? ".
    const char* query;
    const char* reply;
    const char* answer;
  } cases[] = {
      {{"KorLoad_GetInputState", {}, 1}, "INP?", "ON", "1"},
      {{"KorLoad_GetInputState", {}, 1}, "INP?", "0", "0"},
      {{"KorLoad_GetVoltRange", {"MAX"}, 1}, "VOLT:RANG? MAX", "150", "150.000000"},
      {{"KorLoad_GetCurrRange", {""}, 1}, "CURR:RANG? ", "2.5", "2.500000"},
      {{"KorLoad_GetStatQuesCond", {}, 1}, "STAT:QUES?", "1024", "1024"},
      {{"KorLoad_GetStatOperCond", {}, 1}, "STAT:OPER?", "-7", "-7"},
      {{"KorLoad_SystemError", {}, 1}, "SYST:ERR?", "-113,\"Undefined header\"", "-113,\"Undefined header\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    znsim::Hub::Get().ScriptReply(kLan, c.query, c.reply);
    char answers[2][256] = {"untouched"};
    EXPECT_EQ(Call(c.call, answers), 0);
    EXPECT_STREQ(answers[0], c.answer);
  }
}

// A failed query never leaves an earlier answer looking current: the status says so,
// and the buffer holds what the row promises.
TEST_P(LoadCommands, GettersAfterAFailedQuery) {
  // Getters fall into two groups on failure. The range getters and SystemError leave the caller's
  // buffer alone; the others overwrite it with a zero or an empty text. Callers must therefore
  // look at the status, since "0" may be a real reading too.
  OpenLoad();
  struct Case {
    LoadCall call;
    const char* function;
    const char* answer;  // after the failure
  } cases[] = {
      {{"KorLoad_GetInputState", {}, 1}, "KMC_QueryBool", "0"},
      {{"KorLoad_GetVoltRange", {"MAX"}, 1}, "KMC_QuerySingle", "kept"},
      {{"KorLoad_GetCurrRange", {"MAX"}, 1}, "KMC_QuerySingle", "kept"},
      {{"KorLoad_GetStatQuesCond", {}, 1}, "KMC_QueryLong", "0"},
      {{"KorLoad_GetStatOperCond", {}, 1}, "KMC_QueryLong", "0"},
      {{"KorLoad_SystemError", {}, 1}, "KMC_QueryString", "kept"},  // the driver's own buffer rule
      {{"KorLoad_GetFunction", {}, 1}, "KMC_QueryString", ""},
      {{"KorLoad_MeasureVoltage", {""}, 1}, "KMC_QuerySingle", "0.000000"},
      {{"KorLoad_MeasureCurrent", {"IMax"}, 1}, "KMC_QuerySingle", "0.000000"},
      {{"KorLoad_MeasurePower", {""}, 1}, "KMC_QuerySingle", "0.000000"},
      {{"KorLoad_MeasureCapability", {""}, 1}, "KMC_QuerySingle", "0.000000"},
  };
  // Seeds both status words with values other than zero, so the "0" expected after a failure
  // cannot be a reading from the instrument.
  Instrument().State()["ques"] = "5";
  Instrument().State()["oper"] = "6";
  Export<int (*)(CObject*, const char*, const char*)>("KorLoad_SetVoltage")(Object(kLoad), "", "12");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call.op);
    char answers[2][256] = {};
    // Proves that the getter works before the fault is planned, so the failure below comes from
    // the fault alone. It also gives the object an earlier answer that it might wrongly repeat.
    ASSERT_EQ(Call(c.call, answers), 0);  // a first answer that must not survive as current
    // Replaces the first answer with a marker: a getter that writes nothing leaves "kept", and one
    // that writes its default replaces it.
    std::strcpy(answers[0], "kept");
    FailNext(c.function);
    Mark();
    EXPECT_EQ(Call(c.call, answers), kIoError);
    EXPECT_EQ(LoadStatus(), kIoError);
    EXPECT_STREQ(answers[0], c.answer);
    // The failed query is journalled once, so the getter neither retries nor sends anything else
    // after the error.
    EXPECT_EQ(Traffic().size(), 1u);
  }
}

// The 150 digits make a command of 155 characters, which would be cut if it were built in a short
// fixed buffer.
TEST_P(LoadCommands, LongArgumentsAreSentWhole) {
  OpenLoad();
  const std::string value(150, '7');
  EXPECT_EQ(Call({"KorLoad_SetCurrent", {"", value.c_str()}}), 0);
  EXPECT_EQ(Traffic(), Strings{"W CURR " + value});
}

TEST_P(LoadCommands, ListEditWithoutText) {
  OpenLoad();
  // The text travels as a pointer-sized integer, so 0 stands for a null text. Both models must
  // accept it and answer 0.
  EXPECT_EQ(Export<int (*)(CObject*, intptr_t)>("KorLoad_SetListEdit")(Object(kLoad), 0), 0);
  // The KM3300 treats the null as empty text and still sends the command, with its trailing space.
  // The KM2100 sends nothing, just as it does for the "2" in the table.
  EXPECT_EQ(Traffic(), Is3300() ? Strings{"W ARB:SEQ:SEL "} : Strings{});
}

// Runs the suite for both libraries; the tests tell the models apart through Is3300().
INSTANTIATE_TEST_SUITE_P(Models, LoadCommands, ::testing::ValuesIn(Libraries()), LibraryName);

}  // namespace
}  // namespace kmtest
