// The library with "ZnSharedData.dll" absent or lacking a function. Which shared library
// the process has is process-wide: each suite runs in a ctest case of its own.
#include <dlfcn.h>

#include "module_files.h"
#include "testlib_client.h"

namespace fwtest {
namespace {

// Loads the library with the shared library of the suite's folder (none when empty).
class SharedSettingTest : public testing::TestWithParam<Form> {
 protected:
  void Start(const std::string& sharedDir) {
    static bool preloaded = false;
    if (!preloaded && !sharedDir.empty()) zntest::PreloadShared(sharedDir);
    preloaded = true;
    znsim::Hub::Get().Reset();
    znsim::Hub::Get().SetModuleDir(folder.WidePath());
    driver = PrivateDriver(folder);
    folder.Link(driver, "IVIDrivers", "drv.dll");
    folder.LinkAll(ZN_EXTENSIONS_DIR, "ZNWrapperExtensions");
    lib = std::make_unique<TestLib>(GetParam());
    object = lib->NewObject(L"PSU", L"KMC");
    if (lib->X().SetName) lib->X().SetName(object, L"Left");
  }
  const Form& F() const { return GetParam(); }
  const Exports& X() const { return lib->X(); }

  zntest::ModuleFolder folder;
  std::unique_ptr<TestLib> lib;
  CObject* object = nullptr;
  std::string driver;
};

class NoShared : public SharedSettingTest {
 protected:
  void SetUp() override {
    if (!OwnProcess("NoShared")) GTEST_SKIP() << "runs in its own process";
    ASSERT_EQ(dlopen("ZnSharedData.dll", RTLD_LAZY | RTLD_NOLOAD), nullptr);
    Start("");
  }
};

// The error of the missing shared library never leaves an export: its fail value.
TEST_P(NoShared, ExportsAnswerTheirFailValue) {
  EXPECT_EQ(X().LoadDriver(object, L"drv"), 0);
  EXPECT_EQ(X().GetDriverHandle(object), nullptr);
  EXPECT_EQ(X().LoadDriver(object, L""), 0) << "not -201: the log line raised the error";
  EXPECT_EQ(X().LoadExtendedLib(object, F().extension), 0);
  EXPECT_EQ(lib->Inspect(object).at("extLoaded"), "0");
  EXPECT_EQ(X().ExecCmdEx(object, 1, 2, 3, 4, 5), 0);
  EXPECT_FALSE(IsLoaded(driver));
  EXPECT_FALSE(IsLoaded(Extension(F().extension)));
  EXPECT_TRUE(znsim::Hub::Get().Journal().empty());
  EXPECT_EQ(dlopen("ZnSharedData.dll", RTLD_LAZY | RTLD_NOLOAD), nullptr);
}

TEST_P(NoShared, WhatNeedsNoSharedLibraryWorks) {
  EXPECT_EQ(lib->Objects().size(), 3u);
  EXPECT_EQ(X().ObjectCount(), 6);
  EXPECT_EQ(lib->FixedSettingsPath(), L"");
  EXPECT_EQ(X().ZnClose(object), F().newer ? 0 : 500);
  EXPECT_EQ(X().ZnSetAttribute(object, 600, reinterpret_cast<void*>(1)), 1);
  X().SetChannel(object, L"CH3");
  EXPECT_EQ(lib->Inspect(object).at("channel"), "3");
}

class NoModuleDir : public SharedSettingTest {
 protected:
  void SetUp() override {
    if (!OwnProcess("NoModuleDir")) GTEST_SKIP() << "runs in its own process";
    Start(std::string(ZN_SHARED_VARIANTS_DIR) + "/no_GetCurrModulDir");
  }
};

// Without GetCurrModulDir the module folder is empty: neither IVIDrivers nor
// ZNWrapperExtensions of the real folder is found.
TEST_P(NoModuleDir, FolderIsEmpty) {
  EXPECT_EQ(lib->FixedSettingsPath(), L"");
  EXPECT_EQ(X().LoadDriver(object, L"drv"), 0);
  EXPECT_EQ(X().LoadExtendedLib(object, F().extension), 0);
  EXPECT_EQ(Logs(), (std::vector<Log>{{3, L"PSU", L"Load driver \"drv.dll\" unsuccessfully!"},
                                      {1, L"ZN4K", F().loadFailed}}));
}

class NoWriteLog : public SharedSettingTest {
 protected:
  void SetUp() override {
    if (!OwnProcess("NoWriteLog")) GTEST_SKIP() << "runs in its own process";
    Start(std::string(ZN_SHARED_VARIANTS_DIR) + "/no_WriteLog");
  }
};

// A missing WriteLog costs the log lines only.
TEST_P(NoWriteLog, OperationsGoOn) {
  EXPECT_EQ(lib->FixedSettingsPath(), folder.WidePath() + L"/config/zn4400_fixed.ini");
  EXPECT_EQ(X().LoadDriver(object, L" "), -201);
  EXPECT_EQ(X().LoadDriver(object, L"drv"), 1);
  EXPECT_NE(X().GetDriverHandle(object), nullptr);
  EXPECT_EQ(X().ExecCmdEx(object, 1, 2, 3, 4, 5), 0);
  EXPECT_EQ(X().LoadExtendedLib(object, F().extension), 1);
  EXPECT_EQ(X().LoadExtendedLib(object, "ExtMissing"), 0);
  EXPECT_TRUE(Logs().empty());
}

FW_BOTH_FORMS(NoShared);
FW_BOTH_FORMS(NoModuleDir);
FW_BOTH_FORMS(NoWriteLog);

}  // namespace
}  // namespace fwtest
