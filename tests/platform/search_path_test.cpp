// Runs once with the probe's folder on LD_LIBRARY_PATH and once without it; the
// expected outcome comes from ZN_PROBE_EXPECT.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/module_loader.h"

namespace zn {
namespace {

TEST(SearchPath, BareNameFollowsTheSearchPath) {
  const char* expect = std::getenv("ZN_PROBE_EXPECT");
  ASSERT_NE(expect, nullptr) << "run through CTest: ZN_PROBE_EXPECT=found|missing";
  const std::string outcome = expect;
  ASSERT_TRUE(outcome == "found" || outcome == "missing") << outcome;

  HMODULE module = LoadLibraryW(L"" ZN_PROBE_NAME);
  if (outcome == "missing") {
    EXPECT_EQ(module, nullptr);
    EXPECT_STRNE(LastLoaderError(), "");
    return;
  }
  ASSERT_NE(module, nullptr) << LastLoaderError();
  const auto answer = GetProcAs<int (*)()>(module, "zn_probe_answer");
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_EQ(FreeLibrary(module), TRUE);
}

}  // namespace
}  // namespace zn
