// Calls into a loaded extension module: ExecCmdEx with its results, the back-up,
// restore and dispose attributes with their arguments, and ZnClose.
#include "extension_fixture.h"

namespace fwtest {
namespace {

using ExtensionEntries = ExtensionTest;
using Strings = std::vector<std::string>;

// Must stay equal to the wide text given to ZnInitWithOptions below, as the earlier form passes it
// on to the module.
constexpr const char* kResource = "GPIB0::9::INSTR";

// An object with the session, channel and resource that reach the module.
CObject* Prepared(const TestLib& lib, ViSession vi) {
  CObject* object = lib.NewObject(L"PSU", L"KMC");
  // The earlier form has no SetName. In the newer one the name appears in the "not loaded" log
  // line as "Left".
  if (lib->SetName) lib->SetName(object, L"Left");
  lib->SetSession(object, vi);
  lib->SetChannel(object, L"CH2");
  // Called for the resource text it is given; its result is not checked, and no driver has been
  // loaded here.
  lib->ZnInitWithOptions(object, L"GPIB0::9::INSTR", 0, 0, nullptr, nullptr);
  return object;
}

TEST_P(ExtensionEntries, ExecCmdExResults) {
  // One call with both expected results. In the first row the module answers 22, which is 7 + 1 +
  // 2 + 3 + 4 + 5: the newer form returns 22 and the earlier one 1. For -5 they return -5 and 0.
  struct Row {
    ViSession vi;
    intptr_t a, b, c, d, e;
    int newer;    // the module's result as it is
    int earlier;  // 1 when the module's result is above 0
    const char* values;
  };
  // 2 to the power of 33 does not fit in 32 bits. The expected text 8589934592 shows that the
  // arguments reach the module at full width.
  const intptr_t wide = intptr_t{1} << 33;
  const std::vector<Row> rows = {
      {7, 1, 2, 3, 4, 5, 22, 1, "1,2,3,4,5"},       {7, -5, 1, 1, 1, 1, -5, 0, "-5,1,1,1,1"},
      {0, 0, 0, 0, 0, 0, 0, 0, "0,0,0,0,0"},        {0, 1, 0, 0, 0, 0, 1, 1, "1,0,0,0,0"},
      {3, -1, 9, 9, 9, 9, -1, 0, "-1,9,9,9,9"},     {0, 1, wide, 0, 0, 0, 1, 1, "1,8589934592,0,0,0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.values);
    znsim::Hub::Get().Reset();
    znsim::Hub::Get().SetModuleDir(folder.WidePath());
    CObject* object = Prepared(*lib, row.vi);
    ASSERT_EQ(X().LoadExtendedLib(object, F().extension), 1);
    // Counted after the load, because in the newer form loading may itself call SetDeviceInfoEx in
    // the module.
    const size_t before = ExtensionCalls().size();

    EXPECT_EQ(X().ExecCmdEx(object, row.a, row.b, row.c, row.d, row.e), F().newer ? row.newer : row.earlier);
    // The earlier form hands the resource to the module ahead of the five values.
    const std::string args = F().newer ? row.values : std::string("resource=") + kResource + " " + row.values;
    const Strings calls = ExtensionCalls();
    ASSERT_EQ(calls.size(), before + 1);
    EXPECT_EQ(calls.back(), "ExecCmdEx " + std::to_string(row.vi) + " " + args);
    EXPECT_EQ(X().GetLastStatus(object), zn::StatusInitial);
  }
}

TEST_P(ExtensionEntries, ExecCmdExWithoutModuleOrEntry) {
  const std::vector<Log> notLoaded = {
      {1, L"ZN4K", L"ExecCmdEx: The ext module has not been loaded in specifed module [ Left  ## PSU ]"}};
  struct Row {
    const char* what;
    const char* module;  // loaded first, if any
  };
  for (const Row& row : {Row{"no module", nullptr}, Row{"module without ExecCmdEx", "ExtNoExec"},
                         Row{"failed load", "ExtMissing"}}) {
    SCOPED_TRACE(row.what);
    CObject* object = Prepared(*lib, 7);
    // The result is ignored: both named modules give 0, one for lack of the entry and one because
    // it cannot be loaded.
    if (row.module) X().LoadExtendedLib(object, row.module);
    // Drops the log lines of the load, so that the comparison below sees what ExecCmdEx logs.
    znsim::Hub::Get().Reset();
    EXPECT_EQ(X().ExecCmdEx(object, 1, 2, 3, 4, 5), 0);
    // The same message covers all three cases in the newer form, even a module that is loaded but
    // lacks the entry. The earlier form stays silent.
    EXPECT_EQ(Logs(), F().newer ? notLoaded : std::vector<Log>{});
    EXPECT_TRUE(ExtensionCalls().empty());
  }
}

TEST_P(ExtensionEntries, BackupRestoreDispose) {
  CObject* object = Prepared(*lib, 7);
  ASSERT_EQ(X().LoadExtendedLib(object, F().extension), 1);
  const std::string channel = F().newer ? "channel=CH2" : std::string("resource=") + kResource + " channel=CH2";
  struct Row {
    int id;
    int result;
    std::string call;
  };
  // The result is the module's own and varies with the session: 1201 gives 27 for session 7 here
  // and 28 for session 8 in AnswerZero. DisposeEx gets an empty text in both forms, not the
  // channel or resource.
  const std::vector<Row> rows = {
      {1200, 17, "BackupEx 7 " + channel}, {1201, 27, "RestoreEx 7 " + channel}, {1202, 37, "DisposeEx 7 text="}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    znsim::Hub::Get().ClearJournal();
    // The value 99 appears in none of the expected calls: these attributes do not pass their value
    // on.
    EXPECT_EQ(X().ZnSetAttribute(object, row.id, reinterpret_cast<void*>(99)), row.result);
    EXPECT_EQ(ExtensionCalls(), Strings{row.call});
  }
  EXPECT_EQ(X().GetLastStatus(object), zn::StatusInitial);
}

// The stand-ins without single entries take the newer form's arguments.
using ExtensionMissingEntries = ExtensionTest;

TEST_P(ExtensionMissingEntries, AnswerZero) {
  CObject* plain = Prepared(*lib, 7);
  ASSERT_EQ(X().LoadExtendedLib(plain, "ExtPlain"), 1);
  znsim::Hub::Get().ClearJournal();
  EXPECT_EQ(X().ZnSetAttribute(plain, 1202, nullptr), 0) << "no DisposeEx";
  EXPECT_TRUE(ExtensionCalls().empty());
  EXPECT_EQ(X().ZnSetAttribute(plain, 1200, nullptr), 17);

  CObject* noExec = Prepared(*lib, 8);
  // 0 does not mean that nothing was loaded. The call below reaches RestoreEx in this very module.
  ASSERT_EQ(X().LoadExtendedLib(noExec, "ExtNoExec"), 0);
  EXPECT_EQ(X().ZnSetAttribute(noExec, 1201, nullptr), 28) << "the module is loaded all the same";
}

TEST_P(ExtensionEntries, Close) {
  CObject* object = Prepared(*lib, 7);
  ASSERT_EQ(X().LoadExtendedLib(object, F().extension), 1);
  // In the earlier form ZnClose leaves the extension alone, so ExecCmdEx still works afterwards
  // and gives 1 for a positive result.
  if (!F().newer) {
    EXPECT_EQ(X().ZnClose(object), 500);
    EXPECT_EQ(lib->Inspect(object).at("extLoaded"), "1");
    EXPECT_EQ(X().ExecCmdEx(object, 1, 0, 0, 0, 0), 1);
    return;
  }
  EXPECT_EQ(X().ZnClose(object), 0);
  EXPECT_EQ(lib->Inspect(object).at("extLoaded"), "0");
  EXPECT_EQ(lib->Inspect(object).at("ext"), "ExtA") << "the name stays";
  EXPECT_FALSE(IsLoaded(Extension("ExtA")));
  EXPECT_EQ(X().ZnSetAttribute(object, 1200, nullptr), 0);
  EXPECT_EQ(X().ExecCmdEx(object, 1, 0, 0, 0, 0), 0);

  // The same name loads the module again.
  znsim::Hub::Get().Reset();
  znsim::Hub::Get().SetModuleDir(folder.WidePath());
  // The kept name must not count as loaded: a check by name alone would answer here without
  // loading anything.
  EXPECT_EQ(X().LoadExtendedLib(object, "ExtA"), 1);
  EXPECT_EQ(Logs(), (std::vector<Log>{LoadedLine("ExtA")}));
  EXPECT_EQ(ExtensionCalls(), Strings{"SetDeviceInfoEx 0 type=PSU channel=CH2"});
  // 8 is session 7 plus the argument 1, so the session set before ZnClose is still in use.
  EXPECT_EQ(X().ExecCmdEx(object, 1, 0, 0, 0, 0), 8);
}

FW_BOTH_FORMS(ExtensionEntries);
FW_NEWER_FORM(ExtensionMissingEntries);

}  // namespace
}  // namespace fwtest
