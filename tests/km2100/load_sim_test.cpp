// The simulated load behind the wrapper: settings kept per channel, "FUNC?" answers,
// transient settings by function, and no instrument error for any command the load
// sends.
#include "km2100/load_fixture.h"
#include "sim/km_models/km_models.h"

namespace kmtest {
namespace {

using znsim::km::ChannelKey;

// Commands reach the simulated load in two ways: through the wrapper's operations, or written
// straight to its session by the hub. Results are read from the instrument's stored state or
// through the wrapper's queries, so each side can be checked against the other.
class LoadSimulation : public LoadTest {
 protected:
  void SelectChannel(int channel) {
    // Bypasses the wrapper, which is not told of the change. ASSERT leaves only this helper when
    // it fails, so the calling test carries on.
    ASSERT_EQ(znsim::Hub::Get().WriteTo(Session(), "INST:NSEL " + std::to_string(channel) + "\n"), 0);
  }
  std::string Answer(const LoadCall& call) {
    // The status check does not stop the test: after a failure the caller still gets whatever is
    // in the buffer, which is an empty string if nothing was written.
    char answers[2][256] = {};
    EXPECT_EQ(Call(call, answers), 0) << call.op;
    return answers[0];
  }
  std::string Setting(int channel, const std::string& header) {
    auto& state = Instrument().State();
    // Looks the key up without creating it, so checking a setting never changes the instrument's
    // state. "(none)" separates a setting never made from one that is empty.
    auto it = state.find(ChannelKey(channel, header));
    return it == state.end() ? "(none)" : it->second;
  }
  std::string NextError() { return Answer({"KorLoad_SystemError", {}, 1}); }
};

TEST_P(LoadSimulation, SettingsAreKeptPerChannel) {
  // The stored text is the instrument's normal form, not always the argument: "ON" becomes 1,
  // "OFF" becomes 0 and "cv" becomes VOLT. For the input delay the first text picks the edge: "1"
  // stores the rise time and "0" the fall time.
  struct Case {
    LoadCall set;
    const char* header;
    const char* stored;
  } cases[] = {
      {{"KorLoad_SetInputState", {"1"}}, "INP", "1"},
      {{"KorLoad_SetInputSync", {"ON"}}, "INP:SYNC", "1"},
      {{"KorLoad_SetInputDelay", {"1", "0.5"}}, "INP:DEL:RISE", "0.5"},
      {{"KorLoad_SetInputDelay", {"0", "0.25"}}, "INP:DEL:FALL", "0.25"},
      {{"KorLoad_SetFunction", {"cv"}}, "FUNC", "VOLT"},
      {{"KorLoad_SetCurrent", {"", "2.5"}}, "CURR", "2.5"},
      {{"KorLoad_SetVoltOn", {"3"}}, "VOLT:ON", "3"},
      {{"KorLoad_SetVoltLatch", {"OFF"}}, "VOLT:LATC", "0"},
      {{"KorLoad_SetCurrProtect", {"11"}}, "CURR:PROT", "11"},
      {{"KorLoad_SetCurrProtState", {"ON"}}, "CURR:PROT:STAT", "1"},
      {{"KorLoad_SetCurrRiseTime", {"0.1"}}, "CURR:RISE", "0.1"},
      {{"KorLoad_SetCurrFallTime", {"0.2"}}, "CURR:FALL", "0.2"},
      {{"KorLoad_SetResRange", {"HIGH"}}, "RES:RANG", "HIGH"},
      {{"KorLoad_SetListTermStatus", {"LAST"}}, "ARB:SEQ:END", "LAST"},
      {{"KorLoad_SetCurrTranMode", {"PULS"}}, "CURR:TRAN:MODE", "PULS"},
  };
  OpenLoad();
  for (const Case& c : cases) {
    if (Is3300() && IsTransient(c.set.op)) continue;
    SCOPED_TRACE(c.set.op);
    // Clears what the previous row stored. The channel is selected after the reset, so the row
    // does not rely on what a reset does to the selection.
    Call({"KorLoad_Rst"});
    SelectChannel(2);
    EXPECT_EQ(Call(c.set), 0);
    EXPECT_EQ(Setting(2, c.header), c.stored);
    // The same header on the other channel must still be unset, otherwise the setting was not kept
    // per channel.
    EXPECT_EQ(Setting(1, c.header), "(none)");
    EXPECT_EQ(NextError(), "0,\"No error\"");
  }
}

TEST_P(LoadSimulation, QueriesAnswerTheSelectedChannel) {
  OpenLoad();
  SelectChannel(2);
  Call({"KorLoad_SetInputState", {"1"}});
  Call({"KorLoad_SetFunction", {"CP"}});
  Call({"KorLoad_SetVoltRange", {"60"}});
  Call({"KorLoad_SetCurrRange", {"3"}});
  EXPECT_EQ(Answer({"KorLoad_GetInputState", {}, 1}), "1");
  EXPECT_EQ(Answer({"KorLoad_GetFunction", {}, 1}), "CP");
  // The range set above comes back as the maximum, formatted as a number: "60" reads as 60.000000.
  EXPECT_EQ(Answer({"KorLoad_GetVoltRange", {"MAX"}, 1}), "60.000000");
  EXPECT_EQ(Answer({"KorLoad_GetCurrRange", {"MAX"}, 1}), "3.000000");
  // Nothing was set on channel 1, so the answers below are the starting values and would differ if
  // channel 2's settings had leaked.
  SelectChannel(1);
  EXPECT_EQ(Answer({"KorLoad_GetInputState", {}, 1}), "0");
  EXPECT_EQ(Answer({"KorLoad_GetFunction", {}, 1}), "CC");  // the load starts in CC
  EXPECT_EQ(Answer({"KorLoad_GetVoltRange", {"MAX"}, 1}), "100.000000");
  EXPECT_EQ(Answer({"KorLoad_GetCurrRange", {"MAX"}, 1}), "20.000000");
}

TEST_P(LoadSimulation, FunctionForms) {
  // These commands go straight to the instrument, because the wrapper would translate most of the
  // names first. Long, short and two-letter forms are accepted in any case and stored in one short
  // form: "FUNC voltage" is kept as VOLT.
  struct Case {
    const char* command;
    const char* stored;
    const char* answer;
  } cases[] = {{"FUNC CURRent", "CURR", "CC"}, {"FUNC voltage", "VOLT", "CV"}, {"FUNC CR", "RES", "CR"},
               {"FUNC cp", "POW", "CP"},       {"FUNC led", "LED", "LED"}};
  OpenLoad();
  const uint32_t vi = Session();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    ASSERT_EQ(znsim::Hub::Get().WriteTo(vi, std::string(c.command) + "\n"), 0);
    EXPECT_EQ(Setting(1, "FUNC"), c.stored);
    EXPECT_EQ(Answer({"KorLoad_GetFunction", {}, 1}), c.answer);
  }
  // The write itself succeeds. The missing parameter shows only in the instrument's error, which
  // the next query fetches.
  ASSERT_EQ(znsim::Hub::Get().WriteTo(vi, "FUNC\n"), 0);
  EXPECT_EQ(NextError(), "-109,\"Missing parameter\"");
  // The last row left the function at LED, so the CC below shows that the reset restored the
  // starting function.
  Call({"KorLoad_Rst"});
  EXPECT_EQ(Answer({"KorLoad_GetFunction", {}, 1}), "CC");
}

// ":TRAN:<node>" acts on the channel's function; "<function>:TRAN:<node>" on that one.
TEST_P(LoadSimulation, TransientSettingsBelongToAFunction) {
  OpenLoad();
  SelectChannel(2);
  const uint32_t vi = Session();
  auto write = [&](const std::string& command) { ASSERT_EQ(znsim::Hub::Get().WriteTo(vi, command + "\n"), 0); };
  write(":TRAN:ALEV 1.5");  // the load starts in CC
  EXPECT_EQ(Setting(2, "CURR:TRAN:ALEV"), "1.5");
  // From here a bare ":TRAN" belongs to VOLT. The level written before under CURR stays where it
  // is.
  write("FUNC VOLT");
  write(":TRAN:BLEV 12");
  write(":TRANsient:AWID 0.01");
  write(":TRAN:STAT ON");
  // Naming RES in the command stores the mode there without switching the channel's function.
  write("RES:TRAN:MODE PULS");
  EXPECT_EQ(Setting(2, "VOLT:TRAN:BLEV"), "12");
  EXPECT_EQ(Setting(2, "VOLT:TRAN:AWID"), "0.01");
  EXPECT_EQ(Setting(2, "VOLT:TRAN:STAT"), "1");
  EXPECT_EQ(Setting(2, "RES:TRAN:MODE"), "PULS");
  // The second level was written under VOLT, so it must not appear under the earlier function, nor
  // on channel 1.
  EXPECT_EQ(Setting(2, "CURR:TRAN:BLEV"), "(none)");
  EXPECT_EQ(Setting(1, "VOLT:TRAN:BLEV"), "(none)");
  write("FUNC RES");
  EXPECT_EQ(Answer({"KorLoad_GetFunction", {}, 1}), "CR");
  std::string reply;
  // With RES now selected, the bare query finds the mode stored by name while VOLT was active.
  write(":TRAN:MODE?");
  ASSERT_EQ(znsim::Hub::Get().ReadFrom(vi, 256, true, '\n', reply), 0);
  // Reading stops at the line end, which remains part of the reply.
  EXPECT_EQ(reply, "PULS\n");
  EXPECT_EQ(NextError(), "0,\"No error\"");
}

TEST_P(LoadSimulation, EveryLoadCommandIsUnderstood) {
  const LoadCall calls[] = {
      {"KorLoad_Cls"}, {"KorLoad_RemoteMode"}, {"KorLoad_ClearProtection"}, {"KorLoad_SetTrigger"},
      {"KorLoad_SetTrigSource", {"", "BUS"}}, {"KorLoad_SetTrigSource", {"meter", "EXT"}},
      {"KorLoad_SetTrigCurrent", {"", "1"}}, {"KorLoad_SetTrigPower", {"", "1"}},
      {"KorLoad_SetTrigResistance", {"", "1"}}, {"KorLoad_SetVoltage", {"HighLimit", "13"}},
      {"KorLoad_SetPower", {"", "100"}}, {"KorLoad_SetPowRange", {"200"}}, {"KorLoad_SetResistance", {"sink", "2"}},
      {"KorLoad_SetResistance", {"", "2"}}, {"KorLoad_SetListMode", {"CURR"}}, {"KorLoad_SetListEdit", {}, 0, "2"},
      {"KorLoad_SetListRepeat", {"3"}}, {"KorLoad_SetListStep", {"2"}}, {"KorLoad_SetListVolt", {"1", "5"}},
      {"KorLoad_SetListWidth", {"1", "0.5"}}, {"KorLoad_SetListSlope", {"1", "0.1"}},
      {"KorLoad_SetListSave", {"1"}}, {"KorLoad_SetListRecall", {"1"}}, {"KorLoad_SetTranMode", {"PULS"}},
      {"KorLoad_SetVoltTranMode", {"CONT"}}, {"KorLoad_SetPowTranMode", {"CONT"}},
      {"KorLoad_SetResTranMode", {"CONT"}}, {"KorLoad_SetRemoteSense", {"ON"}}, {"KorLoad_SetFuncMode", {"FIX"}},
  };
  OpenLoad();
  for (const LoadCall& call : calls) {
    SCOPED_TRACE(call.op);
    // The result is not checked, since the KM3300 answers 500 for the transient operations. What
    // counts is the error query after each call, which ties a rejected command to its operation.
    Call(call);
    EXPECT_EQ(NextError(), "0,\"No error\"");
  }
  // The list mode "CURR" is stored under a different header by each library: "ARB:FUNC:TYPE" for
  // the KM2100 and "ARB:FUNC" for the KM3300.
  EXPECT_EQ(Setting(1, "ARB:FUNC:TYPE"), Is3300() ? "(none)" : "CURR");
  EXPECT_EQ(Setting(1, "ARB:FUNC"), Is3300() ? "CURR" : "(none)");
  // The "2" given to KorLoad_SetListEdit reaches the instrument only on the KM3300; the KM2100
  // accepts the call without sending a command.
  EXPECT_EQ(Setting(1, "ARB:SEQ:SEL"), Is3300() ? "2" : "(none)");
}

INSTANTIATE_TEST_SUITE_P(Models, LoadSimulation, ::testing::ValuesIn(Libraries()), LibraryName);

}  // namespace
}  // namespace kmtest
