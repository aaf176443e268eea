// Without the shared library the module folder is unknown: loading a device fails
// inside GetAllWrapperObjects, which still returns 0 with an empty map. The setting is
// process-wide, so this runs in a process of its own (ZN_GENERAL_PROCESS=NoShared).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "sim/hub/hub.h"
#include "support/library_fixture.h"

namespace gentest {
namespace {

TEST(NoShared, NoDeviceLoadsAndNothingEscapes) {
  const char* process = std::getenv("ZN_GENERAL_PROCESS");
  if (!process || std::strcmp(process, "NoShared") != 0) GTEST_SKIP() << "runs in its own process";
  zntest::ModuleFolder folder;
  folder.WriteFile("GeneralDevices/Dev.xml", "<Device Name=\"Dev\"><Class Name=\"DMM\"/></Device>");
  znsim::Hub::Get().SetModuleDir(folder.WidePath());
  zntest::Library lib(ZN_GENERAL_LIB);
  using GetAll = int (*)(const wchar_t*, const wchar_t*, WrapperObjectMap*);
  WrapperObjectMap map;
  EXPECT_EQ(lib.Get<GetAll>("GetAllWrapperObjects")(L"Dev", L"", &map), 0);
  EXPECT_TRUE(map.empty());
}

}  // namespace
}  // namespace gentest
