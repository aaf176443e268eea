// The library frame: exactly the earlier form's exports, the objects a device file
// describes, and when the registry loads a file.
#include <cstdio>
#include <functional>
#include <set>
#include <sstream>

#include "general/general_fixture.h"
#include "interfaces/export_rows.h"
#include "support/dynamic_symbols.h"

namespace gentest {
namespace {

using zntest::DynamicSymbols;

TEST(GeneralExports, ExactlyTheEarlierFormsNames) {
  const std::vector<std::string> names = iftest::AllNames(iftest::Form::Earlier);
  const std::set<std::string> expected(names.begin(), names.end());
  ASSERT_EQ(expected.size(), 453u);
  EXPECT_EQ(DynamicSymbols(ZN_GENERAL_LIB), expected);
}

std::string Keys(const WrapperObjectMap& map) {
  std::string out;
  for (const auto& [kind, object] : map) out += (out.empty() ? "" : " ") + std::to_string(kind);
  return out;
}

class Factory : public GeneralTest {};

TEST_F(Factory, OneObjectPerDescribedKind) {
  struct Case {
    const char* what;
    std::string classes;
    std::string keys;
  };
  const std::vector<Case> cases = {
      {"a power source and a meter", ClassXml("Power", "") + ClassXml("DMM", ""), "1 4"},
      {"all eight kinds",
       ClassXml("Signal", "") + ClassXml("PM", "") + ClassXml("Power", "") + ClassXml("Load", "") + ClassXml("IO", "") +
           ClassXml("DSO", "") + ClassXml("DMM", "") + ClassXml("Analyzer", ""),
       "1 2 3 4 5 6 7 8"},
      {"a class that is no kind", ClassXml("Scope", "") + ClassXml("io", ""), "3"},
      {"only unknown classes", ClassXml("Scope", ""), ""},
      {"no classes", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadLibrary();
    WriteDevice("Dev", DeviceXml("Dev", c.classes));
    EXPECT_EQ(Keys(Objects(L"Dev")), c.keys);
  }
}

TEST_F(Factory, EachObjectAnswersAsItsFamily) {
  WriteDevice("Dev", DeviceXml("Dev", ClassXml("Signal", "") + ClassXml("PM", "") + ClassXml("Power", "") +
                                          ClassXml("Load", "") + ClassXml("IO", "") + ClassXml("DSO", "") +
                                          ClassXml("DMM", "") + ClassXml("Analyzer", "")));
  const WrapperObjectMap map = Objects(L"Dev");
  // One export of each family that answers without a session: its value from an object
  // of the family, -201 (the family's fail value) from any other.
  struct Probe {
    int kind;
    std::function<int(CObject*)> call;
    int value;
  };
  const Probe probes[] = {
      {1, [&](CObject* o) { return Export<int (*)(CObject*)>("KorPow_SequenceSave")(o); }, 500},
      {2, [&](CObject* o) { return Export<int (*)(CObject*, const char*)>("KorLoad_SetListState")(o, "1"); }, 500},
      {3, [&](CObject* o) { return Export<int (*)(CObject*)>("KorIO_RemoteMode")(o); }, 500},
      {4, [&](CObject* o) { return Export<int (*)(int, CObject*, const char*)>("KorDMM_SetThermocouple")(4, o, "K"); }, 0},
      {5, [&](CObject* o) { return Export<int (*)(CObject*)>("KorAna_RemoteMode")(o); }, 500},
      {6, [&](CObject* o) { return Export<int (*)(CObject*)>("KorPM_RemoteMode")(o); }, 500},
      {7, [&](CObject* o) { return Export<int (*)(CObject*)>("KorDSO_Auto")(o); }, 500},
      {8, [&](CObject* o) { return Export<int (*)(CObject*)>("KorSig_RemoteMode")(o); }, 500},
  };
  for (const Probe& p : probes)
    for (const auto& [other, object] : map) EXPECT_EQ(p.call(object), other == p.kind ? p.value : -201) << p.kind << " on " << other;
  const std::map<int, int> functions = {{1, 1}, {2, 2}, {3, 255}, {4, 2}, {5, 255}, {6, 255}, {7, 255}, {8, 255}};
  for (const auto& [kind, object] : map) EXPECT_EQ(DeviceFunction(object), functions.at(kind)) << kind;
}

TEST_F(Factory, TheFirstLoadFixesTheDevice) {
  WriteDevice("First", DeviceXml("First", ClassXml("DMM", "")));
  WriteDevice("Second", DeviceXml("Second", ClassXml("Power", "") + ClassXml("Load", "")));
  WrapperObjectMap map;
  map[7] = nullptr;  // the host's map is emptied first
  using GetAll = int (*)(const wchar_t*, const wchar_t*, WrapperObjectMap*);
  EXPECT_EQ(Export<GetAll>("GetAllWrapperObjects")(L"First", L"", &map), 0);
  EXPECT_EQ(Keys(map), "4");
  // Another name: the first device again, with new objects; the earlier ones stay valid.
  const WrapperObjectMap again = Objects(L"Second");
  EXPECT_EQ(Keys(again), "4");
  EXPECT_NE(again.at(4), map.at(4));
  const WrapperObjectMap third = Objects(L"");
  EXPECT_EQ(Keys(third), "4");
  for (CObject* object : {map.at(4), again.at(4), third.at(4)}) EXPECT_EQ(DeviceFunction(object), 2);
}

TEST_F(Factory, AFailedLoadIsTriedAgain) {
  struct Case {
    const char* what;
    const wchar_t* name;
    std::string file;  // written as Dev.xml before the first call
  };
  const std::vector<Case> cases = {
      {"no file", L"Dev", ""},
      {"another device's name", L"Dev", DeviceXml("Other", ClassXml("DMM", ""))},
      {"a name in other letter case", L"Dev", DeviceXml("dev", ClassXml("DMM", ""))},
      {"a malformed file", L"Dev", DeviceXml("Dev", ClassXml("DMM", "")) + "<"},
      {"a file without classes", L"Dev", DeviceXml("Dev", "")},
      {"an empty name", L"", ""},
      {"a null name", nullptr, ""},
      {"a name with a folder", L"../GeneralDevices/Dev", ""},
      {"a name with a backslash", L"x\\Dev", ""},
      {"a name with a control character", L"Dev\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadLibrary();
    folder_->WriteFile("GeneralDevices/Dev.xml", c.file);
    EXPECT_EQ(Keys(Objects(c.name)), "");
    WriteDevice("Dev", DeviceXml("Dev", ClassXml("Load", "")));
    EXPECT_EQ(Keys(Objects(L"Dev")), "2");
  }
}

TEST_F(Factory, AnUnknownClassStillFixesTheDevice) {
  WriteDevice("Dev", DeviceXml("Dev", ClassXml("Scope", "")));
  EXPECT_EQ(Keys(Objects(L"Dev")), "");
  WriteDevice("Dev", DeviceXml("Dev", ClassXml("DMM", "")));
  EXPECT_EQ(Keys(Objects(L"Dev")), "");
}

TEST_F(Factory, WithoutTheModuleFolderNothingLoads) {
  znsim::Hub::Get().SetModuleDir(L"");
  WriteDevice("Dev", DeviceXml("Dev", ClassXml("DMM", "")));
  EXPECT_EQ(Keys(Objects(L"Dev")), "");
  znsim::Hub::Get().SetModuleDir(folder_->WidePath());
  EXPECT_EQ(Keys(Objects(L"Dev")), "4");
}

TEST_F(Factory, EveryCallMakesNewObjectsAndAllLiveUntilUnload) {
  WriteDevice("Dev", DeviceXml("Dev", ClassXml("DMM", "") + ClassXml("Power", "")));
  std::set<CObject*> handles;
  for (int i = 0; i < 3; ++i)
    for (const auto& [kind, object] : Objects(L"Dev")) handles.insert(object);
  EXPECT_EQ(handles.size(), 6u);
  for (CObject* object : handles) EXPECT_EQ(LastStatus(object), static_cast<int>(0xBFFA0000u));
  // Unloading deletes them all (the sanitizer build sees a leak otherwise).
  lib_->Unload();
}

TEST_F(Factory, ANullMapIsNotFilled) {
  WriteDevice("Dev", DeviceXml("Dev", ClassXml("DMM", "")));
  using GetAll = int (*)(const wchar_t*, const wchar_t*, WrapperObjectMap*);
  Export<GetAll>("GetAllWrapperObjects")(L"Dev", L"", nullptr);
  EXPECT_EQ(Keys(Objects(L"Dev")), "4");
}

}  // namespace
}  // namespace gentest
