// Start-up: the module folder the host lays out (or is given) and hands to the hub,
// and the ZnSharedData.dll stand-in it preloads.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "host_run.h"

namespace zn::host::test {
namespace {
namespace fs = std::filesystem;

// A private TMPDIR, so that what the host leaves behind can be seen.
class HostStartup : public testing::Test {
 protected:
  // A failed assertion here is fatal, so the test body does not run without a private folder.
  void SetUp() override {
    char name[] = "/tmp/zn-host-startup-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    // The tests compare this path with the one the host reports. Path equality works on the text
    // alone, so symbolic links in the name are resolved first.
    tmp_ = fs::canonical(name);
  }
  void TearDown() override { fs::remove_all(tmp_); }

  HostRun Run(std::vector<std::string> options, const std::string& script) {
    options.insert(options.end(), {TestLib(), "-"});
    return RunHost(options, "sig TestLib_ModuleDir i32 h abuf i32\n" + script, {"TMPDIR=" + tmp_.string()});
  }
  // The folder the test library saw as the hub's module folder.
  static std::string ModuleDirSeen(const HostRun& run) {
    for (const auto& line : Lines(run.out)) {
      // The marker buf#2=" is 7 characters long, so the text starts at + 7, and 8 off the length
      // also drops the closing quote, which must end the line. For buf#2="/t/m" at position 0 the
      // size is 12, and 12 - 0 - 8 leaves the 4 characters of /t/m.
      const auto at = line.find("buf#2=\"");
      if (line.find("TestLib_ModuleDir") != std::string::npos && at != std::string::npos) {
        return line.substr(at + 7, line.size() - at - 8);
      }
    }
    // Reached when the call printed no such buffer. Comparisons with a real folder path then fail
    // and show the question mark.
    return "?";
  }
  // The stream is a temporary, so the file is flushed and closed at the end of the statement,
  // before the host is started. The parent folder must exist already; a failed open goes
  // unreported.
  static void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

  fs::path tmp_;
};

TEST_F(HostStartup, TempFolderIsLaidOutHandedToTheHubAndRemoved) {
  // The buffer size and the capacity argument must agree. The library cuts the path to capacity -
  // 1, here 511 characters, to leave room for the terminator.
  const HostRun run = Run({"--no-shared"}, "TestLib_ModuleDir @1 buf[512] 512\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string seen = ModuleDirSeen(run);
  EXPECT_EQ(fs::path(seen).parent_path(), tmp_) << run.out;
  EXPECT_EQ(fs::path(seen).filename().string().substr(0, 8), "zn-host-");
  // This holds only after the host has ended, and it covers whatever the host puts in its TMPDIR,
  // not just the module folder.
  EXPECT_TRUE(fs::is_empty(tmp_)) << "the temporary module folder was left behind";
}

TEST_F(HostStartup, KeptFolderHasTheSubfoldersAndLinkedFiles) {
  const fs::path drivers = tmp_ / "drivers", extensions = tmp_ / "extensions", devices = tmp_ / "devices";
  for (const auto& dir : {drivers, extensions, devices}) fs::create_directory(dir);
  WriteFile(drivers / "KMC.dll", "k");
  WriteFile(drivers / "KM1800PI.dll", "p");
  // A folder among the driver files, to show below that only files get a link.
  fs::create_directory(drivers / "nested");
  WriteFile(extensions / "ext.dll", "e");
  WriteFile(devices / "dev.xml", "d");
  WriteFile(tmp_ / "fixed.ini", "[Section]\nKey=1\n");

  // --extensions is given in the joined form with "=" and the others as two arguments, so both
  // spellings are exercised.
  const HostRun run = Run({"--no-shared", "--keep", "--drivers", drivers.string(), "--extensions=" + extensions.string(),
                           "--devices", devices.string(), "--ini", (tmp_ / "fixed.ini").string()},
                          "TestLib_ModuleDir @1 buf[512] 512\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto lines = Lines(run.out);
  // Stops here on empty output, because lines[0] would be out of range.
  ASSERT_FALSE(lines.empty());
  const std::string seen = ModuleDirSeen(run);
  EXPECT_EQ(lines[0], "module folder: " + seen);
  const fs::path root = seen;
  ASSERT_TRUE(fs::is_directory(root));
  for (const char* sub : {"IVIDrivers", "ZNWrapperExtensions", "config", "GeneralDevices", "Images"}) {
    EXPECT_TRUE(fs::is_directory(root / sub)) << sub;
  }
  // The file given as fixed.ini has to turn up under the name zn4400_fixed.ini with its content
  // unchanged.
  EXPECT_EQ(ReadFile((root / "config" / "zn4400_fixed.ini").string()), "[Section]\nKey=1\n");
  struct Link {
    fs::path link, target;
  };
  const Link links[] = {
      {root / "IVIDrivers" / "KMC.dll", drivers / "KMC.dll"},
      {root / "IVIDrivers" / "KM1800PI.dll", drivers / "KM1800PI.dll"},
      {root / "ZNWrapperExtensions" / "ext.dll", extensions / "ext.dll"},
      {root / "GeneralDevices" / "dev.xml", devices / "dev.xml"},
  };
  for (const Link& l : links) {
    SCOPED_TRACE(l.link.string());
    // Fatal, because read_symlink throws on a path that is not a link.
    ASSERT_TRUE(fs::is_symlink(l.link));
    // read_symlink gives the stored target without resolving it, so the link must hold the very
    // path passed on the command line.
    EXPECT_EQ(fs::read_symlink(l.link), l.target);
  }
  EXPECT_FALSE(fs::exists(root / "IVIDrivers" / "nested")) << "folders are not linked";
  EXPECT_TRUE(fs::is_empty(root / "Images"));
}

TEST_F(HostStartup, EmptyIniWithoutIniOption) {
  const HostRun run = Run({"--no-shared", "--keep"}, "TestLib_ModuleDir @1 buf[512] 512\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const fs::path ini = fs::path(ModuleDirSeen(run)) / "config" / "zn4400_fixed.ini";
  // Fatal, because file_size throws when the file does not exist.
  ASSERT_TRUE(fs::is_regular_file(ini));
  EXPECT_EQ(fs::file_size(ini), 0u);
}

TEST_F(HostStartup, BuildsDriversAndExtensionsAreLinkedByDefault) {
  const HostRun run = Run({"--no-shared", "--keep"}, "TestLib_ModuleDir @1 buf[512] 512\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const fs::path root = ModuleDirSeen(run);
  struct Default {
    fs::path from;
    const char* sub;
  };
  const Default defaults[] = {{fs::path(ZN_SIM_OUT) / "drivers", "IVIDrivers"},
                              {fs::path(ZN_SIM_OUT) / "extensions", "ZNWrapperExtensions"}};
  for (const Default& d : defaults) {
    SCOPED_TRACE(d.sub);
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an end iterator instead of an
    // exception, so a build without that folder has no links to check for it.
    for (const auto& entry : fs::directory_iterator(d.from, ec)) {
      if (entry.is_directory()) continue;
      const fs::path link = root / d.sub / entry.path().filename();
      ASSERT_TRUE(fs::is_symlink(link)) << link;
      EXPECT_EQ(fs::read_symlink(link), entry.path());
    }
  }
}

TEST_F(HostStartup, FreshFolderIsLaidOutAnewAndKept) {
  const fs::path dir = tmp_ / "build" / "examples" / "capture";
  for (int run_number = 1; run_number <= 2; ++run_number) {
    SCOPED_TRACE(run_number);
    const HostRun run = Run({"--no-shared", "--fresh-module-dir", dir.string()}, "TestLib_ModuleDir @1 buf[512] 512\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto lines = Lines(run.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "module folder: " + dir.string());
    EXPECT_EQ(ModuleDirSeen(run), dir.string());
    for (const char* sub : {"IVIDrivers", "ZNWrapperExtensions", "config", "GeneralDevices", "Images"})
      EXPECT_TRUE(fs::is_directory(dir / sub)) << sub;
    // What the first run left is gone at the second.
    EXPECT_TRUE(fs::is_empty(dir / "Images"));
    WriteFile(dir / "Images" / "Screen001.bmp", "BM");
  }
  EXPECT_TRUE(fs::exists(dir / "Images" / "Screen001.bmp")) << "the folder is kept";
}

TEST_F(HostStartup, FreshFolderNeverEmptiesAFolderItDidNotLayOut) {
  const fs::path mine = tmp_ / "mine";
  fs::create_directory(mine);
  WriteFile(mine / "keep.txt", "k");
  WriteFile(tmp_ / "file", "f");
  struct Case {
    fs::path dir;
    const char* message;
  };
  const Case cases[] = {{mine, "not a module folder zn-host laid out, and not empty"}, {tmp_ / "file", "not a folder"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir.string());
    const HostRun run = Run({"--no-shared", "--fresh-module-dir", c.dir.string()}, "");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  EXPECT_EQ(ReadFile((mine / "keep.txt").string()), "k");
  EXPECT_EQ(ReadFile((tmp_ / "file").string()), "f");
  // An empty folder is taken.
  const fs::path empty = tmp_ / "empty";
  fs::create_directory(empty);
  const HostRun run = Run({"--no-shared", "--fresh-module-dir", empty.string()}, "");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(fs::is_directory(empty / "IVIDrivers"));
}

TEST_F(HostStartup, GivenModuleFolderIsUsedAsItIs) {
  const fs::path given = tmp_ / "modules";
  fs::create_directory(given);
  // The path is passed with a redundant "." in the middle and expected back without it, so it has
  // to be normalised before it reaches the library.
  const HostRun run = Run({"--no-shared", "--module-dir", (tmp_ / "." / "modules").string()},
                          "TestLib_ModuleDir @1 buf[512] 512\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ModuleDirSeen(run), given.string());
  EXPECT_TRUE(fs::is_empty(given)) << "nothing is laid out in a given folder";
  EXPECT_TRUE(fs::exists(given)) << "a given folder is never removed";
}

TEST_F(HostStartup, SharedStandInIsPreloadedUnlessRefused) {
  if (!fs::exists(ZN_HOST_DEFAULT_SHARED)) GTEST_SKIP() << "no ZnSharedData.dll stand-in in this build";
  struct Case {
    std::vector<std::string> options;
    const char* loaded;
  };
  const Case cases[] = {
      {{}, "1"},
      {{"--shared", ZN_HOST_DEFAULT_SHARED}, "1"},
      {{"--no-shared"}, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.empty() ? "default" : c.options[0]);
    const HostRun run = Run(c.options, "sig TestLib_SharedLoaded i32 h\nTestLib_SharedLoaded @1\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The leading 3 is the script line of the call: Run puts its own sig line first, the sig line
    // above is second and the call third. Another line added in Run would change this number.
    EXPECT_EQ(Lines(run.out).back(), std::string("3: TestLib_SharedLoaded(@1) = ") + c.loaded);
  }
}

}  // namespace
}  // namespace zn::host::test
