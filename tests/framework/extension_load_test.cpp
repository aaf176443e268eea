// LoadExtendedLib in each form: the folder, the log lines, SetDeviceInfoEx, the same
// name again, a failed load after a good one, and the null and empty names.
#include <cctype>

#include "extension_fixture.h"

namespace fwtest {
namespace {

using ExtensionLoad = ExtensionTest;
using Strings = std::vector<std::string>;

TEST_P(ExtensionLoad, LoadsFromTheExtensionFolder) {
  CObject* object = lib->NewObject(L"PSU", L"KMC");
  // Set before the load, since the newer form passes type and channel to the module while loading
  // it.
  X().SetChannel(object, L"CH2");
  EXPECT_EQ(X().LoadExtendedLib(object, F().extension), 1);
  EXPECT_EQ(Logs(), (std::vector<Log>{LoadedLine(F().extension)}));
  const State state = lib->Inspect(object);
  EXPECT_EQ(state.at("ext"), F().extension);
  EXPECT_EQ(state.at("extLoaded"), "1");
  EXPECT_TRUE(IsLoaded(Extension(F().extension)));
  EXPECT_EQ(X().GetLastStatus(object), zn::StatusInitial);
}

TEST_P(ExtensionLoad, SetDeviceInfoExOnlyInTheNewerForm) {
  struct Row {
    const char* module;
    const wchar_t* type;
    const wchar_t* channel;
    Strings newer;  // the earlier form never calls it
  };
  // The texts reach the module in narrow form, with U+00E9 as the byte E9, and a null channel
  // arrives as empty text. ExtPlain loads with result 1 although no SetDeviceInfoEx call is seen.
  const std::vector<Row> rows = {
      {"ExtA", L"PSU", L"CH2", {"SetDeviceInfoEx 0 type=PSU channel=CH2"}},
      {"ExtA", L"Typ\u00e9", nullptr, {"SetDeviceInfoEx 0 type=Typ\xe9 channel="}},
      {"ExtPlain", L"PSU", L"CH2", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.module);
    znsim::Hub::Get().Reset();
    znsim::Hub::Get().SetModuleDir(folder.WidePath());
    CObject* object = lib->NewObject(row.type, L"KMC");
    X().SetChannel(object, row.channel);
    EXPECT_EQ(X().LoadExtendedLib(object, row.module), 1);
    EXPECT_EQ(ExtensionCalls(), F().newer ? row.newer : Strings{});
  }
}

TEST_P(ExtensionLoad, SameNameInOtherCaseIsNotLoadedAgain) {
  CObject* object = lib->NewObject();
  std::string other = F().extension;
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF.
  for (char& c : other) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  ASSERT_EQ(X().LoadExtendedLib(object, F().extension), 1);
  // Holds one SetDeviceInfoEx call in the newer form and none in the earlier one; neither may grow
  // when the name is given again.
  const auto calls = ExtensionCalls();
  EXPECT_EQ(X().LoadExtendedLib(object, other.c_str()), 1);
  EXPECT_EQ(X().LoadExtendedLib(object, F().extension), 1);
  EXPECT_EQ(Logs(), (std::vector<Log>{LoadedLine(F().extension)})) << "no second log line";
  EXPECT_EQ(ExtensionCalls(), calls) << "SetDeviceInfoEx is not called again";
  // The spelling of the first load is kept, not the one given last.
  EXPECT_EQ(lib->Inspect(object).at("ext"), F().extension);
}

TEST_P(ExtensionLoad, MissingModuleAfterAGoodOne) {
  CObject* object = lib->NewObject();
  ASSERT_EQ(X().LoadExtendedLib(object, F().extension), 1);
  // The old module is given up even though the new one cannot be loaded, so a failed load leaves
  // the object with no module at all.
  EXPECT_EQ(X().LoadExtendedLib(object, "ExtMissing"), 0);
  EXPECT_EQ(Logs(), (std::vector<Log>{LoadedLine(F().extension), FailedLine()}));
  const State state = lib->Inspect(object);
  EXPECT_EQ(state.at("extLoaded"), "0");
  EXPECT_EQ(state.at("ext"), F().extension) << "the name of the last module loaded";
  EXPECT_FALSE(IsLoaded(Extension(F().extension))) << "the first module is freed";
  // The stored name alone must not lead to a call: without a module the back-up attribute answers
  // 0.
  EXPECT_EQ(X().ZnSetAttribute(object, 1200, nullptr), 0);
}

TEST_P(ExtensionLoad, AnotherNameFreesTheFirstModule) {
  CObject* object = lib->NewObject();
  ASSERT_EQ(X().LoadExtendedLib(object, F().extension), 1);
  // An object holds one module at a time, so loading a second one releases the first.
  EXPECT_EQ(X().LoadExtendedLib(object, "ExtB"), 1);
  EXPECT_FALSE(IsLoaded(Extension(F().extension)));
  EXPECT_TRUE(IsLoaded(Extension("ExtB")));
  EXPECT_EQ(lib->Inspect(object).at("ext"), "ExtB");
  EXPECT_EQ(Logs(), (std::vector<Log>{LoadedLine(F().extension), LoadedLine("ExtB")}));
}

TEST_P(ExtensionLoad, ModuleWithoutExecCmdExLoadsButAnswersZero) {
  CObject* object = lib->NewObject();
  // The result tells whether ExecCmdEx can be called, while extLoaded tells whether a module is
  // held. Here they differ.
  EXPECT_EQ(X().LoadExtendedLib(object, "ExtNoExec"), 0);
  EXPECT_EQ(lib->Inspect(object).at("extLoaded"), "1");
  // The name matches the loaded module, so nothing is loaded or logged again, but the answer is
  // still 0 for the missing entry.
  EXPECT_EQ(X().LoadExtendedLib(object, "ExtNoExec"), 0) << "still loaded, still no entry";
  EXPECT_EQ(Logs(), (std::vector<Log>{LoadedLine("ExtNoExec")}));
}

TEST_P(ExtensionLoad, NullName) {
  CObject* object = lib->NewObject(L"PSU", L"KMC");
  CObject* peer1 = lib->NewObject(L"Load", L"KMC");
  CObject* peer2 = lib->NewObject(L"Meter", L"KMC");
  X().SetChannel(peer1, L"CH1");
  X().SetChannel(peer2, L"CH3");
  // The earlier form does not know 612 and answers 0, so its object has no peers.
  ASSERT_EQ(X().ZnSetAttribute(object, 612, peer1), F().newer ? 1 : 0);
  ASSERT_EQ(X().ZnSetAttribute(object, 612, peer2), F().newer ? 1 : 0);
  ASSERT_EQ(X().LoadExtendedLib(object, F().extension), 1);
  // Forgets the object's own load, so that the logs and calls checked below belong to the peers.
  // The folder is then set again, because the peers load from it.
  znsim::Hub::Get().Reset();
  znsim::Hub::Get().SetModuleDir(folder.WidePath());

  // The earlier form takes a null name as a plain failure: it answers 0, logs nothing and keeps
  // its module.
  if (!F().newer) {
    EXPECT_EQ(X().LoadExtendedLib(object, nullptr), 0);
    EXPECT_EQ(lib->Inspect(object).at("extLoaded"), "1");
    EXPECT_EQ(lib->Inspect(peer1).at("extLoaded"), "0");
    EXPECT_TRUE(Logs().empty());
    return;
  }
  // The own module goes to every peer.
  EXPECT_EQ(X().LoadExtendedLib(object, nullptr), 1);
  for (CObject* peer : {peer1, peer2}) {
    EXPECT_EQ(lib->Inspect(peer).at("ext"), "ExtA");
    EXPECT_EQ(lib->Inspect(peer).at("extLoaded"), "1");
  }
  // Each peer loads the module for itself, which gives one log line per peer and none for the
  // object.
  EXPECT_EQ(Logs(), (std::vector<Log>{LoadedLine("ExtA"), LoadedLine("ExtA")}));
  // The calls carry the type and channel of the peer, not those of the object, and come in the
  // order in which the peers were added.
  EXPECT_EQ(ExtensionCalls(), (Strings{"SetDeviceInfoEx 0 type=Load channel=CH1",
                                       "SetDeviceInfoEx 0 type=Meter channel=CH3"}));
}

// The earlier form has no peers.
using ExtensionPeers = ExtensionTest;

TEST_P(ExtensionPeers, NullNameWithoutModuleChangesNoPeer) {
  CObject* object = lib->NewObject();
  CObject* loaded = lib->NewObject();
  CObject* bare = lib->NewObject();
  // One peer has a module of its own and the other has none, so both losing and gaining a module
  // would be noticed.
  ASSERT_EQ(X().LoadExtendedLib(loaded, "ExtB"), 1);
  ASSERT_EQ(X().ZnSetAttribute(object, 612, loaded), 1);
  ASSERT_EQ(X().ZnSetAttribute(object, 612, bare), 1);
  // Taken after the links are made, since the later comparison is of the whole state.
  const State loadedBefore = lib->Inspect(loaded);
  const State bareBefore = lib->Inspect(bare);
  const size_t logs = Logs().size();

  // Answers 1 even though there is no module to hand on, so the result does not show that a peer
  // was changed.
  EXPECT_EQ(X().LoadExtendedLib(object, nullptr), 1);
  // A module freed by ZnClose counts as none, though its name stays.
  ASSERT_EQ(X().LoadExtendedLib(object, "ExtA"), 1);
  ASSERT_EQ(X().ZnClose(object), 0);
  // By now two lines exist: one from loading ExtB and one from loading ExtA. The null name after
  // the close must add none.
  const size_t logsAfterClose = Logs().size();
  EXPECT_EQ(X().LoadExtendedLib(object, nullptr), 1);

  EXPECT_EQ(lib->Inspect(loaded), loadedBefore);
  EXPECT_EQ(lib->Inspect(bare), bareBefore);
  EXPECT_EQ(logsAfterClose, logs + 1) << "only the own load of ExtA logged";
  EXPECT_EQ(Logs().size(), logsAfterClose);
}

TEST_P(ExtensionLoad, EmptyName) {
  CObject* object = lib->NewObject();
  ASSERT_EQ(X().LoadExtendedLib(object, F().extension), 1);
  EXPECT_EQ(X().LoadExtendedLib(object, ""), 0);
  // The newer form refuses an empty name before it touches the current module. The earlier one
  // treats it like another name, so the old module goes first and the load then fails.
  if (F().newer) {
    EXPECT_EQ(lib->Inspect(object).at("extLoaded"), "1") << "nothing changes";
    EXPECT_EQ(Logs(), (std::vector<Log>{LoadedLine(F().extension)}));
  } else {
    // The earlier form tries to load ".dll" and so drops its module.
    EXPECT_EQ(lib->Inspect(object).at("extLoaded"), "0");
    EXPECT_EQ(Logs(), (std::vector<Log>{LoadedLine(F().extension), FailedLine()}));
  }
}

TEST_P(ExtensionLoad, UnloadingTheLibraryFreesTheModules) {
  // Two objects hold different modules, so unloading has to release the modules of all objects,
  // not just of one.
  ASSERT_EQ(X().LoadExtendedLib(lib->NewObject(), F().extension), 1);
  ASSERT_EQ(X().LoadExtendedLib(lib->NewObject(), "ExtB"), 1);
  // Destroys the test's library while the objects still exist; no ZnClose comes before it.
  lib.reset();
  EXPECT_FALSE(IsLoaded(Extension(F().extension)));
  EXPECT_FALSE(IsLoaded(Extension("ExtB")));
  // rfind with position 0 tests whether the call starts with "DisposeEx". Unloading frees the
  // modules without calling that entry; it takes attribute 1202 to do so.
  for (const std::string& call : ExtensionCalls()) EXPECT_EQ(call.rfind("DisposeEx", 0), std::string::npos);
}

FW_BOTH_FORMS(ExtensionLoad);
FW_NEWER_FORM(ExtensionPeers);

}  // namespace
}  // namespace fwtest
