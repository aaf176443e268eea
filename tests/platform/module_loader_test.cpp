/*
 * Loads a real probe module, finds functions in it and releases it again, through the wide and the
 * narrow entry points. The probe keeps a call counter, which shows whether a module stayed in
 * memory or was loaded anew. Loaded modules belong to the whole process, so each test gives back
 * the references it takes; one left over would keep the probe loaded and upset the
 * reference-counting test. After a failed load or lookup the tests look at the text of
 * LastLoaderError.
 */
#include "platform/module_loader.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/text.h"
#include "temp_dir.h"

namespace zn {
namespace {

using IntFn = int (*)();

// The wide calls need the path converted, while the narrow ones take the macro as it is.
const std::wstring kProbe = WideFromUtf8(ZN_PROBE_PATH);

// The ASSERTs end the test before a null handle or a null function pointer is used.
TEST(ModuleLoader, LoadsByFolderPath) {
  HMODULE module = LoadLibraryW(kProbe.c_str());
  ASSERT_NE(module, nullptr) << LastLoaderError();
  const auto answer = GetProcAs<IntFn>(module, "zn_probe_answer");
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_EQ(FreeLibrary(module), TRUE);

  HMODULE narrow = LoadLibraryA(ZN_PROBE_PATH);
  ASSERT_NE(narrow, nullptr) << LastLoaderError();
  EXPECT_NE(GetProcAddress(narrow, "zn_probe_answer"), nullptr);
  EXPECT_EQ(FreeLibrary(narrow), TRUE);
}

// dlsym on a handle also searches the libraries that the module depends on, so it does find
// strlen. That is asserted first, because otherwise the null from GetProcAddress would not show
// that such borrowed symbols are held back.
TEST(ModuleLoader, SymbolsTheModuleDoesNotDefine) {
  HMODULE module = LoadLibraryW(kProbe.c_str());
  ASSERT_NE(module, nullptr) << LastLoaderError();
  EXPECT_EQ(GetProcAddress(module, "zn_probe_missing"), nullptr);
  EXPECT_STRNE(LastLoaderError(), "");
  // The probe calls strlen, but strlen is the C library's export, not the probe's.
  ASSERT_NE(dlsym(module, "strlen"), nullptr) << "the probe lost its C library dependency";
  EXPECT_EQ(GetProcAddress(module, "strlen"), nullptr);
  EXPECT_EQ(GetProcAs<int (*)(const char*)>(module, "zn_probe_length")("abc"), 3);
  EXPECT_EQ(GetProcAddress(module, nullptr), nullptr);
  // A null module never stands for the whole process, not even for a loaded symbol.
  EXPECT_EQ(GetProcAddress(nullptr, "malloc"), nullptr);
  EXPECT_EQ(GetProcAddress(nullptr, "zn_probe_answer"), nullptr);
  FreeLibrary(module);
}

TEST(ModuleLoader, FailedLoadsGiveNull) {
  test::TempDir dir;
  // The name looks like a module but the content is plain text, so the load has to fail on what
  // the file holds and not on its name. The two strings must outlive the table, which only keeps
  // pointers into them.
  const std::wstring text = dir.Write("NotAModule.dll", "this is a text file\n");
  const std::wstring folder = dir.wpath();
  struct Row {
    const char* what;
    const wchar_t* path;
  };
  const std::vector<Row> rows = {
      {"empty name", L""},
      {"missing file", L"/nonexistent/folder/ZnLoaderProbe.dll"},
      {"a text file", text.c_str()},
      {"a folder", folder.c_str()},
      {"bare name not on the search path", L"ZnNoSuchModule.dll"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(LoadLibraryW(row.path), nullptr);
    EXPECT_STRNE(LastLoaderError(), "");
  }
  // Null names are refused like empty ones, and freeing a null handle reports FALSE.
  EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
  EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
  EXPECT_EQ(LoadLibraryA(""), nullptr);
  EXPECT_EQ(FreeLibrary(nullptr), FALSE);
}

// Two loads of one file give the same handle but count as two references, so two calls of
// FreeLibrary are needed. The counter makes this visible: 1 after the first load, 2 after one
// release, and 1 again after a full unload and a new load.
TEST(ModuleLoader, EveryLoadCountsAReference) {
  HMODULE first = LoadLibraryW(kProbe.c_str());
  HMODULE second = LoadLibraryW(kProbe.c_str());
  ASSERT_NE(first, nullptr) << LastLoaderError();
  EXPECT_EQ(first, second);
  auto next = GetProcAs<IntFn>(first, "zn_probe_next");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next(), 1);
  EXPECT_EQ(FreeLibrary(first), TRUE);
  EXPECT_EQ(next(), 2);  // one reference left: still loaded, state kept
  // From here on, next points into code that is no longer mapped and must not be called.
  EXPECT_EQ(FreeLibrary(second), TRUE);
  // The last reference is gone: the module is unloaded, a new load starts afresh.
  EXPECT_EQ(dlopen(ZN_PROBE_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr);
  HMODULE again = LoadLibraryW(kProbe.c_str());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(GetProcAs<IntFn>(again, "zn_probe_next")(), 1);
  FreeLibrary(again);
}

TEST(ModuleLoader, PathsWithNonAsciiFolders) {
  test::TempDir dir;
  // One folder reached through a wide path (UTF-8 on disk), one through a narrow
  // ISO-8859-1 path.
  const std::string utf8Folder = dir.path() + "/Modul\xc3\xa9 \xe2\x82\xac";
  // The literal is split because a hex escape takes in all hex digits that follow, and the f of
  // "fung" is one.
  const std::string latin1Folder = dir.path() + "/Pr\xc3\xbc" "fung";
  for (const std::string& folder : {utf8Folder, latin1Folder}) {
    std::filesystem::create_directory(folder);
    // Real copies and not links: the dynamic loader recognises a file it has already loaded, and
    // links would give one shared handle where the test expects two.
    std::filesystem::copy_file(ZN_PROBE_PATH, folder + "/" ZN_PROBE_NAME);
  }
  HMODULE wide = LoadLibraryW((WideFromUtf8(utf8Folder) + L"/" ZN_PROBE_NAME).c_str());
  ASSERT_NE(wide, nullptr) << LastLoaderError();
  EXPECT_EQ(GetProcAs<IntFn>(wide, "zn_probe_answer")(), 42);
  // The single byte FC is the ISO-8859-1 form of the letter stored as C3 BC on disk, so this load
  // works only if the narrow path is converted.
  const std::string narrowPath = dir.path() + "/Pr\xfc" "fung/" ZN_PROBE_NAME;
  HMODULE narrow = LoadLibraryA(narrowPath.c_str());
  ASSERT_NE(narrow, nullptr) << LastLoaderError();
  EXPECT_NE(narrow, wide);
  FreeLibrary(narrow);
  FreeLibrary(wide);
}

TEST(ModuleLoader, LastErrorIsPerThread) {
  EXPECT_EQ(LoadLibraryW(L"ZnFirstMissing.dll"), nullptr);
  // The join makes sure that the second failure has happened before the first thread reads its own
  // error. With one shared error text, the name found there would be the second.
  std::thread([] { EXPECT_EQ(LoadLibraryW(L"ZnSecondMissing.dll"), nullptr); }).join();
  EXPECT_NE(std::string(LastLoaderError()).find("ZnFirstMissing.dll"), std::string::npos)
      << LastLoaderError();
}

}  // namespace
}  // namespace zn
