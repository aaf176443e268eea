// LoadDriver with the stand-in drivers on the DLL search path (LD_LIBRARY_PATH, set by
// this process's ctest case): a name not in IVIDrivers loads from there by its bare
// name; a file in IVIDrivers is always taken first.
#include <dlfcn.h>
#include <link.h>

#include "module_files.h"
#include "testlib_client.h"

namespace fwtest {
namespace {

namespace fs = std::filesystem;

class SearchPath : public FormTest {
 protected:
  void SetUp() override {
    if (!OwnProcess("SearchPath")) GTEST_SKIP() << "runs in its own process";
    FormTest::SetUp();
  }
};

std::string FileOf(void* handle) {
  link_map* map = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map) return {};
  return map->l_name;
}

TEST_P(SearchPath, BareNameFromTheSearchPath) {
  CObject* object = lib->NewObject();
  EXPECT_EQ(X().LoadDriver(object, L"EmptyDrv"), 1);
  EXPECT_EQ(Logs(), (std::vector<Log>{{1, L"PSU", L"Load driver \"EmptyDrv.dll\" successfully!"}}));
  void* handle = X().GetDriverHandle(object);
  ASSERT_NE(handle, nullptr);
  EXPECT_TRUE(fs::equivalent(FileOf(handle), kEmptyDriver)) << FileOf(handle);
}

TEST_P(SearchPath, FolderFirst) {
  // A file of that name in IVIDrivers is taken even when it does not load.
  folder.Link(kNotShared, "IVIDrivers", "EmptyDrv.dll");
  CObject* object = lib->NewObject();
  EXPECT_EQ(X().LoadDriver(object, L"EmptyDrv"), 0);
  const std::wstring path = folder.WidePath() + L"/IVIDrivers/EmptyDrv.dll";
  EXPECT_EQ(Logs(), (std::vector<Log>{{3, L"PSU", L"Load driver \"" + path + L"\" unsuccessfully!"}}));
  EXPECT_EQ(X().GetDriverHandle(object), nullptr);
}

FW_BOTH_FORMS(SearchPath);

}  // namespace
}  // namespace fwtest
