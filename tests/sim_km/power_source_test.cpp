// The simulated KM power source through the driver: settings kept per channel, the
// readings that follow them, identification per model, status words, errors.
#include <cstdio>

#include "sim/km_models/km_models.h"
#include "tests/sim_km/kmc_lib.h"

namespace kmctest {
namespace {

using znsim::km::ChannelKey;

// A setting made on channel 2 is answered there and leaves channel 1 at its default,
// unless the setting belongs to the whole instrument.
TEST_F(KmcTest, SettingsRoundTripPerChannel) {
  struct Case {
    std::string command;
    std::string query;
    std::string reply;         // on channel 2
    std::string otherChannel;  // on channel 1
  };
  // Short and long spellings, either letter case and optional nodes reach the same setting: the
  // full SOURce:VOLTage:LEVel:IMMediate is read back with VOLT?. In the ARB:UDEF rows the first
  // number picks the step and the second is its value, so "3,5.5" is read back by asking for step
  // 3.
  const std::vector<Case> cases = {
      {"VOLT 12.5", "VOLT?", "12.5", "0"},
      {"SOURce:VOLTage:LEVel:IMMediate 7", "VOLT?", "7", "0"},
      {"volt:rang 50", "VOLTage:RANGe? MAX", "50", "100"},
      {"CURR:LIM 8", "CURR:LIM? 1", "8", "20"},
      {"CURR:LIM:POS 3", "CURR:LIM:POS?", "3", "0"},
      {"VOLT:LIM:NEG 1.5", "VOLT:LIM:NEG?", "1.5", "0"},
      {"POW:SLEW:NEG 250", "POW:SLEW:NEG?", "250", "0"},
      {"OUTP ON", "OUTP?", "1", "0"},
      {"OUTP 1", "OUTPut?", "1", "0"},
      {"VOLT:PROT:STAT OFF", "VOLT:PROT:STAT?", "0", "0"},
      {"OUTP:DEL:RISE 0.5", "OUTP:DEL:RISE?", "0.5", "0"},
      {"TRIG:ACQ:SOUR BUS", "TRIG:ACQ:SOUR?", "BUS", "IMM"},
      {"ARB:UDEF:LEV 3,5.5", "ARB:UDEF:LEV? 3", "5.5", "0"},
      {"ARB:UDEF:DWEL 2, 0.25", "ARB:UDEF:DWEL? 2", "0.25", "0"},
      {"FUNC:MODE CC", "FUNC:MODE?", "CC", "FIX"},
      {"XYZ:NEW 4,5", "XYZ:NEW?", "4,5", "0"},  // no row: kept as sent
      {"SYST:FUNC LOAD", "SYST:FUNC?\n", "LOAD", "LOAD"},  // the whole instrument's
      {"PAR:ROLE MAST", "PAR:ROLE?", "MAST", "MAST"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // Returns both channels to their defaults, so that what an earlier row set cannot pass for
    // this row's result. It comes before the channel is chosen because it also selects channel 1
    // again.
    ASSERT_EQ(Write("*RST"), VI_SUCCESS);
    ASSERT_EQ(Write("INST:NSEL 2"), VI_SUCCESS);
    ASSERT_EQ(Write(c.command), VI_SUCCESS);
    EXPECT_EQ(Query(c.query), c.reply);
    ASSERT_EQ(Write("INST:NSEL 1"), VI_SUCCESS);
    EXPECT_EQ(Query(c.query), c.otherChannel);
    // Also proves that the unknown header in the list is accepted without queueing an error.
    EXPECT_EQ(Query("SYST:ERR?"), "0,\"No error\"");
  }
}

TEST_F(KmcTest, SettingsAreKeptUnderDocumentedStateKeys) {
  // Selects channel 2 by name; INST:NSEL does the same by number.
  ASSERT_EQ(Write("INST CH2"), VI_SUCCESS);
  ASSERT_EQ(Write("VOLT 12.5"), VI_SUCCESS);
  ASSERT_EQ(Write("ARB:UDEF:LEV 3,5.5"), VI_SUCCESS);
  ASSERT_EQ(Write("SYST:FUNC LOAD"), VI_SUCCESS);
  // A reference to the live state, so the checks after *RST see its effect without fetching it
  // again.
  auto& state = Instrument().State();
  EXPECT_EQ(state[ChannelKey(2, "VOLT")], "12.5");
  // A stepped setting adds the step to its key after a space, which gives each step an entry of
  // its own.
  EXPECT_EQ(state[ChannelKey(2, "ARB:UDEF:LEV") + " 3"], "5.5");
  // A setting of the whole instrument has no channel in its key.
  EXPECT_EQ(state["SYST:FUNC"], "LOAD");
  // *RST removes the settings, not what a test put there.
  state[znsim::km::kQuesKey] = "8";
  ASSERT_EQ(Write("*RST"), VI_SUCCESS);
  // Uses count because operator[] would create the entry it is looking for.
  EXPECT_EQ(state.count(ChannelKey(2, "VOLT")), 0u);
  EXPECT_EQ(state.count("SYST:FUNC"), 0u);
  EXPECT_EQ(state[znsim::km::kQuesKey], "8");
  EXPECT_EQ(Query("INST:NSEL?"), "1");
}

TEST_F(KmcTest, FreshInstrumentAnswers) {
  struct Case {
    std::string query;
    std::string reply;
  };
  // A trailing newline in the query makes no difference to the answer, and a header the model does
  // not know answers "0".
  const std::vector<Case> cases = {
      {"*IDN?", "ZN,KM2100,SN000001,1.00"},
      {"*OPC?", "1"},
      {"SYST:ERR?", "0,\"No error\""},
      {"SYST:FUNC?\n", "SOUR"},
      {"SYST:MACH:MODE?", "SOURCE_C"},
      {"PROD:TYPE?\n", "2100"},
      {"PROD:TYPE?", "2100"},
      {"STAT:QUES?", "0"},
      {"STAT:OPER?", "0"},
      {"SYSTem:ANTI:ACCEss?", "0"},
      {"PAR:ROLE?", "SING"},
      {"PAR:NUM?", "1"},
      {"INST:NSEL?", "1"},
      {"INST?", "CH1"},
      {"INST:SEL?", "CH1"},
      {"VOLT:RANG? MAX", "100"},
      {"CURR:RANG? MAX", "20"},
      {"NO:SUCH:THING?", "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Query(c.query), c.reply) << c.query;
}

TEST_F(KmcTest, ReadingsFollowTheSettings) {
  // Set 12.5 V and 2.5 A: current 1.25, power 15.625, 0.125 Ah, 1.5625 Wh.
  ASSERT_EQ(Write("VOLT 12.5"), VI_SUCCESS);
  ASSERT_EQ(Write("CURR 2.5"), VI_SUCCESS);
  struct Case {
    std::string query;
    std::string reply;
  };
  // Nothing varies in the simulation, so MIN, MAX, LOW and HIGH of a quantity give its plain
  // reading, as do the LOC and REM voltages.
  const std::vector<Case> cases = {
      {"FETC?", "12.5,1.25,15.625,0.125,1.5625"},  {"MEAS?", "12.5,1.25,15.625,0.125,1.5625"},
      {"MEAS:VOLT?", "12.5"},  {"MEAS:VOLT:MIN?", "12.5"},  {"MEAS:VOLT:HIGH?", "12.5"},
      {"FETC:VOLT:LOW?", "12.5"},  {"FETC:LOC:VOLT?", "12.5"},  {"FETC:REM:VOLT?", "12.5"},
      {"MEAS:REM:VOLT?", "12.5"},  {"MEAS:CURR?", "1.25"},  {"FETC:CURR:MAX?", "1.25"},
      {"MEAS:CURR:LOW?", "1.25"},  {"MEAS:POW?", "15.625"},  {"FETC:POW:MIN?", "15.625"},
      {"MEAS:POW:HIGH?", "15.625"},  {"MEAS:AHO?", "0.125"},  {"FETC:CAP?", "0.125"},
      {"MEAS:CAP?", "0.125"},  {"MEAS:WHO?", "1.5625"},  {"FETC:ENER?", "5625"},
      {"FETCh:VOLTage?", "12.5"},  {"measure:power?", "15.625"},
  };
  for (const Case& c : cases) EXPECT_EQ(Query(c.query), c.reply) << c.query;

  // The five-number reply reads with the scan format its readers use.
  float v[5] = {};
  // sscanf returns the number of fields it converted, so 5 means that the separators matched as
  // well.
  EXPECT_EQ(std::sscanf(Query("FETC?").c_str(), "%f,%f,%f,%f,%f", &v[0], &v[1], &v[2], &v[3], &v[4]), 5);
  EXPECT_FLOAT_EQ(v[4], 1.5625f);

  // Each channel reads its own settings.
  ASSERT_EQ(Write("INST:NSEL 2"), VI_SUCCESS);
  ASSERT_EQ(Write("VOLT 4"), VI_SUCCESS);
  ASSERT_EQ(Write("CURR 1"), VI_SUCCESS);
  // Same rule as on channel 1: current is half the set 1 A, power is 4 x 0.5 = 2, and the last two
  // are a tenth of current and of power.
  EXPECT_EQ(Query("FETC?"), "4,0.5,2,0.05,0.2");
  ASSERT_EQ(Write("INST:NSEL 1"), VI_SUCCESS);
  // Channel 1 still reads the voltage set at the start of the test.
  EXPECT_EQ(Query("MEAS:VOLT?"), "12.5");
}

// The Model option given at opening decides the identity. A test can then replace either text
// through the state, and the next query answers with the replacement.
TEST_F(KmcTest, IdentityPerModel) {
  struct Case {
    const char* options;
    std::string idn;
    std::string productType;
  };
  const std::vector<Case> cases = {
      {"Model=km_power", "ZN,KM2100,SN000001,1.00", "2100"},
      {"Model=km3300_power", "ZN,KM3300,SN000001,1.00", "3300"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    // The counter gives each model its own resource, hence its own instrument and state.
    const std::string resource = "TCPIP0::10.1.1." + std::to_string(++n) + "::INSTR";
    // Opened beside the fixture's session, so the queries below have to name it.
    ViSession session = Open(resource, c.options);
    EXPECT_EQ(Query("*IDN?", nullptr, session), c.idn);
    EXPECT_EQ(Query("PROD:TYPE?\n", nullptr, session), c.productType);
    auto& state = Instrument(resource).State();
    state[znsim::km::kIdnKey] = "ZN,TEST,1,2";
    state[znsim::km::kProductTypeKey] = "7";
    EXPECT_EQ(Query("*IDN?", nullptr, session), "ZN,TEST,1,2");
    EXPECT_EQ(Query("PROD:TYPE?\n", nullptr, session), "7");
  }
}

// The words are kept as decimal text and converted by KMC_QueryLong. Several bits can be set at
// once: 768 is 512 + 256. The COND form reads the same word as the short query.
TEST_F(KmcTest, StatusWordsComeFromTheState) {
  struct Case {
    const char* key;
    std::string value;
    const char* query;
    ViInt32 word;
  };
  const std::vector<Case> cases = {
      {znsim::km::kQuesKey, "1024", "STAT:QUES?", 1024},  {znsim::km::kQuesKey, "1", "STATus:QUEStionable?", 1},
      {znsim::km::kQuesKey, "768", "STAT:QUES:COND?", 768}, {znsim::km::kOperKey, "16", "STAT:OPER?", 16},
      {znsim::km::kOperKey, "0", "STAT:OPER:COND?", 0},   {znsim::km::kReverseKey, "1", "SYSTem:ANTI:ACCEss?", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    Instrument().State()[c.key] = c.value;
    // Starts at -1 because one case expects 0, which an untouched variable could otherwise pass
    // for.
    ViInt32 word = -1;
    EXPECT_EQ(kmc.QueryLong(vi, c.query, &word), VI_SUCCESS);
    EXPECT_EQ(word, c.word);
  }
}

TEST_F(KmcTest, ErrorsQueueForRefusedCommands) {
  struct Case {
    std::string command;
    std::string error;
  };
  // The instrument has channels 1 and 2, so 0 and 3 are out of range. An unknown name or switch
  // word is an illegal value, while "ARB:UDEF:LEV 3" names a step but lacks the value for it.
  const std::vector<Case> cases = {
      {"INST:NSEL 3", "-222,\"Data out of range\""},
      {"INST:NSEL 0", "-222,\"Data out of range\""},
      {"INST:SEL CHX", "-224,\"Illegal parameter value\""},
      {"OUTP MAYBE", "-224,\"Illegal parameter value\""},
      {"VOLT", "-109,\"Missing parameter\""},
      {"ARB:UDEF:LEV 3", "-109,\"Missing parameter\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // The write itself succeeds, since the text was delivered; the refusal shows only in the
    // instrument's error queue.
    ASSERT_EQ(Write(c.command), VI_SUCCESS);
    EXPECT_EQ(Query("SYST:ERR?"), c.error);
    // Reading an error removes it, and the second query proves that just one was queued.
    EXPECT_EQ(Query("SYST:ERR?"), "0,\"No error\"");
  }
  // Nothing was changed by them.
  EXPECT_EQ(Query("INST:NSEL?"), "1");
  EXPECT_EQ(Query("OUTP?"), "0");
  // *CLS empties the queue.
  ASSERT_EQ(Write("INST:NSEL 9"), VI_SUCCESS);
  ASSERT_EQ(Write("*CLS"), VI_SUCCESS);
  EXPECT_EQ(Query("SYST:ERR?"), "0,\"No error\"");
}

TEST_F(KmcTest, SeveralCommandsOnOneLine) {
  ASSERT_EQ(Write("VOLT 5;CURR 2"), VI_SUCCESS);
  // Replies to queries sent on one line come back as one line, joined with ';'.
  EXPECT_EQ(Query("VOLT?;CURR?"), "5;2");
  // A command after ';' continues the path of the one before it.
  ASSERT_EQ(Write("OUTP:PROT:WDOG 1;WDOG:DEL 5"), VI_SUCCESS);
  // The leading colon starts again from the root; without it the path of the previous query would
  // be continued.
  EXPECT_EQ(Query("OUTP:PROT:WDOG?;:OUTP:PROT:WDOG:DEL?"), "1;5");
  ASSERT_EQ(Write("VOLT 6\nCURR 3\n"), VI_SUCCESS);  // one write of two lines
  // Shows that both lines took effect: 6 V times half of 3 A is 9 W.
  EXPECT_EQ(Query("MEAS:POW?"), "9");
}

// Every query the power-source wrappers send, with the entry they send it through,
// parses and leaves nothing behind for the next read.
TEST_F(KmcTest, WrapperQueriesParseWithTheirEntry) {
  // Names the driver call that a query goes through, which also fixes the type its reply is parsed
  // into.
  enum Entry { String, Bool, Long, Single };
  struct Case {
    Entry entry;
    std::string query;
  };
  const std::vector<Case> cases = {
      {String, "*IDN?"}, {String, "SYST:MACH:MODE?"}, {String, "PROD:TYPE?\n"}, {String, "PROD:TYPE?"},
      {String, "SYST:FUNC?\n"}, {String, "SYST:ERR?"}, {String, "PAR:ROLE?"}, {Bool, "OUTP?"},
      {Long, "STAT:QUES?"}, {Long, "STAT:OPER?"}, {Long, "PAR:NUM?"}, {Single, "VOLT:RANG? MAX"},
      {Single, "CURR:LIM? MAX"}, {Single, "CURR:RANG? MAX"}, {Single, "FETC?"}, {Single, "FETC:CAP?"},
      {Single, "FETC:VOLT:MIN?"}, {Single, "FETC:VOLT:MAX?"}, {Single, "FETC:VOLT:LOW?"},
      {Single, "FETC:VOLT:HIGH?"}, {Single, "FETC:CURR:MIN?"}, {Single, "FETC:CURR:MAX?"},
      {Single, "FETC:CURR:LOW?"}, {Single, "FETC:CURR:HIGH?"}, {Single, "FETC:POW:MIN?"},
      {Single, "FETC:POW:MAX?"}, {Single, "FETC:ENER?"}, {Single, "FETC:LOC:VOLT?"},
      {Single, "FETC:REM:VOLT?"}, {Single, "MEAS?"}, {Single, "MEAS:VOLT?"}, {Single, "MEAS:VOLT:MIN?"},
      {Single, "MEAS:VOLT:MAX?"}, {Single, "MEAS:VOLT:LOW?"}, {Single, "MEAS:VOLT:HIGH?"},
      {Single, "MEAS:CURR?"}, {Single, "MEAS:CURR:MIN?"}, {Single, "MEAS:CURR:MAX?"},
      {Single, "MEAS:CURR:LOW?"}, {Single, "MEAS:CURR:HIGH?"}, {Single, "MEAS:POW?"},
      {Single, "MEAS:POW:MIN?"}, {Single, "MEAS:POW:MAX?"}, {Single, "MEAS:POW:LOW?"},
      {Single, "MEAS:POW:HIGH?"}, {Single, "MEAS:CAP?"}, {Single, "MEAS:ENER?"}, {Single, "MEAS:AHO?"},
      {Single, "MEAS:WHO?"}, {Single, "MEAS:REM:VOLT?"}, {Single, "SYSTem:ANTI:ACCEss?"},
  };
  // The outputs are shared by all cases and their values are not compared; the test looks at the
  // status and at what is left unread.
  char text[znsim::kmc::kReplySize];
  ViBoolean flag = 0;
  ViInt32 word = 0;
  float value = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    ViStatus status = c.entry == String ? kmc.QueryString(vi, c.query.c_str(), text)
                      : c.entry == Bool ? kmc.QueryBool(vi, c.query.c_str(), &flag)
                      : c.entry == Long ? kmc.QueryLong(vi, c.query.c_str(), &word)
                                        : kmc.QuerySingle(vi, c.query.c_str(), &value);
    EXPECT_EQ(status, VI_SUCCESS);
    // A reply may hold more than its entry returns: FETC? answers five numbers and KMC_QuerySingle
    // gives back one float. The rest has to be consumed as well, or the next query would read it
    // as its own answer.
    EXPECT_FALSE(Instrument().HasOutput());
  }
}

}  // namespace
}  // namespace kmctest
