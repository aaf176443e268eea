// KorDSO_SaveScreen: the capture kept as the first free numbered bitmap in Images, its
// name rules, and what a failing exchange leaves on disk.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/visa.h"
#include "tkdpo2k/capture_traffic.h"

namespace tktest {
namespace {

namespace fs = std::filesystem;
using SaveFn = int (*)(CObject*, char*, const char*);

constexpr int64_t kPixels = 800 * 480 * 3;
constexpr int64_t kFileSize = kPixels + 54;

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

uint32_t Le32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes.at(at + static_cast<size_t>(i)));
  return v;
}

class SaveScreen : public TkTest {
 protected:
  fs::path Images() const { return folder_->Path() / "Images"; }
  int Save(char* name, const char* extension) { return Export<SaveFn>("KorDSO_SaveScreen")(Object(), name, extension); }
  std::vector<std::string> Files() const {
    std::vector<std::string> out;
    if (fs::exists(Images()))
      for (const auto& e : fs::directory_iterator(Images())) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(SaveScreen, KeepsTheScreenAsAViewableBitmap) {
  Open();
  char name[256] = "";
  EXPECT_EQ(Save(name, "bmp"), 0);
  EXPECT_STREQ(name, "Screen001");
  EXPECT_EQ(Traffic(), Join({kCaptureSequence, kLanMode, BitmapReads(kPixels), kLanMode}));
  EXPECT_EQ(SharedArgs(), kCaptureArgs);
  const std::string bytes = FileBytes(Images() / "Screen001.bmp");
  ASSERT_EQ(bytes.size(), static_cast<size_t>(kFileSize));
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(Le32(bytes, 2), kFileSize);
  EXPECT_EQ(Le32(bytes, 18), 800u);   // width
  EXPECT_EQ(Le32(bytes, 22), 480u);   // height
  EXPECT_EQ(Le32(bytes, 28) & 0xFFFF, 24u);  // bits a pixel
  // What was read is what is kept.
  std::string read;
  for (const auto& e : Calls({"znReadData"})) read += e.data;
  EXPECT_EQ(read, bytes);
  EXPECT_EQ(LastStatus(), 0);
  // The instrument stays in bitmap format and portrait layout.
  EXPECT_EQ(Instrument().State()["SAV:IMAG:FILEF"], "BMP");
  EXPECT_EQ(Instrument().State()["HARDC:LAY"], "PORTRAIT");
}

struct NameRow {
  std::vector<std::string> existing;  // files in Images before
  const char* name;
  const char* extension;
  const char* file;       // the one written
  const char* nameAfter;  // the name buffer afterwards
};

TEST_F(SaveScreen, NamesTheFirstFreeFile) {
  std::vector<std::string> nineHundredNinetyNine;
  for (int n = 1; n <= 999; ++n) {
    char file[32];
    std::snprintf(file, sizeof file, "Screen%03d.bmp", n);
    nineHundredNinetyNine.push_back(file);
  }
  const std::vector<NameRow> rows = {
      {{"Screen001.bmp", "Screen002.bmp"}, "", "bmp", "Screen003.bmp", "Screen003"},
      {{}, "scope", "png", "scope001.bmp", "scope"},
      {{}, "scope", "BMP", "scope001.BMP", "scope"},
      {{}, "scope", "Bmp", "scope001.Bmp", "scope"},
      {{}, "x", "", "x001.bmp", "x"},
      {{}, "x", nullptr, "x001.bmp", "x"},
      {{"a001.bmp", "a002.BMP"}, "a", "bmp", "a002.bmp", "a"},
      {{"Screen001.png"}, "", "png", "Screen001.bmp", "Screen001"},
      {nineHundredNinetyNine, "", "bmp", "Screen1000.bmp", "Screen1000"},
      {{}, "%n%s%x", "bmp", "%n%s%x001.bmp", "%n%s%x"},
  };
  for (const NameRow& row : rows) {
    SCOPED_TRACE(row.file);
    TearDown();
    SetUp();
    for (const std::string& f : row.existing) std::ofstream(Images() / f) << "x";
    Open();
    char name[256];
    std::strcpy(name, row.name);
    EXPECT_EQ(Save(name, row.extension), 0);
    EXPECT_STREQ(name, row.nameAfter);
    EXPECT_EQ(fs::file_size(Images() / row.file), static_cast<uintmax_t>(kFileSize));
    EXPECT_EQ(Files().size(), row.existing.size() + 1);
  }
}

TEST_F(SaveScreen, CreatesItsFolderWithEveryParent) {
  Open();
  fs::remove_all(Images());
  char name[256] = "";
  EXPECT_EQ(Save(name, "bmp"), 0);
  EXPECT_TRUE(fs::is_regular_file(Images() / "Screen001.bmp"));
  EXPECT_FALSE(fs::exists(Images() / "tmp.bmp"));
}

TEST_F(SaveScreen, ANameThatWouldLeaveImagesIsRefused) {
  Open();
  using Text1 = int (*)(CObject*, const char*);
  for (const char* bad : {"../up", "a/b", "a\\b", "x..y", "..", "tab\tname", "\x7f", "line\n"}) {
    SCOPED_TRACE(bad);
    Mark();
    char name[256];
    std::strcpy(name, bad);
    EXPECT_EQ(Save(name, "bmp"), -1);
    EXPECT_STREQ(name, bad);
    EXPECT_TRUE(Traffic().empty());
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(LastStatus(), -1);
    EXPECT_EQ(Export<Text1>("KorDSO_SetLockState")(Object(), "1"), 0);  // a last status to lose
  }
  // A path longer than the system takes is not cut to another file.
  char name[256];
  std::memset(name, 'n', 250);
  name[250] = '\0';
  Mark();
  EXPECT_EQ(Save(name, "bmp"), -1);
  EXPECT_TRUE(Traffic().empty());
  EXPECT_EQ(Save(nullptr, "bmp"), -1);
}

TEST_F(SaveScreen, WithoutAModuleFolderThereIsNoImagesFolder) {
  Open();
  znsim::Hub::Get().SetModuleDir(L"");
  char name[256] = "";
  EXPECT_EQ(Save(name, "bmp"), -1);
  EXPECT_TRUE(Traffic().empty());
  EXPECT_STREQ(name, "");
}

TEST_F(SaveScreen, AFailingCaptureStepEndsItBeforeAnyFile) {
  Open();
  Fail("znRead", -51, 2);
  char name[256] = "";
  EXPECT_EQ(Save(name, "bmp"), -51);
  EXPECT_EQ(Traffic(), Strings(kCaptureSequence.begin(), kCaptureSequence.begin() + 3));
  EXPECT_TRUE(Files().empty());
  EXPECT_STREQ(name, "");
  EXPECT_EQ(LastStatus(), -51);
}

TEST_F(SaveScreen, AShortHeaderLeavesThePartWrittenAndTheSessionInTextMode) {
  struct Row {
    int nth;          // which read comes short
    size_t kept;      // bytes on disk afterwards
  };
  for (const Row& row : {Row{1, 0}, Row{2, 14}}) {
    SCOPED_TRACE(row.nth);
    TearDown();
    SetUp();
    Open(kSerial);
    znsim::Fault f;
    f.function = "znReadData";
    f.nth = row.nth;
    f.shortRead = 10;
    znsim::Hub::Get().PlanFault(f);
    char name[256] = "";
    EXPECT_EQ(Save(name, "bmp"), -1);
    Strings reads = {"znReadData count=14", "znReadData count=40"};
    reads.resize(static_cast<size_t>(row.nth));
    EXPECT_EQ(Traffic(), Join({kCaptureSequence, kSerialBinary, reads, kSerialText}));
    EXPECT_EQ(fs::file_size(Images() / "Screen001.bmp"), row.kept);
    EXPECT_STREQ(name, "");  // nothing returned for a capture that came short
    EXPECT_EQ(LastStatus(), -1);
  }
}

TEST_F(SaveScreen, AFailingPixelReadStillRewritesTheHeaderAndClosesTheFile) {
  Open();
  Fail("znReadData", -52, 4);
  char name[256] = "";
  EXPECT_EQ(Save(name, "bmp"), -52);
  const std::string bytes = FileBytes(Images() / "Screen001.bmp");
  EXPECT_EQ(bytes.size(), 54u + 32768u);
  EXPECT_EQ(Le32(bytes, 2), kFileSize);
  EXPECT_STREQ(name, "Screen001");
  EXPECT_EQ(LastStatus(), -52);
}

TEST_F(SaveScreen, AReadThatDeliversNothingEndsTheTransfer) {
  Open();
  znsim::Fault nothing;
  nothing.function = "znReadData";
  nothing.nth = 4;
  nothing.shortRead = 0;
  znsim::Hub::Get().PlanFault(nothing);
  char name[256] = "";
  EXPECT_EQ(Save(name, "bmp"), -1);
  EXPECT_EQ(Traffic(), Join({kCaptureSequence, kLanMode,
                             {"znReadData count=14", "znReadData count=40", "znReadData count=32768",
                              "znReadData count=32768"},
                             kLanMode}));
  EXPECT_EQ(FileBytes(Images() / "Screen001.bmp").size(), 54u + 32768u);
  EXPECT_EQ(LastStatus(), -1);
}

TEST_F(SaveScreen, AnImageSizeOfZeroIsWidthTimesHeightTimesThree) {
  Open();
  Instrument().State()["screen_zero_size"] = "1";
  char name[256] = "";
  EXPECT_EQ(Save(name, "bmp"), 0);
  const std::string bytes = FileBytes(Images() / "Screen001.bmp");
  ASSERT_EQ(bytes.size(), static_cast<size_t>(kFileSize));
  EXPECT_EQ(Le32(bytes, 2), kFileSize);
  EXPECT_EQ(Le32(bytes, 34), 0u);  // kept as the instrument sent it
}

TEST_F(SaveScreen, ASerialSessionIsSwitchedToBinaryAroundTheTransfer) {
  Open(kSerial);
  char name[256] = "";
  EXPECT_EQ(Save(name, "bmp"), 0);
  Strings visa;
  for (const std::string& line : Traffic())
    if (line.rfind("znReadData", 0) != 0) visa.push_back(line);
  EXPECT_EQ(visa, Join({kCaptureSequence, kSerialBinary, kSerialText}));
  // The serial link hands the bitmap over in pieces; all of it is kept.
  EXPECT_GT(Calls({"znReadData"}).size(), 400u);
  EXPECT_EQ(fs::file_size(Images() / "Screen001.bmp"), static_cast<uintmax_t>(kFileSize));
  EXPECT_EQ(LastStatus(), 0);
}

TEST_F(SaveScreen, WithoutTheVisaSessionTheTransferGoesOnUnchanged) {
  Open(kSerial);
  Fail("tkdpo2k_GetAttributeViSession", -53);
  char name[256] = "";
  EXPECT_EQ(Save(name, "bmp"), 0);
  const Strings traffic = Traffic();
  ASSERT_GT(traffic.size(), 8u);
  EXPECT_EQ(traffic[6], "GetAttributeViSession name=null attr=1050322");
  EXPECT_EQ(traffic[7], "znReadData count=14");  // no binary mode: nothing set
  EXPECT_EQ(fs::file_size(Images() / "Screen001.bmp"), static_cast<uintmax_t>(kFileSize));
}

}  // namespace
}  // namespace tktest
