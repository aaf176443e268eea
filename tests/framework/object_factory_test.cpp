// GetAllWrapperObjects: the host's map emptied and filled, new objects at every call,
// earlier ones kept until the library is unloaded; and the fixed-settings path.
#include <set>

#include "testlib_client.h"

namespace fwtest {
namespace {

using ObjectFactory = FormTest;

// The keys in the order the map yields them, so that one comparison covers both missing and
// surplus kinds.
std::vector<int> Kinds(const WrapperObjectMap& map) {
  std::vector<int> kinds;
  for (const auto& [kind, object] : map) kinds.push_back(kind);
  return kinds;
}

TEST_P(ObjectFactory, EmptiesTheMapAndInsertsTheKinds) {
  struct Bogus : CObject {
  } bogus;
  // Key 9 is no kind of the factory and must vanish. Key 1 is one, and must end up with a new
  // object: an insert that keeps existing entries would leave the bogus pointer there if the map
  // were not emptied first.
  WrapperObjectMap map{{9, &bogus}, {1, &bogus}};
  EXPECT_EQ(X().GetAllWrapperObjects(L"PSU", L"KMC", &map), 0);
  EXPECT_EQ(Kinds(map), (std::vector<int>{1, 2, 4}));
  // A set drops repeats, so a size of 3 below proves that the kinds do not share an object.
  std::set<CObject*> distinct;
  for (const auto& [kind, object] : map) {
    SCOPED_TRACE(kind);
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object, &bogus);
    distinct.insert(object);
    const State state = lib->Inspect(object);
    EXPECT_EQ(state.at("type"), "PSU");
    EXPECT_EQ(state.at("driver"), "KMC");
  }
  EXPECT_EQ(distinct.size(), 3u);
  EXPECT_EQ(X().ObjectCount(), 3);
}

TEST_P(ObjectFactory, NullTextsGiveEmptyTexts) {
  WrapperObjectMap map;
  EXPECT_EQ(X().GetAllWrapperObjects(nullptr, nullptr, &map), 0);
  ASSERT_EQ(map.size(), 3u);
  EXPECT_EQ(lib->Inspect(map.at(1)).at("type"), "");
  EXPECT_EQ(lib->Inspect(map.at(1)).at("driver"), "");
}

TEST_P(ObjectFactory, EveryCallMakesNewObjectsAndKeepsTheOldOnes) {
  EXPECT_EQ(X().ObjectCount(), 0);
  const WrapperObjectMap first = lib->Objects(L"First", L"KMC");
  // Marks the first objects with their kind through attribute 543. The newer form answers it later
  // as the last status, so kind 4 reads back as 4; the earlier form keeps StatusInitial.
  for (const auto& [kind, object] : first) X().ZnSetAttribute(object, 543, reinterpret_cast<void*>(kind));
  const WrapperObjectMap second = lib->Objects(L"Second", L"KMC");
  // Three objects from either call: 3 + 3 = 6, so the second call deleted none of the first.
  EXPECT_EQ(X().ObjectCount(), 6);
  for (const auto& [kind, object] : second) {
    SCOPED_TRACE(kind);
    // The addresses must differ because the earlier objects are still alive, and hosts may still
    // hold them.
    for (const auto& [k, old] : first) EXPECT_NE(object, old);
    EXPECT_EQ(X().GetLastStatus(object), zn::StatusInitial);
  }
  for (const auto& [kind, object] : first) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(X().GetLastStatus(object), F().newer ? kind : zn::StatusInitial) << "an earlier handle still works";
    EXPECT_EQ(lib->Inspect(object).at("type"), "First");
  }
}

TEST_P(ObjectFactory, NullMapIsRefused) {
  EXPECT_EQ(X().GetAllWrapperObjects(L"PSU", L"KMC", nullptr), -201);
  // The refusal comes without leaving objects behind that no caller could reach.
  EXPECT_EQ(X().ObjectCount(), 0);
}

// Every object is deleted at unload (the sanitizer build's leak check sees any left),
// whatever the objects did: the library really unloads and starts afresh.
TEST_P(ObjectFactory, UnloadDeletesTheObjectsAndReloadStartsEmpty) {
  folder.Link(ZN_DRIVERS_DIR "/EmptyDrv.dll", "IVIDrivers", "drv.dll");
  folder.LinkAll(ZN_EXTENSIONS_DIR, "ZNWrapperExtensions");
  struct Row {
    const char* what;
    // A plain function pointer is enough, since the lambdas capture nothing.
    void (*use)(const Exports&, CObject*);
  };
  const std::vector<Row> rows = {
      {"nothing", [](const Exports&, CObject*) {}},
      {"channels and links",
       [](const Exports& x, CObject* o) {
         x.SetChannel(o, L"CH2");
         x.ZnSetAttribute(o, 603, o);
       }},
      {"a driver loaded", [](const Exports& x, CObject* o) { x.LoadDriver(o, L"drv"); }},
      {"an extension loaded", [](const Exports& x, CObject* o) { x.LoadExtendedLib(o, "ExtB"); }},
      {"a failed driver load", [](const Exports& x, CObject* o) { x.LoadDriver(o, L"missing"); }},
      {"a failed extension load", [](const Exports& x, CObject* o) { x.LoadExtendedLib(o, "ExtMissing"); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The old library must go first. Assigning the new one directly would construct it while the
    // old was still loaded, and the count could then carry over instead of starting at 0.
    lib.reset();
    lib = std::make_unique<TestLib>(F());
    ASSERT_EQ(X().ObjectCount(), 0) << "a fresh library";
    row.use(X(), lib->NewObject());
    // NewObject has already made a set of three, and this call adds another, which gives the 6
    // below. They are deleted by the reset of the next pass, or with the fixture after the last
    // row.
    lib->Objects();
    ASSERT_EQ(X().ObjectCount(), 6);
  }
}

TEST_P(ObjectFactory, FixedSettingsPathFromTheModuleFolder) {
  EXPECT_EQ(lib->FixedSettingsPath(), folder.WidePath() + L"/config/zn4400_fixed.ini");
  lib.reset();
  // The folder is changed while the library is unloaded, so the new instance cannot answer with a
  // path settled under the old one. Without a folder the path is empty, not a relative
  // "/config/zn4400_fixed.ini".
  znsim::Hub::Get().SetModuleDir(L"");  // the shared library cannot tell its folder
  lib = std::make_unique<TestLib>(F());
  EXPECT_EQ(lib->FixedSettingsPath(), L"");
}

FW_BOTH_FORMS(ObjectFactory);

}  // namespace
}  // namespace fwtest
