// The power source's commands, one row per call: the arguments in, the driver traffic,
// the answer and the status out, with the KM3300's differences in the same row.
#include <variant>

#include "km2100/km_fixture.h"

namespace kmtest {
namespace {

using Strings = std::vector<std::string>;

// Texts and answers together fix the signature that Call uses, so both must match the export's
// real parameter list.
struct Row {
  const char* op;
  std::vector<const char*> texts;  // text arguments
  // Only the number of buffers is given here; their content is not compared by the row test but in
  // the getter tests further down.
  int answers;                     // caller buffers after the texts (0, 1 or 2)
  Strings km2100;                  // traffic
  // Left out, the KM3300 must send the same as the KM2100. An empty list is not the same as
  // leaving it out: it would demand that the KM3300 sends nothing.
  std::optional<Strings> km3300 = std::nullopt;  // when it differs
};

// The shape is coded as ten times the number of texts plus the number of buffers.
// KorPow_GetMasterSlaveMode with no text and two buffers gives 2, and KorPow_GetVoltRange with one
// text and one buffer gives 11. The casts are unchecked, so the code must describe the export
// truly.
int Call(const zntest::Library& lib, CObject* object, const Row& row, char (*answers)[256]) {
  const auto& t = row.texts;
  switch (t.size() * 10 + row.answers) {
    case 0: return lib.Get<int (*)(CObject*)>(row.op)(object);
    case 1: return lib.Get<int (*)(CObject*, char*)>(row.op)(object, answers[0]);
    case 2: return lib.Get<int (*)(CObject*, char*, char*)>(row.op)(object, answers[0], answers[1]);
    case 10: return lib.Get<int (*)(CObject*, const char*)>(row.op)(object, t[0]);
    case 11: return lib.Get<int (*)(CObject*, const char*, char*)>(row.op)(object, t[0], answers[0]);
    case 20: return lib.Get<int (*)(CObject*, const char*, const char*)>(row.op)(object, t[0], t[1]);
  }
  // Stops a row whose shape has no case, instead of calling the export through a wrong signature.
  // A new shape needs its own case above.
  throw std::runtime_error("no call shape");
}

class PowerCommands : public KmTest {};

// All rows share one session, and each is expected to end with status 0, including those that send
// nothing.
TEST_P(PowerCommands, EveryRowSendsItsTraffic) {
  // The text after the letter is compared exactly, including the line feeds that end the first two
  // commands of KorPow_SetListMode. Some rows pin down conversions that are easy to break:
  // KorPow_SetOutputState turns "ON" into 0 and only "1" into 1. The watchdog delay is left out
  // for "0", "-3" and an empty text, while "0.5" and even "x" are sent as given. An empty name in
  // KorPow_SetTrigSource addresses four trigger systems on the KM2100, but gives a single command
  // with an empty name on the KM3300.
  const std::vector<Row> rows = {
      {"KorPow_Cls", {}, 0, {"W *CLS"}},
      {"KorPow_Rst", {}, 0, {"W *RST"}},
      {"KorPow_RemoteMode", {}, 0, {"W SYST:REM"}},
      {"KorPow_LocalMode", {}, 0, {"W SYST:LOC"}},
      {"KorPow_SystemError", {}, 1, {"Q SYST:ERR?"}},
      {"KorPow_SetChannelNum", {"2"}, 0, {}},
      {"KorPow_SetOutputState", {"1"}, 0, {"W OUTP 1"}},
      {"KorPow_SetOutputState", {"ON"}, 0, {"W OUTP 0"}},
      {"KorPow_GetOutputState", {}, 1, {"B OUTP?"}},
      {"KorPow_SetOutputDelay", {"1", "0.5"}, 0, {"W OUTP:DEL:RISE 0.5"}},
      {"KorPow_SetOutputDelay", {"0", "0.5"}, 0, {"W OUTP:DEL:FALL 0.5"}},
      {"KorPow_SetOutputDelay", {"up", "2"}, 0, {"W OUTP:DEL:FALL 2"}},
      {"KorPow_SetOutputSync", {"1"}, 0, {}, Strings{"W OUTP:SYNC 1"}},
      {"KorPow_SetOutputProtectionWatchdog", {"1", "0"}, 0, {"W OUTP:PROT:WDOG 1"}},
      {"KorPow_SetOutputProtectionWatchdog", {"1", "-3"}, 0, {"W OUTP:PROT:WDOG 1"}},
      {"KorPow_SetOutputProtectionWatchdog", {"1", ""}, 0, {"W OUTP:PROT:WDOG 1"}},
      {"KorPow_SetOutputProtectionWatchdog", {"1", "5"}, 0, {"W OUTP:PROT:WDOG 1", "W OUTP:PROT:WDOG:DEL 5"}},
      {"KorPow_SetOutputProtectionWatchdog", {"1", "0.5"}, 0, {"W OUTP:PROT:WDOG 1", "W OUTP:PROT:WDOG:DEL 0.5"}},
      {"KorPow_SetOutputProtectionWatchdog", {"0", "x"}, 0, {"W OUTP:PROT:WDOG 0", "W OUTP:PROT:WDOG:DEL x"}},
      {"KorPow_GetOutputReverse", {}, 1, {"L STAT:QUES?"}},
      {"KorPow_SetPriorityObject", {"VOLT"}, 0, {"W PRI:TYPE VOLT"}},
      {"KorPow_SetPriorityLevel", {"CURR", "2"}, 0, {"W CURR:PRI 2"}},
      {"KorPow_SetRemoteSense", {"ON"}, 0, {"W SENS ON"}},
      {"KorPow_SetFuncMode", {"FIX"}, 0, {"W FUNC:MODE FIX"}},
      {"KorPow_SetMasterSlaveMode", {"master", "3"}, 0, {"W PAR:ROLE master", "W PAR:NUM 3"}},
      {"KorPow_SetMasterSlaveMode", {"MAST", "2"}, 0, {"W PAR:ROLE MAST", "W PAR:NUM 2"}},
      {"KorPow_SetMasterSlaveMode", {"SLAV", "2"}, 0, {"W PAR:ROLE SLAV"}, Strings{"W PAR:ROLE SLAV", "W PAR:NUM 2"}},
      {"KorPow_GetMasterSlaveMode", {}, 2, {"Q PAR:ROLE?", "L PAR:NUM?"}},
      {"KorPow_SetTrigger", {}, 0, {"W *TRG"}},
      {"KorPow_SetTrigSource", {"meter", "BUS"}, 0, {"W TRIG:ACQ:SOUR BUS"}},
      {"KorPow_SetTrigSource", {"Acquire", "BUS"}, 0, {"W TRIG:ACQ:SOUR BUS"}},
      {"KorPow_SetTrigSource", {"arb", "EXT"}, 0, {"W TRIG:ARB:SOUR EXT"}},
      {"KorPow_SetTrigSource", {"dlog", "IMM"}, 0, {"W TRIG:DLOG:SOUR IMM"}},
      {"KorPow_SetTrigSource", {"Elog", "IMM"}, 0, {"W TRIG:ELOG:SOUR IMM"}},
      {"KorPow_SetTrigSource", {"TRAN", "BUS"}, 0, {"W TRIG:TRAN:SOUR BUS"}},
      {"KorPow_SetTrigSource",
       {"", "BUS"},
       0,
       {"W TRIG:ACQ:SOUR BUS", "W TRIG:ARB:SOUR BUS", "W TRIG:DLOG:SOUR BUS", "W TRIG:ELOG:SOUR BUS"},
       Strings{"W TRIG::SOUR BUS"}},
      {"KorPow_SetTrigCurrent", {"x", "2.5"}, 0, {"W CURR:TRIG 2.5"}},
      {"KorPow_SetTrigVoltage", {"x", "12"}, 0, {"W VOLT:TRIG 12"}},
      {"KorPow_SetTrigPower", {"x", "100"}, 0, {}, Strings{"W POW:TRIG 100"}},
      {"KorPow_SetTrigResistance", {"x", "8"}, 0, {}, Strings{"W RES:TRIG 8"}},
      {"KorPow_SetVoltage", {"lowlimit", "1.5"}, 0, {"W VOLT:LIM:NEG 1.5"}},
      {"KorPow_SetVoltage", {"", "12"}, 0, {"W VOLT 12"}},
      {"KorPow_SetVoltage", {"PROT", "14"}, 0, {"W VOLT:PROT 14"}},
      {"KorPow_SetVoltage", {"MaxLimit", "13"}, 0, {"W VOLT:LIM:POS 13"}},
      {"KorPow_SetVoltage", {"limit", "13"}, 0, {"W VOLT:LIM 13"}},
      {"KorPow_SetCurrent", {"LoLim", "0.1"}, 0, {"W CURR:LIM:NEG 0.1"}},
      {"KorPow_SetCurrent", {"", "1"}, 0, {"W CURR 1"}},
      {"KorPow_SetPower", {"HiLimit", "50"}, 0, {"W POW:LIM:POS 50"}},
      {"KorPow_SetPower", {"", "50"}, 0, {"W POW 50"}},
      {"KorPow_SetVoltRange", {"HIGH"}, 0, {"W VOLT:RANG HIGH"}},
      {"KorPow_GetVoltRange", {"MAX"}, 1, {"S VOLT:RANG? MAX"}},
      {"KorPow_SetVoltProtect", {"15"}, 0, {"W VOLT:PROT 15"}},
      {"KorPow_SetVoltProtState", {"ON"}, 0, {"W VOLT:PROT:STAT ON"}},
      {"KorPow_SetVoltRiseTime", {"0.1"}, 0, {"W VOLT:RISE 0.1"}},
      {"KorPow_SetVoltFallTime", {"0.2"}, 0, {"W VOLT:FALL 0.2"}},
      {"KorPow_SetVoltSlewPositive", {"1"}, 0, {"W VOLT:SLEW:POS 1"}},
      {"KorPow_SetVoltSlewNegative", {"2"}, 0, {"W VOLT:SLEW:NEG 2"}},
      {"KorPow_SetCurrRange", {"5"}, 0, {"W CURR:LIM 5"}, Strings{"W CURR:RANG 5"}},
      {"KorPow_GetCurrRange", {"MAX"}, 1, {"S CURR:LIM? MAX"}, Strings{"S CURR:RANG? MAX"}},
      {"KorPow_SetCurrSlewPositive", {"3"}, 0, {"W CURR:SLEW:POS 3"}},
      {"KorPow_SetCurrSlewNegative", {"4"}, 0, {"W CURR:SLEW:NEG 4"}},
      {"KorPow_SetPowRange", {"200"}, 0, {"W POW:LIM 200"}, Strings{"W POW:RANG 200"}},
      {"KorPow_SetPowSlewPositive", {"5"}, 0, {"W POW:SLEW:POS 5"}},
      {"KorPow_SetPowSlewNegative", {"6"}, 0, {"W POW:SLEW:NEG 6"}},
      {"KorPow_SetResistance", {"sink", "2"}, 0, {"W SINK:RES 2"}},
      {"KorPow_SetResistance", {"State", "1"}, 0, {"W SINK:RES:STAT 1"}, Strings{"W RES 1"}},
      {"KorPow_SetResistance", {"", "3"}, 0, {"W RES 3"}},
      {"KorPow_SetResistance", {"INT", "4"}, 0, {"W RES:INT 4"}, Strings{"W RES 4"}},
      {"KorPow_SetFrequency", {"50"}, 0, {}},
      {"KorPow_SetListState", {"1"}, 0, {}},
      {"KorPow_GetListState", {}, 1, {}},
      {"KorPow_SetListMode", {"CURR"}, 0, {"W ARB:FUNC:SHAP UDEF\n", "W ARB:UDEF:TRI 0\n", "W ARB:FUNC:TYPE CURR"}},
      {"KorPow_SetListRepeat", {"3"}, 0, {"W ARB:UDEF:REP 3"}, Strings{"W ARB:COUN 3"}},
      {"KorPow_SetListStep", {"4"}, 0, {"W ARB:UDEF:COUN 4"}},
      {"KorPow_SetListVolt", {"1", "5"}, 0, {"W ARB:UDEF:LEV 1,5"}},
      {"KorPow_SetListWidth", {"1", "0.5"}, 0, {"W ARB:UDEF:DWEL 1,0.5"}},
      {"KorPow_SetListSlope", {"2", "0.1"}, 0, {"W ARB:UDEF:SLEW 2,0.1"}},
      {"KorPow_SetListTermStatus", {"on"}, 0, {"W ARB:TERM:LAST 1"}},
      {"KorPow_SetListTermStatus", {"Last"}, 0, {"W ARB:TERM:LAST 1"}},
      {"KorPow_SetListTermStatus", {"NORMAL"}, 0, {"W ARB:TERM:LAST 0"}},
      {"KorPow_SetListSave", {"1"}, 0, {"W ARB:SAVE 1"}},
      {"KorPow_SetListRecall", {"2"}, 0, {"W ARB:REC 2"}},
      {"KorPow_GetStatQuesCond", {}, 1, {"L STAT:QUES?"}},
      {"KorPow_GetStatOperCond", {}, 1, {"L STAT:OPER?"}},
  };
  Open();
  // Range queries carry a parameter the model does not parse.
  for (const char* query : {"VOLT:RANG? MAX", "CURR:LIM? MAX", "CURR:RANG? MAX"})
    znsim::Hub::Get().ScriptReply(kLan, query, "60", 0);
  for (const Row& row : rows) {
    // Two buffers are enough, since no call shape takes more. They are fresh for each row, so
    // nothing is carried over from an earlier answer.
    char answers[2][256] = {};
    // Without this the traffic of the earlier rows would be part of the comparison.
    Mark();
    const int status = Call(*lib_, Object(), row, answers);
    // The KM3300 list is used only when the model is the KM3300 and the row has one.
    // KorPow_SetCurrRange with "5" therefore expects "W CURR:RANG 5" there and "W CURR:LIM 5" on
    // the KM2100.
    const Strings& expected = Is3300() && row.km3300 ? *row.km3300 : row.km2100;
    EXPECT_EQ(Traffic(), expected) << row.op << " " << (row.texts.empty() ? "" : row.texts[0]);
    EXPECT_EQ(status, 0) << row.op;
    EXPECT_EQ(LastStatus(), 0) << row.op;
  }
}

// Nothing is opened here. KorPow_SetChannelNum is among the rows because it sends nothing even
// with a session, yet it must still be refused without one.
TEST_P(PowerCommands, RefusedWithoutSession) {
  char answers[2][256] = {};
  // The traffic lists are left empty because this loop does not compare them; the check after it
  // covers all the calls at once.
  for (const Row& row : std::vector<Row>{{"KorPow_Cls", {}, 0, {}},
                                         {"KorPow_SetVoltage", {"", "1"}, 0, {}},
                                         {"KorPow_GetOutputState", {}, 1, {}},
                                         {"KorPow_SetListStart", {"x"}, 0, {}},
                                         {"KorPow_SetChannelNum", {"1"}, 0, {}}}) {
    EXPECT_EQ(Call(*lib_, Object(), row, answers), -201) << row.op;
  }
  EXPECT_TRUE(Traffic().empty());
  // The refusals return -201 but do not store it, so the status from before any open remains. The
  // cast turns the unsigned constant into the negative int that the status is held as,
  // -1074135040.
  EXPECT_EQ(LastStatus(), static_cast<int>(0xBFFA0000u));
}

// Start and end are each one call that sends a fixed series of commands, so the order of the
// traffic is compared as well as its content.
TEST_P(PowerCommands, ListStartAndEndSequences) {
  Open();
  using Value = int (*)(CObject*, intptr_t);
  // The second parameter is a pointer-sized integer and not a text, which is why these calls
  // bypass Row and Call.
  EXPECT_EQ(Export<Value>("KorPow_SetListStart")(Object(), 0), 0);
  // The first three writes are those of KorPow_SetListMode with VOLT. The error queue is then read
  // twice, once after the mode is set and once after the step count and the end state.
  EXPECT_EQ(Traffic(), (Strings{"W ARB:FUNC:SHAP UDEF\n", "W ARB:UDEF:TRI 0\n", "W ARB:FUNC:TYPE VOLT", "Q SYST:ERR?",
                                "W ARB:UDEF:COUN 1", "W ARB:TERM:LAST 0", "Q SYST:ERR?"}));
  Mark();
  EXPECT_EQ(Export<Value>("KorPow_SetListEnd")(Object(), 0), 0);
  // The list is saved before the ARB system is initiated, and the error query comes last so that
  // it follows both steps.
  EXPECT_EQ(Traffic(), (Strings{"W ARB:SAVE 1", "W INIT:ARB", "Q SYST:ERR?"}));
}

// A sequence goes on after a failed step and returns the status of a later one. A return of 0
// therefore does not prove that each command got through.
TEST_P(PowerCommands, FailedStepDoesNotStopASequence) {
  Open();
  znsim::Fault f;
  f.function = "KMC_WriteString";
  // As an unsigned number this is 0xBFFF0015, the VISA timeout error.
  f.status = -1073807339;
  znsim::Hub::Get().PlanFault(f);  // the first write of the start sequence fails
  using Value = int (*)(CObject*, intptr_t);
  EXPECT_EQ(Export<Value>("KorPow_SetListStart")(Object(), 0), 0);
  // The same seven steps as in an undisturbed start: the failed write is recorded too and the six
  // after it still follow.
  EXPECT_EQ(Traffic().size(), 7u);
  // Two commands: the second's status is returned.
  znsim::Hub::Get().PlanFault(f);
  // The fault hits the switch command. The delay command after it succeeds, and its 0 hides the
  // earlier failure from the caller.
  EXPECT_EQ(Export<int (*)(CObject*, const char*, const char*)>("KorPow_SetOutputProtectionWatchdog")(Object(), "1", "5"), 0);
  // Moves the fault to the second write of the next call, the delay command, whose status is the
  // one returned. The fault has to be planned again because the earlier one is already used up.
  f.nth = 2;
  znsim::Hub::Get().PlanFault(f);
  EXPECT_EQ(Export<int (*)(CObject*, const char*, const char*)>("KorPow_SetOutputProtectionWatchdog")(Object(), "1", "5"),
            -1073807339);
  // The delay command was the last one sent, so its failure is also what remains as the last
  // status.
  EXPECT_EQ(LastStatus(), -1073807339);
}

// Setting the role and setting the number are separated by a pause of 10 ms, which is checked by
// the time that passed and by its place between the writes.
TEST_P(PowerCommands, MasterSlavePauseOnTheTestClock) {
  Open();
  // Has to come before the start time is taken; otherwise the two readings would come from
  // different clocks.
  znsim::Hub::Get().UseTestClock(true);
  const int64_t start = znsim::Hub::Get().NowNs();
  EXPECT_EQ(Export<int (*)(CObject*, const char*, const char*)>("KorPow_SetMasterSlaveMode")(Object(), "MASTer", "2"), 0);
  // 10 ms are 10'000'000 ns. The check is a lower bound, so time that other calls may add does not
  // break it.
  EXPECT_GE(znsim::Hub::Get().NowNs() - start, 10'000'000);
  const auto calls = Calls({"KMC_WriteString", "Sleep"});
  // Three calls in order: the role, the pause and the number. The filter keeps other recorded
  // calls out, so that the index below points at the pause.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1].function, "Sleep");
  // The recorded argument is in milliseconds, unlike the clock readings above.
  EXPECT_EQ(calls[1].args, "10");
}

// Covers what the row test leaves out: the text each getter writes, both after a failure and for
// scripted replies.
TEST_P(PowerCommands, GettersAnswers) {
  Open();
  using Out1 = int (*)(CObject*, char*);
  using Getter = int (*)(CObject*, const char*, char*);
  // The marker shows whether a failed call wrote to the buffer. It works for the first getter
  // only, as the later ones overwrite it.
  char answer[256] = "untouched";
  // A failed range query leaves the buffer; a failed state query answers 0.
  znsim::Fault f;
  f.function = "KMC_QuerySingle";
  f.status = -1073807339;
  znsim::Hub::Get().PlanFault(f);
  EXPECT_EQ(Export<Getter>("KorPow_GetVoltRange")(Object(), "MAX", answer), -1073807339);
  EXPECT_STREQ(answer, "untouched");
  // Only the function changes; the status set above is kept for the second failure.
  f.function = "KMC_QueryBool";
  znsim::Hub::Get().PlanFault(f);
  EXPECT_EQ(Export<Out1>("KorPow_GetOutputState")(Object(), answer), -1073807339);
  // The getter writes "0" although the query failed. The text alone looks like an output that is
  // off, so a caller has to check the returned status first.
  EXPECT_STREQ(answer, "0");

  // 1024 is 2 to the power of 10, a register value with only bit 10 set. The getter reduces it to
  // "1" instead of handing out the number.
  znsim::Hub::Get().ScriptReply(kLan, "STAT:QUES?", "1024");
  EXPECT_EQ(Export<Out1>("KorPow_GetOutputReverse")(Object(), answer), 0);
  EXPECT_STREQ(answer, "1");
  znsim::Hub::Get().ScriptReply(kLan, "VOLT:RANG? MAX", "60");
  EXPECT_EQ(Export<Getter>("KorPow_GetVoltRange")(Object(), "MAX", answer), 0);
  // The range is formatted with six decimals whatever the instrument sent, so "60" comes back as
  // "60.000000".
  EXPECT_STREQ(answer, "60.000000");
  // A negative reply shows that the register value is handled as a signed number and keeps its
  // sign in the text.
  znsim::Hub::Get().ScriptReply(kLan, "STAT:OPER?", "-7");
  EXPECT_EQ(Export<Out1>("KorPow_GetStatOperCond")(Object(), answer), 0);
  EXPECT_STREQ(answer, "-7");
}

// Each getter here has a fixed answer in simulation, and the driver sees none of the calls.
TEST_P(PowerCommands, SimulationAnswersWithoutTraffic) {
  // The section name must be that of the model under test, and the file is written before the open
  // so that the session starts out simulated.
  WriteSettings(Is3300() ? "[KM3300]\nSimulate=1\n" : "[KM2100]\nSimulate=1\n");
  Open();
  using Out1 = int (*)(CObject*, char*);
  using Out2 = int (*)(CObject*, char*, char*);
  using Getter = int (*)(CObject*, const char*, char*);
  // Both buffers start with a text, so that the empty role expected below proves a write and not
  // an untouched buffer.
  char a[256] = "x", b[256] = "x";
  EXPECT_EQ(Export<Out1>("KorPow_GetOutputState")(Object(), a), 0);
  EXPECT_STREQ(a, "1");
  EXPECT_EQ(Export<Out1>("KorPow_GetOutputReverse")(Object(), a), 0);
  EXPECT_STREQ(a, "0");
  EXPECT_EQ(Export<Getter>("KorPow_GetVoltRange")(Object(), "", a), 0);
  EXPECT_STREQ(a, "100.000000");
  EXPECT_EQ(Export<Getter>("KorPow_GetCurrRange")(Object(), "", a), 0);
  // The current range comes without decimals, while the voltage range above has six. The two texts
  // must not be expected to share one format.
  EXPECT_STREQ(a, "20");
  EXPECT_EQ(Export<Out2>("KorPow_GetMasterSlaveMode")(Object(), a, b), 0);
  EXPECT_STREQ(a, "");
  EXPECT_STREQ(b, "1");
  EXPECT_TRUE(Traffic().empty());
}

// 150 digits after "VOLT " make a command of 155 characters. The test would fail if the command
// were built in a buffer too short for it and cut off.
TEST_P(PowerCommands, LongCommandIsSentWhole) {
  Open();
  const std::string value(150, '9');
  EXPECT_EQ(Export<int (*)(CObject*, const char*, const char*)>("KorPow_SetVoltage")(Object(), "", value.c_str()), 0);
  EXPECT_EQ(Traffic(), Strings{"W VOLT " + value});
}

// Alias names are matched as whole words without regard to case. What is not an alias is passed on
// as written: "LowLimits" has one letter too many and stays "LowLimits", and "NEG" is not expanded
// to "LIM:NEG".
TEST_P(PowerCommands, LimitNameAliases) {
  Open();
  struct Alias {
    const char* name;
    // The part that follows "CURR:" in the command, so "HiLim" must give "W CURR:LIM:POS 1".
    const char* mapped;
  } aliases[] = {{"LLim", "LIM:NEG"},   {"LLimit", "LIM:NEG"},  {"LoLim", "LIM:NEG"},   {"LoLimit", "LIM:NEG"},
                 {"LowLim", "LIM:NEG"}, {"LOWLIMIT", "LIM:NEG"}, {"MinLim", "LIM:NEG"}, {"minlimit", "LIM:NEG"},
                 {"HLim", "LIM:POS"},   {"HLimit", "LIM:POS"},  {"HiLim", "LIM:POS"},   {"HiLimit", "LIM:POS"},
                 {"HighLim", "LIM:POS"}, {"HighLimit", "LIM:POS"}, {"MaxLim", "LIM:POS"}, {"MAXLIMIT", "LIM:POS"},
                 {"Lim", "LIM"},         {"LIMIT", "LIM"},       {"NEG", "NEG"},         {"LowLimits", "LowLimits"}};
  for (const Alias& a : aliases) {
    // Each alias is compared with exactly one command, so the traffic of the alias before it has
    // to be dropped first.
    Mark();
    // The returned status is not looked at, since this test is about the text that is sent.
    Export<int (*)(CObject*, const char*, const char*)>("KorPow_SetCurrent")(Object(), a.name, "1");
    EXPECT_EQ(Traffic(), Strings{std::string("W CURR:") + a.mapped + " 1"}) << a.name;
  }
}

// Runs each test once per library; where the models differ, the rows or Is3300() choose the
// expectation.
INSTANTIATE_TEST_SUITE_P(Models, PowerCommands, ::testing::ValuesIn(Libraries()), LibraryName);

}  // namespace
}  // namespace kmtest
