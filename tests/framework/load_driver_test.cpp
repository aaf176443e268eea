// LoadDriver: the empty name, the ".dll" rule, the IVIDrivers folder before the search
// path, the log line as composed, and what ZnClose does with the driver in each form.
#include "module_files.h"
#include "testlib_client.h"

namespace fwtest {
namespace {

namespace fs = std::filesystem;
using LoadDriver = FormTest;

std::wstring Wide(const fs::path& path) { return path.wstring(); }

// The exact log texts, with the path inserted as composed, so a test on them also checks the
// folder and the file name that were tried.
std::wstring Loaded(const std::wstring& path) { return L"Load driver \"" + path + L"\" successfully!"; }
std::wstring NotLoaded(const std::wstring& path) { return L"Load driver \"" + path + L"\" unsuccessfully!"; }

TEST_P(LoadDriver, EmptyNameIsRefused) {
  struct Row {
    const char* what;
    const wchar_t* name;
  };
  // Blanks, tabs and line ends are trimmed before the name is judged, so these four end the same
  // way.
  const std::vector<Row> rows = {
      {"null", nullptr}, {"empty", L""}, {"blanks", L"   "}, {"white space", L" \t\r\n "}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    znsim::Hub::Get().Reset();
    znsim::Hub::Get().SetModuleDir(folder.WidePath());
    // The factory's driver text is KMC, which makes the empty driver text checked below a visible
    // change.
    CObject* object = lib->NewObject(L"PSU", L"KMC");
    EXPECT_EQ(X().LoadDriver(object, row.name), -201);
    EXPECT_EQ(Logs(), (std::vector<Log>{{3, L"PSU", L"Driver name is empty."}}));
    EXPECT_EQ(X().GetDriverHandle(object), nullptr);
    EXPECT_EQ(lib->Inspect(object).at("driver"), "") << "the name given replaces the factory's";
    EXPECT_EQ(X().GetLastStatus(object), zn::StatusInitial);
  }
}

TEST_P(LoadDriver, TheTypeTextIsTheSource) {
  CObject* object = lib->NewObject(L"PSU", L"KMC");
  // The log source is the type text at the time of the call, not the one the factory was given.
  X().SetType(object, L"Other Type");
  EXPECT_EQ(X().LoadDriver(object, L""), -201);
  EXPECT_EQ(Logs(), (std::vector<Log>{{3, L"Other Type", L"Driver name is empty."}}));
}

TEST_P(LoadDriver, FileNameAndFolder) {
  for (const char* as : {"drv.dll", "drv.old.dll", "drv.DLL"}) folder.Link(kEmptyDriver, "IVIDrivers", as);
  folder.Link(kNotShared, "IVIDrivers");
  const std::wstring drivers = Wide(folder.Path() / "IVIDrivers") + L"/";

  struct Row {
    const wchar_t* name;
    std::wstring path;  // as the log shows it
    int result;
    const char* stored;
  };
  const std::vector<Row> rows = {
      {L"drv", drivers + L"drv.dll", 1, "drv"},
      {L"drv.dll", drivers + L"drv.dll", 1, "drv.dll"},
      {L"drv.old", drivers + L"drv.old.dll", 1, "drv.old"},
      {L"drv.DLL", drivers + L"drv.DLL", 1, "drv.DLL"},
      {L"  drv\t ", drivers + L"drv.dll", 1, "drv"},
      {L"\u3000drv\u00A0", drivers + L"drv.dll", 1, "drv"},  // white space as CString::Trim sees it
      // Not in the folder: the bare name, looked up on the search path.
      {L"drv.Dll", L"drv.Dll", 0, "drv.Dll"},
      {L"missing", L"missing.dll", 0, "missing"},
      {L"NotShared", drivers + L"NotShared.dll", 0, "NotShared"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(znsim::ToUtf8(row.name));
    znsim::Hub::Get().Reset();
    znsim::Hub::Get().SetModuleDir(folder.WidePath());
    CObject* object = lib->NewObject(L"PSU", L"KMC");
    EXPECT_EQ(X().LoadDriver(object, row.name), row.result);
    const std::vector<Log> expected = {row.result ? Log{1, L"PSU", Loaded(row.path)}
                                                  : Log{3, L"PSU", NotLoaded(row.path)}};
    EXPECT_EQ(Logs(), expected);
    EXPECT_EQ(lib->Inspect(object).at("driver"), row.stored);
    void* handle = X().GetDriverHandle(object);
    if (row.result) {
      EXPECT_NE(handle, nullptr);
      EXPECT_EQ(handle, LoadedHandle(fs::path(row.path).string()));
    } else {
      EXPECT_EQ(handle, nullptr);
    }
    EXPECT_EQ(X().GetLastStatus(object), zn::StatusInitial);
  }
}

TEST_P(LoadDriver, PercentInTheFolderIsWrittenAsItIs) {
  // The folder name is full of printf conversions. If the composed line were used as a format,
  // they would be consumed and the log would differ from the real path.
  const fs::path module = MakeDir(folder.Path() / "mod%s%d%n%%" / "IVIDrivers").parent_path();
  folder.Link(kEmptyDriver, (fs::path("mod%s%d%n%%") / "IVIDrivers").string(), "drv.dll");
  znsim::Hub::Get().SetModuleDir(Wide(module));
  CObject* object = lib->NewObject();
  EXPECT_EQ(X().LoadDriver(object, L"drv"), 1);
  EXPECT_EQ(Logs(), (std::vector<Log>{{1, L"PSU", Loaded(Wide(module) + L"/IVIDrivers/drv.dll")}}));
}

// The earlier module is dropped, not freed (it stays loaded for good, so this test has
// a driver copy of its own).
TEST_P(LoadDriver, ALaterLoadDropsTheHandle) {
  folder.Link(PrivateDriver(folder), "IVIDrivers", "drv.dll");
  CObject* object = lib->NewObject();
  ASSERT_EQ(X().LoadDriver(object, L"drv"), 1);
  EXPECT_EQ(X().LoadDriver(object, L"missing"), 0);
  EXPECT_EQ(X().GetDriverHandle(object), nullptr);
  // Loaded anew so that the refusal of a blank name also starts from an object holding a handle;
  // otherwise the null check after it would prove nothing.
  ASSERT_EQ(X().LoadDriver(object, L"drv"), 1);
  EXPECT_EQ(X().LoadDriver(object, L" "), -201);
  EXPECT_EQ(X().GetDriverHandle(object), nullptr);
}

TEST_P(LoadDriver, CloseFreesTheDriverOnlyInTheNewerForm) {
  const std::string driver = PrivateDriver(folder);
  folder.Link(driver, "IVIDrivers", "drv.dll");
  CObject* object = lib->NewObject(L"PSU", L"KMC");
  // Gives ZnClose a name to print between the brackets of its debug line. The export can be
  // missing, hence the test for null.
  if (X().SetName) X().SetName(object, L"Left");
  ASSERT_EQ(X().LoadDriver(object, L"drv"), 1);
  void* handle = X().GetDriverHandle(object);
  ASSERT_NE(handle, nullptr);
  ASSERT_TRUE(IsLoaded(driver));

  // In the newer form ZnClose answers 0, frees the module and writes a debug line. In the earlier
  // form it answers 500 and touches nothing, so the handle stays valid and the module loaded.
  if (F().newer) {
    EXPECT_EQ(X().ZnClose(object), 0);
    EXPECT_EQ(X().GetDriverHandle(object), nullptr);
    EXPECT_FALSE(IsLoaded(driver)) << "the module is freed, not just forgotten";
    EXPECT_EQ(znsim::Hub::Get().DebugLines(),
              (std::vector<std::wstring>{L"[ZN4K-Wrapper] [PSU] Close device [Left].\n"}));
    // The object can be bound again.
    EXPECT_EQ(X().LoadDriver(object, L"drv"), 1);
    EXPECT_NE(X().GetDriverHandle(object), nullptr);
  } else {
    EXPECT_EQ(X().ZnClose(object), 500);
    EXPECT_EQ(X().GetDriverHandle(object), handle);
    EXPECT_TRUE(IsLoaded(driver));
    EXPECT_TRUE(znsim::Hub::Get().DebugLines().empty());
  }
  EXPECT_EQ(X().GetLastStatus(object), zn::StatusInitial);
}

TEST_P(LoadDriver, UnloadingTheLibraryFreesTheDriver) {
  const std::string driver = PrivateDriver(folder);
  folder.Link(driver, "IVIDrivers", "drv.dll");
  ASSERT_EQ(X().LoadDriver(lib->NewObject(), L"drv"), 1);
  ASSERT_TRUE(IsLoaded(driver));
  // Drops the library, and with it the object that holds the driver; no handle from it may be used
  // afterwards. This must free the driver in both forms, including the one whose ZnClose leaves it
  // loaded.
  lib.reset();
  EXPECT_FALSE(IsLoaded(driver));
}

FW_BOTH_FORMS(LoadDriver);

}  // namespace
}  // namespace fwtest
