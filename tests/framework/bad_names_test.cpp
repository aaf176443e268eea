// Names that would reach a module outside its folder, and names and paths over the
// lengths the libraries hold: none of them loads, none is cut to fit.
#include "module_files.h"
#include "testlib_client.h"

namespace fwtest {
namespace {

namespace fs = std::filesystem;
using BadNames = FormTest;

// Starts with the quote that closes the name or path in the log line. The tests compare this tail
// and leave the text before it unchecked.
const std::wstring kUnsuccessfully = L"\" unsuccessfully!";

// The size test must come first: with a longer tail the unsigned subtraction would wrap and
// compare would throw std::out_of_range.
bool EndsWith(const std::wstring& text, const std::wstring& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Every name below names a real module, were it taken as a path.
TEST_P(BadNames, DriverNamesStayInTheDriverFolder) {
  // All links of this test lead to this one module, so the single IsLoaded at the end covers all
  // the names.
  const std::string driver = PrivateDriver(folder);
  // Lies one level above the driver folder, where "../x" would lead.
  folder.Link(driver, ".", "x.dll");
  MakeDir(folder.Path() / "IVIDrivers" / "sub");
  folder.Link(driver, "IVIDrivers/sub", "x.dll");
  // On this platform a backslash is an ordinary character in a file name, so this is one file
  // inside the driver folder. The name is refused although such a file exists.
  folder.Link(driver, "IVIDrivers", "a\\b.dll");
  folder.Link(driver, "IVIDrivers", "x..y.dll");
  folder.Link(driver, ".", "Abs.dll");
  // Has no ".dll", because the library adds it to a driver name that lacks it; the link Abs.dll
  // above is the file this name would reach.
  const std::wstring absolute = (folder.Path() / "Abs").wstring();

  for (const std::wstring& name : {std::wstring(L"../x"), std::wstring(L"sub/x"), std::wstring(L"a\\b"),
                                   std::wstring(L"..\\x"), std::wstring(L"x..y"), std::wstring(L".."), absolute}) {
    SCOPED_TRACE(znsim::ToUtf8(name));
    znsim::Hub::Get().Reset();
    // The module folder is set again after the Reset, before LoadDriver needs it to build its
    // path.
    znsim::Hub::Get().SetModuleDir(folder.WidePath());
    CObject* object = lib->NewObject();
    EXPECT_EQ(X().LoadDriver(object, name.c_str()), 0);
    EXPECT_EQ(X().GetDriverHandle(object), nullptr);
    const auto logs = Logs();
    // An ASSERT, since the lines below index logs[0].
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].level, 3);
    EXPECT_TRUE(EndsWith(logs[0].text, kUnsuccessfully)) << znsim::ToUtf8(logs[0].text);
  }
  // The results above could be 0 even after a module was opened, so the process itself is asked
  // whether the file was ever kept loaded.
  EXPECT_FALSE(IsLoaded(driver));
}

TEST_P(BadNames, DriverFileNameOfAtMostNineteenCharacters) {
  // 19 characters with ".dll" loads; 20 is refused, and its first 19 characters name a
  // module too, so a cut name would load it.
  for (const char* as : {"abcdefghijklmno.dll", "abcdefghijklmnop.dll", "abcdefghijklmnop.dl"})
    folder.Link(kEmptyDriver, "IVIDrivers", as);
  const std::wstring drivers = (folder.Path() / "IVIDrivers").wstring() + L"/";
  struct Row {
    const wchar_t* name;
    int result;
  };
  // The limit counts the name with its extension: 15 letters and ".dll" make 19 and load, 16
  // letters make 20 and fail. Giving ".dll" in the name or leaving it out makes no difference.
  for (const Row& row : {Row{L"abcdefghijklmno", 1}, Row{L"abcdefghijklmno.dll", 1},
                         Row{L"abcdefghijklmnop", 0}, Row{L"abcdefghijklmnop.dll", 0}}) {
    SCOPED_TRACE(znsim::ToUtf8(row.name));
    znsim::Hub::Get().Reset();
    znsim::Hub::Get().SetModuleDir(folder.WidePath());
    CObject* object = lib->NewObject();
    EXPECT_EQ(X().LoadDriver(object, row.name), row.result);
    EXPECT_EQ(X().GetDriverHandle(object) != nullptr, row.result == 1);
    const auto logs = Logs();
    ASSERT_EQ(logs.size(), 1u);
    // A driver load logs level 1 on success and level 3 on failure.
    EXPECT_EQ(logs[0].level, row.result ? 1 : 3);
    EXPECT_TRUE(EndsWith(logs[0].text, row.result ? L"\" successfully!" : kUnsuccessfully));
  }
}

// A module folder whose name brings the path to the given length with a file of the
// given length; skipped when the temporary folder is too long for it.
fs::path FolderOfLength(const zntest::ModuleFolder& folder, size_t length) {
  // The 1 is for the separator between the temporary folder and the new name.
  const size_t root = folder.Path().string().size() + 1;
  // With length at or below root there is no room for a name, and the unsigned subtraction would
  // wrap. A single file name may have at most 255 characters. The empty path tells the caller to
  // skip.
  if (length <= root || length - root > 255) return {};
  return MakeDir(folder.Path() / std::string(length - root, 'd'));
}

TEST_P(BadNames, DriverPathOfAtMost259Characters) {
  // "<folder>/IVIDrivers/drv.dll" is 259 characters, ".../drvx.dll" 260; the first 259
  // of those name a module as well.
  const fs::path module = FolderOfLength(folder, 259 - std::string("/IVIDrivers/drv.dll").size());
  if (module.empty()) GTEST_SKIP() << "temporary folder too long";
  MakeDir(module / "IVIDrivers");
  // "drvx.dl" is what remains of "drvx.dll" when the path is cut from 260 to 259 characters. Its
  // link makes such a cut load a module instead of failing unnoticed.
  for (const char* as : {"drv.dll", "drvx.dll", "drvx.dl"})
    fs::create_symlink(kEmptyDriver, module / "IVIDrivers" / as);
  znsim::Hub::Get().SetModuleDir(module.wstring());
  // Checks the arithmetic above first, as the results below mean nothing at another length.
  ASSERT_EQ((module / "IVIDrivers" / "drv.dll").wstring().size(), 259u);

  CObject* fits = lib->NewObject();
  EXPECT_EQ(X().LoadDriver(fits, L"drv"), 1);
  // A fresh object, so that a null handle cannot be confused with the driver loaded a moment ago.
  CObject* over = lib->NewObject();
  EXPECT_EQ(X().LoadDriver(over, L"drvx"), 0);
  EXPECT_EQ(X().GetDriverHandle(over), nullptr);
  const auto logs = Logs();
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_EQ(logs[1].level, 3);
  EXPECT_TRUE(EndsWith(logs[1].text, kUnsuccessfully));
}

TEST_P(BadNames, ExtensionNamesStayInTheExtensionFolder) {
  const std::string ext = Extension(F().extension);
  folder.Link(ext, ".", "Outside.dll");
  MakeDir(folder.Path() / "ZNWrapperExtensions" / "sub");
  folder.Link(ext, "ZNWrapperExtensions/sub", "Inner.dll");
  folder.Link(ext, "ZNWrapperExtensions", "a\\b.dll");
  // replace_extension without an argument drops the suffix, because the library appends ".dll" to
  // an extension name.
  const std::string absolute = fs::path(ext).replace_extension().string();

  for (const std::string& name : {std::string("../Outside"), std::string("sub/Inner"), std::string("a\\b"),
                                  std::string("..\\Outside"), absolute}) {
    SCOPED_TRACE(name);
    znsim::Hub::Get().Reset();
    znsim::Hub::Get().SetModuleDir(folder.WidePath());
    CObject* object = lib->NewObject();
    EXPECT_EQ(X().LoadExtendedLib(object, name.c_str()), 0);
    EXPECT_EQ(lib->Inspect(object).at("extLoaded"), "0");
    // Unlike drivers, extensions log a failure at level 1, the same as a success, so the text is
    // what tells them apart.
    EXPECT_EQ(Logs(), (std::vector<Log>{{1, L"ZN4K", F().loadFailed}}));
  }
  EXPECT_FALSE(IsLoaded(ext));
}

TEST_P(BadNames, ExtensionPathOfAtMost259Characters) {
  const std::string ext = Extension(F().extension);
  const std::string file = std::string(F().extension) + ".dll";
  // The length depends on the form's extension name. For "ExtA" the tail
  // "/ZNWrapperExtensions/ExtA.dll" has 29 characters, which leaves 230 for the folder.
  const fs::path module = FolderOfLength(folder, 259 - ("/ZNWrapperExtensions/" + file).size());
  if (module.empty()) GTEST_SKIP() << "temporary folder too long";
  MakeDir(module / "ZNWrapperExtensions");
  // One more character brings the path to 260. The ".dl" link below is the same path cut to 259,
  // which must not be loaded.
  const std::string longer = std::string(F().extension) + "x";
  for (const std::string& as : {file, longer + ".dll", longer + ".dl"})
    fs::create_symlink(ext, module / "ZNWrapperExtensions" / as);
  znsim::Hub::Get().SetModuleDir(module.wstring());
  ASSERT_EQ((module / "ZNWrapperExtensions" / file).wstring().size(), 259u);

  CObject* fits = lib->NewObject();
  EXPECT_EQ(X().LoadExtendedLib(fits, F().extension), 1);
  CObject* over = lib->NewObject();
  EXPECT_EQ(X().LoadExtendedLib(over, longer.c_str()), 0);
  EXPECT_EQ(lib->Inspect(over).at("extLoaded"), "0");
  const auto logs = Logs();
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_EQ(logs[1], (Log{1, L"ZN4K", F().loadFailed}));
}

FW_BOTH_FORMS(BadNames);

}  // namespace
}  // namespace fwtest
