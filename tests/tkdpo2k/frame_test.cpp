// The library frame: exactly its exports, one new oscilloscope object per
// GetAllWrapperObjects call, all of them freed at unload, ZnControl's model DLL, the
// operations the class leaves to the base, and the exported members called directly.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>

#include "export_rows.h"
#include "tkdpo2k/tk_fixture.h"
#include "support/dynamic_symbols.h"
#include "zn/control_args.h"
#include "zn/types.h"

namespace tktest {
namespace {

// The exported members under their decorated names: the session five and the
// oscilloscope operations, each taking char* arguments.
const Strings kMembers = {
    "_ZN15CWrapperTkdpo2k10LoadDriverEPKw",
    "_ZN15CWrapperTkdpo2k17ZnInitWithOptionsEPKwttS1_S1_",
    "_ZN15CWrapperTkdpo2k7ZnCloseEv",
    "_ZN15CWrapperTkdpo2k11ZnPreConfigEv",
    "_ZN15CWrapperTkdpo2k14ZnGetInstrInfoEPc",
    "_ZN15CWrapperTkdpo2k18KorDSO_SystemErrorEPc",
    "_ZN15CWrapperTkdpo2k17KorDSO_SaveScreenEPcS0_",
    "_ZN15CWrapperTkdpo2k21KorDSO_GetScreenImageEPcS0_",
    "_ZN15CWrapperTkdpo2k11KorDSO_AutoEv",
    "_ZN15CWrapperTkdpo2k11KorDSO_MeasEPcS0_S0_",
    "_ZN15CWrapperTkdpo2k19KorDSO_ReadWaveformEPcS0_S0_",
    "_ZN15CWrapperTkdpo2k15KorDSO_GetYZeroEPcS0_",
    "_ZN15CWrapperTkdpo2k23KorDSO_SetChannelEnableEPcS0_",
    "_ZN15CWrapperTkdpo2k26KorDSO_SetChannelParameterEPcS0_S0_",
    "_ZN15CWrapperTkdpo2k26KorDSO_GetChannelParameterEPcS0_S0_",
    "_ZN15CWrapperTkdpo2k23KorDSO_SetChannelInvertEPcS0_",
    "_ZN15CWrapperTkdpo2k23KorDSO_GetChannelInvertEPcS0_",
    "_ZN15CWrapperTkdpo2k31KorDSO_SetChannelCharacteristicEPcS0_S0_",
    "_ZN15CWrapperTkdpo2k31KorDSO_GetChannelCharacteristicEPcS0_S0_",
    "_ZN15CWrapperTkdpo2k16KorDSO_SetOffSetEPcS0_",
    "_ZN15CWrapperTkdpo2k16KorDSO_GetOffSetEPcS0_",
    "_ZN15CWrapperTkdpo2k13KorDSO_SetBwlEPcS0_",
    "_ZN15CWrapperTkdpo2k23KorDSO_SetTimeParameterEPc",
    "_ZN15CWrapperTkdpo2k19KorDSO_SetLockStateEPc",
    "_ZN15CWrapperTkdpo2k21KorDSO_SetAcqurieModeEPc",
    "_ZN15CWrapperTkdpo2k23KorDSO_SetNumOfAveragesEPc",
    "_ZN15CWrapperTkdpo2k22KorDSO_SetAcqurieStateEPc",
    "_ZN15CWrapperTkdpo2k24KorDSO_SetCursorFunctionEPc",
    "_ZN15CWrapperTkdpo2k20KorDSO_SetCursorModeEPc",
    "_ZN15CWrapperTkdpo2k22KorDSO_SetCursorSourceEPc",
    "_ZN15CWrapperTkdpo2k27KorDSO_GetVCursorDifferenceEPc",
    "_ZN15CWrapperTkdpo2k21KorDSO_GetVCursorHPosEPcS0_",
    "_ZN15CWrapperTkdpo2k21KorDSO_SetVCursorUnitEPc",
    "_ZN15CWrapperTkdpo2k21KorDSO_GetVCursorUnitEPc",
    "_ZN15CWrapperTkdpo2k25KorDSO_SetVCursorPositionEPcS0_",
    "_ZN15CWrapperTkdpo2k25KorDSO_GetVCursorPositionEPcS0_",
    "_ZN15CWrapperTkdpo2k27KorDSO_GetHCursorDifferenceEPc",
    "_ZN15CWrapperTkdpo2k21KorDSO_SetHCursorUnitEPc",
    "_ZN15CWrapperTkdpo2k21KorDSO_GetHCursorUnitEPc",
    "_ZN15CWrapperTkdpo2k25KorDSO_SetHCursorPositionEPcS0_",
    "_ZN15CWrapperTkdpo2k25KorDSO_GetHCursorPositionEPcS0_",
    "_ZN15CWrapperTkdpo2k16KorDSO_SetCoupleEPcS0_",
    "_ZN15CWrapperTkdpo2k18KorDSO_SetTrigTypeEPc",
    "_ZN15CWrapperTkdpo2k21KorDSO_SetTriggerTimeEPcS0_",
    "_ZN15CWrapperTkdpo2k21KorDSO_SetTriggerModeEPcS0_",
    "_ZN15CWrapperTkdpo2k26KorDSO_GetTriggerParameterEPcS0_S0_S0_S0_S0_",
    "_ZN15CWrapperTkdpo2k13KorDSO_GetBwlEPcS0_",
    "_ZN15CWrapperTkdpo2k17KorDSO_GetAcqurieEPcS0_S0_",
    "_ZN15CWrapperTkdpo2k24KorDSO_GetCursorFunctionEPc",
    "_ZN15CWrapperTkdpo2k20KorDSO_GetCursorModeEPc",
    "_ZN15CWrapperTkdpo2k16KorDSO_GetCoupleEPcS0_",
    "_ZN15CWrapperTkdpo2k21KorDSO_GetTriggerModeEPcS0_",
};

using zntest::DynamicSymbols;

using FrameTest = TkTest;

TEST_F(FrameTest, ExportsTheGenericAndOscilloscopeFamiliesAndTheMembersOnly) {
  std::set<std::string> expected;
  for (const std::string& name : iftest::GenericNames(iftest::Form::Earlier)) expected.insert(name);
  size_t dso = 0;
  for (const iftest::ExportRow& row : iftest::kDsoRows) dso += expected.insert(row.name).second ? 1 : 0;
  EXPECT_EQ(expected.size(), 77u);
  EXPECT_EQ(dso, 52u);
  for (const std::string& member : kMembers) expected.insert(member);
  EXPECT_EQ(kMembers.size(), 52u);
  const std::set<std::string> actual = DynamicSymbols(ZN_TKDPO2K_LIB);
  ASSERT_FALSE(actual.empty());
  for (const std::string& name : actual) EXPECT_TRUE(expected.count(name)) << "exported but not listed: " << name;
  for (const std::string& name : expected) EXPECT_TRUE(actual.count(name)) << "listed but not exported: " << name;
  EXPECT_EQ(lib_->Symbol("SetName"), nullptr);
}

TEST_F(FrameTest, EachCallGivesOneFurtherObjectUnderKindSeven) {
  const CObject* first = Object();
  EXPECT_EQ(objects_.size(), 1u);
  WrapperObjectMap map{{1, nullptr}, {3, nullptr}};
  using GetAll = int (*)(const wchar_t*, const wchar_t*, WrapperObjectMap*);
  EXPECT_EQ(Export<GetAll>("GetAllWrapperObjects")(L"DSO", L"tkdpo2k", &map), 0);
  ASSERT_EQ(map.size(), 1u);
  ASSERT_EQ(map.count(kScope), 1u);
  EXPECT_NE(map[kScope], first);
  // Both stay usable: each a fresh object with the initial last status.
  using Status = int (*)(CObject*);
  EXPECT_EQ(Export<Status>("GetLastStatus")(map[kScope]), static_cast<int>(0xBFFA0000u));
  EXPECT_EQ(Export<Status>("GetLastStatus")(objects_[kScope]), static_cast<int>(0xBFFA0000u));
}

TEST_F(FrameTest, ObjectsAndTheirDriversAreFreedAtUnload) {
  using GetAll = int (*)(const wchar_t*, const wchar_t*, WrapperObjectMap*);
  WrapperObjectMap second;
  Export<GetAll>("GetAllWrapperObjects")(L"DSO", L"tkdpo2k", &second);
  using LoadDriver = int (*)(CObject*, const wchar_t*);
  ASSERT_EQ(Export<LoadDriver>("LoadDriver")(Object(), L"tkdpo2k"), 1);
  ASSERT_EQ(Export<LoadDriver>("LoadDriver")(second[kScope], L"tkdpo2k"), 1);
  const std::string driver = (folder_->Path() / "IVIDrivers" / "tkdpo2k.dll").string();
  void* held = dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(held, nullptr);
  dlclose(held);
  lib_->Unload();
  // Each object freed its driver module: nothing holds it any more.
  EXPECT_EQ(dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
}

TEST_F(FrameTest, TypeAndDriverTextsAreKeptTrimmed) {
  // The factory got "  DSO " and " tkdpo2k ": the type is the source of the log lines.
  using LoadDriver = int (*)(CObject*, const wchar_t*);
  EXPECT_EQ(Export<LoadDriver>("LoadDriver")(Object(), L"tkdpo2k"), 1);
  const auto logs = znsim::Hub::Get().Logs();
  ASSERT_FALSE(logs.empty());
  EXPECT_EQ(logs.back().source, L"DSO");
  EXPECT_EQ(logs.back().level, 1);
}

TEST_F(FrameTest, ControlForwardsTheTwoModelFunctions) {
  const std::string model = std::string(ZN_MODELS_DIR) + "/tkTkdpo2k.dll";
  ASSERT_NE(dlopen(model.c_str(), RTLD_NOW | RTLD_LOCAL), nullptr) << dlerror();
  using Control = int (*)(ViSession, const ZnControlArgs*);
  auto control = Export<Control>("ZnControl");
  struct Row {
    const char* name;
    int result;
    const char* call;  // the model call journaled, or "" for none
  };
  const Row rows[] = {
      {"TDS1K2K_GetVoltage", 7 - 2 + 9, "TDS1K2K_GetVoltage 9 7,2"},
      {"TDS1K2K_GetAttributeViString", 7234, "TDS1K2K_GetAttributeViString 9 7,2,3,4"},
      {"tds1k2k_getvoltage", -1, ""},
      {"Kor3410_GetVoltage", -1, ""},
      {"", -201, ""},
      {nullptr, -201, ""},
  };
  for (const Row& row : rows) {
    Mark();
    const ZnControlArgs request{row.name, 7, 2, 3, 4};
    EXPECT_EQ(control(9, &request), row.result) << (row.name ? row.name : "null");
    const auto calls = Calls({"TDS1K2K_GetVoltage", "TDS1K2K_GetAttributeViString"});
    if (*row.call) {
      ASSERT_EQ(calls.size(), 1u) << row.name;
      EXPECT_EQ(calls[0].function + " " + std::to_string(calls[0].session) + " " + calls[0].args, row.call);
    } else {
      EXPECT_TRUE(calls.empty()) << (row.name ? row.name : "null");
    }
  }
  EXPECT_EQ(control(9, nullptr), -201);
}

TEST_F(FrameTest, OperationsLeftToTheBaseAnswerNotSupported) {
  Open();
  using V1 = int (*)(CObject*, intptr_t);
  using V2 = int (*)(CObject*, intptr_t, intptr_t);
  using V4 = int (*)(CObject*, intptr_t, intptr_t, intptr_t, intptr_t);
  using V5 = int (*)(CObject*, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t);
  char canary[8] = "keep";
  const auto p = reinterpret_cast<intptr_t>(canary);
  EXPECT_EQ(Export<V1>("KorDSO_ResetMeasurement")(Object(), p), 500);
  EXPECT_EQ(Export<V5>("KorDSO_MeasRecoverTime")(Object(), p, p, p, p, p), 500);
  EXPECT_EQ(Export<V2>("KorDSO_SetFiltState")(Object(), p, p), 500);
  EXPECT_EQ(Export<V4>("KorDSO_SetFilt")(Object(), p, p, p, p), 500);
  EXPECT_EQ(Export<V2>("KorDSO_SetTrigLevel")(Object(), p, p), 500);
  EXPECT_EQ(Export<V2>("KorDSO_SetWaveformType")(Object(), p, p), 500);
  EXPECT_EQ(Export<V2>("KorDSO_SetThdState")(Object(), p, p), 500);
  EXPECT_EQ(Export<V1>("KorDSO_CleanThd")(Object(), p), 500);
  EXPECT_EQ(Export<V1>("KorDSO_DownloadThd")(Object(), p), 500);
  EXPECT_EQ(Export<V4>("KorDSO_SetThdValue")(Object(), p, p, p, p), 500);
  EXPECT_EQ(Export<V4>("KorDSO_GetThdValue")(Object(), p, p, p, p), 500);
  EXPECT_STREQ(canary, "keep");
  EXPECT_TRUE(Traffic().empty());
  EXPECT_EQ(LastStatus(), 0);  // still that of the open
}

TEST_F(FrameTest, MembersAreCalledOnTheObjectAndRefuseAnyOtherPointer) {
  auto loadDriver = reinterpret_cast<int (*)(CObject*, const wchar_t*)>(Member(kMembers[0]));
  auto trigType = reinterpret_cast<int32_t (*)(CObject*, char*)>(Member("_ZN15CWrapperTkdpo2k18KorDSO_SetTrigTypeEPc"));
  auto getBwl = reinterpret_cast<int32_t (*)(CObject*, char*, char*)>(Member("_ZN15CWrapperTkdpo2k13KorDSO_GetBwlEPcS0_"));
  ASSERT_TRUE(loadDriver && trigType && getBwl);
  char edge[] = "EDGE";
  char channel[] = "2";
  char answer[256] = "untouched";
  // Not one of the library's objects: the fail value, nothing called.
  EXPECT_EQ(loadDriver(nullptr, L"tkdpo2k"), 0);
  EXPECT_EQ(trigType(nullptr, edge), -201);
  alignas(16) char foreign[256] = {};
  EXPECT_EQ(trigType(reinterpret_cast<CObject*>(foreign), edge), -201);
  EXPECT_TRUE(Traffic().empty());

  EXPECT_EQ(loadDriver(Object(), L"tkdpo2k"), 1);
  using Init = int32_t (*)(CObject*, const wchar_t*, unsigned short, unsigned short, const wchar_t*, const wchar_t*);
  auto init = reinterpret_cast<Init>(Member(kMembers[1]));
  ASSERT_EQ(init(Object(), L"TCPIP0::10.1.1.7::INSTR", 0, 0, L"", L""), 0);
  Mark();
  EXPECT_EQ(trigType(Object(), edge), 0);
  EXPECT_EQ(getBwl(Object(), channel, answer), 0);  // reachable only as a member
  EXPECT_STREQ(answer, "2e+08");
  EXPECT_EQ(Traffic(), (Strings{"SetAttributeViInt32 name=\"\" attr=1250012 value=1",
                                "GetAttributeViReal64 name=\"CH2\" attr=1250006"}));
}

}  // namespace
}  // namespace tktest
