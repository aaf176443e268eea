// The library with "ZnSharedData.dll" absent or lacking functions. Which shared library
// the process has is process-wide: each suite runs in a ctest case of its own (named by
// TK_PROCESS) and skips itself anywhere else.
#include <dlfcn.h>

#include <cstdlib>

#include "tkdpo2k/tk_fixture.h"

namespace tktest {
namespace {

bool OwnProcess(const char* suite) {
  const char* mine = std::getenv("TK_PROCESS");
  return mine && std::string(mine) == suite;
}

using Text1 = int (*)(CObject*, const char*);
using Text3 = int (*)(CObject*, const char*, const char*, const char*);
using Out1 = int (*)(CObject*, char*);

class NoShared : public TkTest {
 protected:
  std::string SharedDir() const override { return ""; }
  void SetUp() override {
    if (!OwnProcess("NoShared")) GTEST_SKIP() << "runs in its own process";
    ASSERT_EQ(dlopen("ZnSharedData.dll", RTLD_LAZY | RTLD_NOLOAD), nullptr);
    TkTest::SetUp();
  }
};

// The missing library's error ends the operation at its first call: the fail value.
TEST_F(NoShared, OperationsStopAtTheSharedLibrary) {
  using LoadDriverFn = int (*)(CObject*, const wchar_t*);
  EXPECT_EQ(Export<LoadDriverFn>("LoadDriver")(Object(), L"tkdpo2k"), 0);  // the module folder is asked for
  EXPECT_EQ(Export<Text1>("KorDSO_SetCursorMode")(Object(), "TRACK"), -201);
  auto member = reinterpret_cast<int (*)(CObject*, const wchar_t*)>(Member("_ZN15CWrapperTkdpo2k10LoadDriverEPKw"));
  ASSERT_NE(member, nullptr);
  EXPECT_EQ(member(Object(), L"tkdpo2k"), 0);
  EXPECT_TRUE(Traffic().empty());
}

class SharedWithout : public TkTest {
 protected:
  std::string SharedDir() const override { return std::string(ZN_SHARED_VARIANTS_DIR) + "/" + Variant(); }
  virtual const char* Variant() const = 0;
};

class NoZnWrite : public SharedWithout {
 protected:
  const char* Variant() const override { return "no_znWrite"; }
  void SetUp() override {
    if (!OwnProcess("NoZnWrite")) GTEST_SKIP() << "runs in its own process";
    TkTest::SetUp();
    Open();
  }
};

TEST_F(NoZnWrite, CommandsAnswerTheMissingFunction) {
  EXPECT_EQ(Export<Text1>("KorDSO_SetCursorMode")(Object(), "TRACK"), -212);
  EXPECT_EQ(LastStatus(), -212);
  char answer[256] = "untouched";
  EXPECT_EQ(Export<Out1>("KorDSO_GetVCursorUnit")(Object(), answer), 0);  // znRead is there
  EXPECT_STREQ(answer, "SECONDS");
}

class NoIo : public SharedWithout {
 protected:
  const char* Variant() const override { return "no_io"; }
  void SetUp() override {
    if (!OwnProcess("NoIo")) GTEST_SKIP() << "runs in its own process";
    TkTest::SetUp();
    Open();
  }
};

TEST_F(NoIo, QueriesAndNumberTestsAnswerWithoutTheirFunctions) {
  char answer[256] = "untouched";
  EXPECT_EQ(Export<Out1>("KorDSO_GetVCursorUnit")(Object(), answer), -212);
  EXPECT_STREQ(answer, "");  // the reply buffer, empty, is copied whatever the status
  // Without IsNumericString no text is a number.
  EXPECT_EQ(Export<Text3>("KorDSO_SetChannelCharacteristic")(Object(), "1", "10", "1e6"), -201);
  Mark();
  EXPECT_EQ(Export<Text1>("KorDSO_SetTrigType")(Object(), "3"), 0);
  EXPECT_EQ(Traffic(), (Strings{"SetAttributeViInt32 name=\"\" attr=1250012 value=1"}));
}

}  // namespace
}  // namespace tktest
