/*
 * Checks the file helpers on a real temporary folder: existence, creating folder chains, and
 * reading and writing whole files. Wide paths go in, while the results are looked up through
 * std::filesystem with UTF-8 names, so the name conversion is tested along the way.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

class FilesTest : public testing::Test {
 protected:
  bool IsDir(const std::string& relUtf8) const { return fs::is_directory(dir_.path() + relUtf8); }
  bool Exists(const std::string& relUtf8) const { return fs::exists(dir_.path() + relUtf8); }
  std::wstring W(const std::wstring& rel) const { return dir_.wpath() + rel; }

  test::TempDir dir_;
};

TEST_F(FilesTest, FileExists) {
  dir_.Write("plain.txt", "x");
  dir_.Write("Pr\xc3\xbc" "f \xe2\x82\xac.ini", "x");
  struct Row {
    std::wstring rel;
    bool exists;
  };
  // A path that continues below a plain file is simply missing.
  const std::vector<Row> rows = {
      {L"", true},  // the folder itself
      {L"/plain.txt", true},
      {L"/Pr\u00fcf \u20ac.ini", true},
      {L"/missing.txt", false},
      {L"/plain.txt/below", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.rel));
    EXPECT_EQ(FileExists(W(row.rel)), row.exists);
    EXPECT_EQ(FileExists(W(row.rel).c_str()), row.exists);
  }
  EXPECT_FALSE(FileExists(static_cast<const wchar_t*>(nullptr)));
}

TEST_F(FilesTest, MakesEveryFolderUpToTheLastSeparator) {
  struct Row {
    std::wstring rel;
    std::vector<std::string> folders;  // UTF-8, relative to the test folder
    std::string notCreated;
  };
  // The part after the last separator counts as a file name and is not created; a path ending in a
  // separator has none. Slash and backslash both separate, and doubled ones count once. The rows
  // share one folder, so the last finds what the first made.
  const std::vector<Row> rows = {
      {L"/a/b/c/file.txt", {"/a", "/a/b", "/a/b/c"}, "/a/b/c/file.txt"},
      {L"\\x\\y\\", {"/x", "/x/y"}, ""},
      {L"/m\\n/o/", {"/m", "/m/n", "/m/n/o"}, ""},
      {L"//d1//d2/tail", {"/d1", "/d1/d2"}, "/d1/d2/tail"},
      {L"/Pr\u00fcf\u20ac/sub/", {"/Pr\xc3\xbc" "f\xe2\x82\xac", "/Pr\xc3\xbc" "f\xe2\x82\xac/sub"}, ""},
      {L"/a/b/c/file.txt", {"/a/b/c"}, ""},  // everything there already
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.rel));
    EXPECT_EQ(MakeSureDirectoryPathExists(W(row.rel).c_str()), TRUE);
    for (const std::string& folder : row.folders) EXPECT_TRUE(IsDir(folder)) << folder;
    if (!row.notCreated.empty()) {
      EXPECT_FALSE(Exists(row.notCreated));
    }
  }
}

TEST_F(FilesTest, NarrowPathIsIso88591) {
  // The byte 0xDF must arrive on disk as the UTF-8 pair C3 9F, and 0xFC as C3 BC. The literals are
  // split where the next letter is a hex digit.
  const std::string path = dir_.path() + "/Me\xdf" "daten\\Pr\xfc" "fung\\log.txt";
  EXPECT_EQ(MakeSureDirectoryPathExists(path.c_str()), TRUE);
  EXPECT_TRUE(IsDir("/Me\xc3\x9f" "daten/Pr\xc3\xbc" "fung"));
  EXPECT_FALSE(Exists("/Me\xc3\x9f" "daten/Pr\xc3\xbc" "fung/log.txt"));
}

TEST_F(FilesTest, AFileInTheWayFails) {
  // A plain file where a folder is needed cannot be passed through, so both widths report FALSE,
  // as they do for null.
  dir_.Write("blocker", "x");
  EXPECT_EQ(MakeSureDirectoryPathExists(W(L"/blocker/sub/").c_str()), FALSE);
  EXPECT_EQ(MakeSureDirectoryPathExists((dir_.path() + "/blocker/sub/").c_str()), FALSE);
  EXPECT_EQ(MakeSureDirectoryPathExists(static_cast<const wchar_t*>(nullptr)), FALSE);
  EXPECT_EQ(MakeSureDirectoryPathExists(static_cast<const char*>(nullptr)), FALSE);
}

TEST_F(FilesTest, WholeFileRoundTrip) {
  // The length is given because the text holds a zero byte: 4 + 1 + 1 + 2 + 4 = 12. The zero and
  // the line end must come back unchanged.
  const std::string bytes("head\0\xff\r\ntail", 12);
  const std::wstring path = W(L"/bulk \u00e9.bin");
  ASSERT_TRUE(WriteWholeFile(path, bytes.data(), bytes.size()));
  std::string back;
  ASSERT_TRUE(ReadWholeFile(path, back));
  EXPECT_EQ(back, bytes);
  ASSERT_TRUE(WriteWholeFile(path, "x", 1));  // replaces, not appends
  ASSERT_TRUE(ReadWholeFile(path, back));
  EXPECT_EQ(back, "x");

  // A failed read must leave the caller's string as it was.
  std::string kept = "kept";
  EXPECT_FALSE(ReadWholeFile(W(L"/missing.bin"), kept));
  EXPECT_EQ(kept, "kept");
  // Writing does not create missing folders; they have to exist beforehand.
  EXPECT_FALSE(WriteWholeFile(W(L"/no/such/folder.bin"), "x", 1));
}

}  // namespace
}  // namespace zn
