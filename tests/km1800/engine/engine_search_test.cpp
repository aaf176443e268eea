// The IVI engine as the library finds it on the search path, in a process that has not
// loaded one: ZN_KM1800_ENGINE names the engine module the exchange must reach ("ivi.dll"
// or "niivi.dll"), or "absent" when the cached exchange must answer -201 untried.
#include <cstdlib>

#include "km1800/km1800_fixture.h"

namespace km1800test {
namespace {

using EngineSearch = Km1800Test;

TEST_F(EngineSearch, TheCachedExchangeUsesTheEngineFound) {
  const char* expected = std::getenv("ZN_KM1800_ENGINE");
  ASSERT_NE(expected, nullptr);
  Open();
  SetAttribute(kPower, 543, nullptr);
  char answer[32] = "untouched";
  using Fetch = int (*)(int, CObject*, const char*, char*);
  const int status = Export<Fetch>("KorDMM_Fetch")(kPower, Object(), "Volt", answer);
  const auto engineCalls = Calls({"Ivi_LockSession", "Ivi_IOSession", "Ivi_UnlockSession"});
  if (std::string(expected) == "absent") {
    EXPECT_EQ(status, -201);
    EXPECT_STREQ(answer, "untouched");
    EXPECT_TRUE(Traffic().empty());
  } else {
    EXPECT_EQ(status, 0);
    ASSERT_EQ(engineCalls.size(), 3u);
    for (const auto& call : engineCalls) EXPECT_EQ(call.module, expected) << call.function;
    EXPECT_EQ(znsim::Hub::Get().LockDepth(Session()), 0);
  }
}

}  // namespace
}  // namespace km1800test
