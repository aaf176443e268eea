// The load function: its aliases, the "FUNC?" answers, the preset that reads it back,
// and the transient commands that start with it (the KM2100 only; the KM3300's family
// keeps the base answer).
#include <cstring>

#include "km2100/load_fixture.h"

namespace kmtest {
namespace {

// The result of a transient operation on the KM3300: nothing is sent and the last status keeps its
// old value.
constexpr int kNotSupported = 500;

// The wrapper's known function cannot be read directly, so these tests judge it from outside: they
// send one more transient command and look at the text in front of ":TRAN". On the KM3300 that
// command sends nothing, so there the helpers can only confirm the base answer.
class LoadFunction : public LoadTest {
 protected:
  // The transient command of KorLoad_SetTranState: its traffic shows the first field.
  Strings TransientTraffic() {
    // Moves the start of the recorded traffic to this point, so the result holds this one command.
    // A test that also wants to check its own traffic must do so before it calls this helper.
    Mark();
    const int status = Call({"KorLoad_SetTranState", {"1"}});
    EXPECT_EQ(status, Is3300() ? kNotSupported : 0);
    return Traffic();
  }
  // The traffic expected from TransientTraffic. "CURR" gives "W CURR:TRAN:STAT 1"; an empty
  // function gives "W :TRAN:STAT 1", the form used while no function is known.
  Strings Transient(const std::string& function) {
    return Is3300() ? Strings{} : Strings{"W " + function + ":TRAN:STAT 1"};
  }
  int PreConfig() { return Export<int (*)(CObject*)>("ZnPreConfig")(Object(kLoad)); }
  // The preset's traffic: the KM2100 then reads the function back.
  Strings WithReadBack(Strings traffic) {
    // The query comes last, after the remote and input commands, and it is expected even when one
    // of those failed.
    if (!Is3300()) traffic.push_back("Q FUNC?");
    return traffic;
  }
};

TEST_P(LoadFunction, AliasesSetTheFunctionAndTheTransientPrefix) {
  // Aliases are compared as whole words without regard to case. The last three rows match none and
  // pass through unchanged, in their own case: "current" is sent as "FUNC current" and also
  // becomes the prefix, and "CCH" is not taken for "CC".
  struct Case {
    const char* function;
    const char* keyword;
  } cases[] = {{"cc", "CURR"},  {"CC", "CURR"},   {"Curr", "CURR"}, {"CURR", "CURR"}, {"cv", "VOLT"},
               {"volt", "VOLT"}, {"CP", "POW"},    {"pow", "POW"},   {"cr", "RES"},    {"Res", "RES"},
               {"LED", "LED"},   {"current", "current"}, {"CCH", "CCH"}};
  OpenLoad();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    Mark();
    EXPECT_EQ(Call({"KorLoad_SetFunction", {c.function}}), 0);
    EXPECT_EQ(Traffic(), Strings{std::string("W FUNC ") + c.keyword});
    EXPECT_EQ(TransientTraffic(), Transient(c.keyword));
  }
}

TEST_P(LoadFunction, TransientFamilyBeforeAnyFunctionIsKnown) {
  // The first six commands start with a bare colon because no function has been set. The last four
  // carry their function in the operation itself, so they do not depend on the known one.
  struct Case {
    LoadCall call;
    const char* command;
  } cases[] = {
      {{"KorLoad_SetTranState", {"1"}}, ":TRAN:STAT 1"},     {{"KorLoad_SetTranMode", {"PULS"}}, ":TRAN:MODE PULS"},
      {{"KorLoad_SetTranLevelA", {"1"}}, ":TRAN:ALEV 1"},    {{"KorLoad_SetTranLevelB", {"2"}}, ":TRAN:BLEV 2"},
      {{"KorLoad_SetTranWidthA", {"0.1"}}, ":TRAN:AWID 0.1"}, {{"KorLoad_SetTranWidthB", {"0.2"}}, ":TRAN:BWID 0.2"},
      {{"KorLoad_SetVoltTranMode", {"TOGG"}}, "VOLT:TRAN:MODE TOGG"},
      {{"KorLoad_SetCurrTranMode", {"CONT"}}, "CURR:TRAN:MODE CONT"},
      {{"KorLoad_SetPowTranMode", {"PULS"}}, "POW:TRAN:MODE PULS"},
      {{"KorLoad_SetResTranMode", {"CONT"}}, "RES:TRAN:MODE CONT"},
  };
  OpenLoad();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call.op);
    // Plants 77 as the last status; the number travels in the pointer argument itself. Neither
    // library would produce 77 here, so a stored 0 and an untouched status can be told apart.
    Export<int (*)(CObject*, int, void*)>("ZnSetAttribute")(Object(kLoad), 543, reinterpret_cast<void*>(intptr_t{77}));
    Mark();
    EXPECT_EQ(Call(c.call), Is3300() ? kNotSupported : 0);
    EXPECT_EQ(Traffic(), Is3300() ? Strings{} : Strings{std::string("W ") + c.command});
    EXPECT_EQ(LoadStatus(), Is3300() ? 77 : 0);  // the base answer stores nothing
  }
}

TEST_P(LoadFunction, LevelsAndWidthsKeepTheFunction) {
  OpenLoad();
  ASSERT_EQ(Call({"KorLoad_SetFunction", {"cc"}}), 0);
  Mark();
  // The results of these three calls are not checked, because they differ by library: the KM3300
  // answers 500. The traffic below covers both.
  Call({"KorLoad_SetTranLevelA", {"1.5"}});
  Call({"KorLoad_SetTranLevelB", {"3"}});
  Call({"KorLoad_SetTranWidthB", {"0.01"}});
  const Strings km2100 = {"W CURR:TRAN:ALEV 1.5", "W CURR:TRAN:BLEV 3", "W CURR:TRAN:BWID 0.01"};
  EXPECT_EQ(Traffic(), Is3300() ? Strings{} : km2100);
  // A further command still carries CURR, so the level and width operations neither cleared nor
  // replaced the function.
  EXPECT_EQ(TransientTraffic(), Transient("CURR"));
}

TEST_P(LoadFunction, WhatChangesTheKnownFunction) {
  EXPECT_EQ(Call({"KorLoad_SetFunction", {"cv"}}), -201);  // refused: nothing kept
  OpenLoad();
  // The refused "cv" left no trace: had it been kept, the prefix here would be VOLT.
  EXPECT_EQ(TransientTraffic(), Transient(""));
  // Kept also when the command fails.
  FailNext("KMC_WriteString");
  // The planned fault hits this one write. The transient command that follows gets through and
  // shows that "cp" was stored as POW although the load never took it.
  EXPECT_EQ(Call({"KorLoad_SetFunction", {"cp"}}), kIoError);
  EXPECT_EQ(TransientTraffic(), Transient("POW"));
  // Reading the function does not change what the transient commands use.
  znsim::Hub::Get().ScriptReply(kLan, "FUNC?", "VOLT");
  char answers[2][256] = {};
  EXPECT_EQ(Call({"KorLoad_GetFunction", {}, 1}, answers), 0);
  EXPECT_STREQ(answers[0], "CV");
  // The reply VOLT was translated to "CV" for the caller's buffer only; the prefix is still the
  // POW of the failed command.
  EXPECT_EQ(TransientTraffic(), Transient("POW"));
}

TEST_P(LoadFunction, FuncQueryAnswers) {
  // The long names match by their first letters, without regard to case: VOLT, CURR, POW and RES.
  // The two-letter names must match whole. So "VOLTage" gives CV, while "VOL" and "PO" are too
  // short, "CVL" is too long, and such replies are handed on as they came.
  struct Case {
    const char* reply;
    const char* answer;
  } cases[] = {{"VOLT", "CV"},       {"VOLTage", "CV"}, {"volt", "CV"}, {"CV", "CV"},     {"cv", "CV"},
               {"CURR", "CC"},       {"CURRENT", "CC"}, {"cc", "CC"},   {"POW", "CP"},    {"power", "CP"},
               {"Cp", "CP"},         {"RES", "CR"},     {"resistance", "CR"}, {"CR", "CR"},
               {"VOL", "VOL"},       {"CVL", "CVL"},    {"PO", "PO"},   {"LED", "LED"},   {"", ""}};
  OpenLoad();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    znsim::Hub::Get().ScriptReply(kLan, "FUNC?", c.reply);
    // The preset text proves that even an empty reply is written to the buffer, as an empty
    // string.
    char answers[2][256] = {"untouched"};
    Mark();
    EXPECT_EQ(Call({"KorLoad_GetFunction", {}, 1}, answers), 0);
    EXPECT_STREQ(answers[0], c.answer);
    EXPECT_EQ(Traffic(), Strings{"Q FUNC?"});
    EXPECT_EQ(LoadStatus(), 0);
  }
}

TEST_P(LoadFunction, LongFuncReplyStaysWithinFiftyCharacters) {
  OpenLoad();
  znsim::Hub::Get().ScriptReply(kLan, "FUNC?", std::string(80, 'Z'));
  char answer[100];
  // The filler makes a write beyond the limit visible, which the zeroed 256-character buffers of
  // the other tests would not show. That is why the export is called directly here.
  std::memset(answer, 'x', sizeof answer);
  EXPECT_EQ(Export<int (*)(CObject*, char*)>("KorLoad_GetFunction")(Object(kLoad), answer), 0);
  // Of the 80 characters 49 arrive, at indexes 0 to 48, with the terminator at index 49. From
  // index 50 on the filler must be intact.
  EXPECT_EQ(std::strlen(answer), 49u);
  for (size_t i = 50; i < sizeof answer; ++i) EXPECT_EQ(answer[i], 'x') << i;
}

TEST_P(LoadFunction, PresetInputEnable) {
  // Only 1 switches the input on and only 2 leaves it alone. A missing key, a number outside that
  // range, a text such as "on" or a different key all end in "INP 0".
  struct Case {
    const char* ini;
    Strings traffic;  // before the read-back
  } cases[] = {
      {"", {"W SYST:REM", "W INP 0"}},
      {"[Initialization]\nLoadInpEna=0\n", {"W SYST:REM", "W INP 0"}},
      {"[Initialization]\nLoadInpEna=1\n", {"W SYST:REM", "W INP 1"}},
      {"[Initialization]\nLoadInpEna=2\n", {"W SYST:REM"}},
      {"[Initialization]\nLoadInpEna=7\n", {"W SYST:REM", "W INP 0"}},
      {"[Initialization]\nLoadInpEna=-1\n", {"W SYST:REM", "W INP 0"}},
      {"[Initialization]\nLoadInpEna=on\n", {"W SYST:REM", "W INP 0"}},
      {"[Initialization]\nPowOutpEna=2\n", {"W SYST:REM", "W INP 0"}},
  };
  OpenLoad();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    // The session stays open while the settings change from row to row, so the preset has to read
    // them anew at each call.
    WriteSettings(c.ini);
    Mark();
    EXPECT_EQ(PreConfig(), 0);
    EXPECT_EQ(Traffic(), WithReadBack(c.traffic));
    EXPECT_EQ(LoadStatus(), 0);
  }
}

TEST_P(LoadFunction, PresetWithoutTheModuleFolder) {
  WriteSettings("[Initialization]\nLoadInpEna=1\n");
  OpenLoad();
  znsim::Hub::Get().SetModuleDir(L"");  // GetCurrModulDir fails
  EXPECT_EQ(PreConfig(), 0);
  // The file asks for 1, but without the folder neither "INP 1" nor the default "INP 0" is sent,
  // and the preset still succeeds. No Mark is needed, since opening the load adds no traffic.
  EXPECT_EQ(Traffic(), WithReadBack({"W SYST:REM"}));
}

TEST_P(LoadFunction, PresetReadsTheFunctionBack) {
  // The rows depend on their order, because the known function carries over from one to the next.
  // The last row expects RES only because the row before it read "res". An empty reply clears the
  // prefix, and "LED" is kept as it is.
  struct Case {
    const char* reply;  // null: the query fails
    const char* prefix;
  } cases[] = {{"VOLT", "VOLT"}, {"CURRent", "CURR"}, {"CP", "POW"}, {"LED", "LED"},
               {"", ""},         {"res", "RES"},      {nullptr, "RES"}};
  // The value 2 leaves out the input command, so the read-back is the only step that varies here.
  WriteSettings("[Initialization]\nLoadInpEna=2\n");
  OpenLoad();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply ? c.reply : "(failed)");
    if (c.reply)
      znsim::Hub::Get().ScriptReply(kLan, "FUNC?", c.reply);
    else
      FailNext("KMC_QueryString");
    const int status = PreConfig();
    // A failed read-back is the preset's result; the function stays as it was.
    EXPECT_EQ(status, c.reply || Is3300() ? 0 : kIoError);
    EXPECT_EQ(LoadStatus(), status);
    EXPECT_EQ(TransientTraffic(), Transient(c.prefix));
    // The KM3300 sends no query in its preset, so the failure planned for it is still waiting at
    // this point.
    znsim::Hub::Get().ClearFaults();
  }
}

TEST_P(LoadFunction, PresetAfterVoltReplyAnswersCvAndPrefixesVolt) {
  OpenLoad();
  // The reply is scripted for two queries: the KM2100 uses one for the read-back in the preset and
  // one for KorLoad_GetFunction. The same text must come out as "CV" for the caller and as VOLT in
  // the command prefix.
  znsim::Hub::Get().ScriptReply(kLan, "FUNC?", "VOLT", 2);
  ASSERT_EQ(PreConfig(), 0);
  char answers[2][256] = {};
  EXPECT_EQ(Call({"KorLoad_GetFunction", {}, 1}, answers), 0);
  EXPECT_STREQ(answers[0], "CV");
  EXPECT_EQ(TransientTraffic(), Transient("VOLT"));
}

// The read-back must not turn a failed input preset into a success.
TEST_P(LoadFunction, PresetKeepsAFailedInputCommand) {
  WriteSettings("[Initialization]\nLoadInpEna=1\n");
  OpenLoad();
  // The preset writes "SYST:REM" first, so the second write is the input command.
  FailNext("KMC_WriteString", kIoError, 2);  // "INP 1"
  EXPECT_EQ(PreConfig(), kIoError);
  EXPECT_EQ(LoadStatus(), kIoError);
  EXPECT_EQ(Traffic(), WithReadBack({"W SYST:REM", "W INP 1"}));
  // No reply was scripted, so CURR comes from the simulated load itself, which starts in that
  // function.
  EXPECT_EQ(TransientTraffic(), Transient("CURR"));  // the read-back still took the function
}

// A read-back refused for a missing query entry keeps the preset's last status.
TEST_P(LoadFunction, PresetWithoutTheQueryEntry) {
  folder_->Link(std::string(ZN_KMC_VARIANTS_DIR) + "/no_query_string/KMC.dll", "IVIDrivers", "KMCNoQuery.dll");
  WriteSettings("[Initialization]\nLoadInpEna=1\n");
  Open(kLoad, kLan, L"KMCNoQuery");
  ASSERT_EQ(Call({"KorLoad_SetFunction", {"cc"}}), 0);
  Mark();
  EXPECT_EQ(PreConfig(), 0);
  EXPECT_EQ(LoadStatus(), 0);
  EXPECT_EQ(Traffic(), (Strings{"W SYST:REM", "W INP 1"}));
  EXPECT_EQ(TransientTraffic(), Transient("CURR"));
}

TEST_P(LoadFunction, PresetWithoutSession) {
  // The refusal comes before "SYST:REM", the first command of the preset.
  EXPECT_EQ(PreConfig(), -201);
  EXPECT_TRUE(Traffic().empty());
}

TEST_P(LoadFunction, PresetThroughTheExportedMember) {
  // Builds the C++ mangled name of the member. Each part is preceded by its length: 15 for the
  // class name, 11 for ZnPreConfig; "E" ends the nested name and "v" stands for no parameters. A
  // renamed class or member needs its number changed too.
  const std::string symbol = std::string("_ZN") + (Is3300() ? "15CWrapperKM3300L" : "15CWrapperKM2100L") + "11ZnPreConfigEv";
  // The member is called as a plain function with the object as its first argument, which is how
  // this ABI passes "this" to a non-static member.
  auto member = reinterpret_cast<int32_t (*)(CObject*)>(lib_->Symbol(symbol.c_str()));
  ASSERT_NE(member, nullptr);
  WriteSettings("[Initialization]\nLoadInpEna=1\n");
  OpenLoad();
  znsim::Hub::Get().ScriptReply(kLan, "FUNC?", "POW");
  EXPECT_EQ(member(Object(kLoad)), 0);
  EXPECT_EQ(Traffic(), WithReadBack({"W SYST:REM", "W INP 1"}));
  EXPECT_EQ(TransientTraffic(), Transient("POW"));
}

// Each test runs once for each entry of Libraries(), and Is3300() selects the expectations inside
// it.
INSTANTIATE_TEST_SUITE_P(Models, LoadFunction, ::testing::ValuesIn(Libraries()), LibraryName);

}  // namespace
}  // namespace kmtest
