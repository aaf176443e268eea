/*
 * Checks that debug text is appended as UTF-8 to the file named by ZN_DEBUG_OUTPUT and written
 * nowhere while the variable is unset. The fixture points the variable at a log in a temporary
 * folder before each test and puts the former state back afterwards.
 */
#include "platform/debug_output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "temp_dir.h"

namespace zn {
namespace {

class DebugOutputTest : public testing::Test {
 protected:
  void SetUp() override {
    // Copied at once, because the setenv below may invalidate the pointer. The flag tells a
    // variable that was unset from one that was empty.
    if (const char* old = std::getenv("ZN_DEBUG_OUTPUT")) saved_ = old, hadOld_ = true;
    file_ = dir_.path() + "/debug.log";
    setenv("ZN_DEBUG_OUTPUT", file_.c_str(), 1);
  }
  void TearDown() override {
    if (hadOld_) setenv("ZN_DEBUG_OUTPUT", saved_.c_str(), 1);
    else unsetenv("ZN_DEBUG_OUTPUT");
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  test::TempDir dir_;
  std::string file_;
  std::string saved_;
  bool hadOld_ = false;
};

TEST_F(DebugOutputTest, LinesAreAppendedAsUtf8) {
  OutputDebugStringW(L"[ZN4K-Wrapper] [Pr\u00fcf] \u20ac\n");
  OutputDebugStringA("caf\xe9 ");
  OutputDebugStringW(nullptr);
  OutputDebugStringA(nullptr);
  OutputDebugStringA("done\n");
  // Null adds nothing, and the narrow byte 0xE9 becomes two bytes. The literal is split after \xbc
  // because the f would otherwise be read as part of the hex escape.
  EXPECT_EQ(Read(file_), "[ZN4K-Wrapper] [Pr\xc3\xbc" "f] \xe2\x82\xac\ncaf\xc3\xa9 done\n");
}

TEST_F(DebugOutputTest, SilentWithoutTheVariable) {
  unsetenv("ZN_DEBUG_OUTPUT");
  OutputDebugStringW(L"nobody listens\n");
  EXPECT_FALSE(std::filesystem::exists(file_));
  const std::string other = dir_.path() + "/other.log";
  setenv("ZN_DEBUG_OUTPUT", other.c_str(), 1);  // read again for every line
  OutputDebugStringW(L"now\n");
  EXPECT_EQ(Read(other), "now\n");
}

TEST_F(DebugOutputTest, LinesFromManyThreadsStayWhole) {
  const std::wstring line = L"[thread] " + std::wstring(200, L'\u00e9') + L"\n";
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) OutputDebugStringW(line.c_str());
    });
  for (std::thread& t : threads) t.join();
  std::ifstream in(file_, std::ios::binary);
  const std::string expected = "[thread] " + [] {
    std::string s;
    for (int i = 0; i < 200; ++i) s += "\xc3\xa9";
    return s;
  }();
  int lines = 0;
  // Text mixed from two threads would break this comparison or the count of 4 x 200 lines.
  for (std::string got; std::getline(in, got); ++lines) ASSERT_EQ(got, expected);
  EXPECT_EQ(lines, 800);
}

}  // namespace
}  // namespace zn
