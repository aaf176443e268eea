// KorDSO_GetScreenImage: the capacity the caller must declare, the bitmap as a byte list
// (header bytes signed, pixel bytes unsigned), and what a larger screen or a failing read
// gets instead.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tkdpo2k/capture_traffic.h"
#include "tkdpo2k/guarded_buffer.h"

namespace tktest {
namespace {

namespace fs = std::filesystem;
using ImageFn = int (*)(CObject*, char*, char*);

constexpr int64_t kPixels = 800 * 480 * 3;
constexpr int kNeeded = 5760270;

// The list of a bitmap's bytes, as the C library would write it.
std::string ByteList(const std::string& bitmap) {
  std::string out;
  char text[8];
  for (size_t i = 0; i < bitmap.size(); ++i) {
    if (i < 54)
      std::snprintf(text, sizeof text, "%d;", static_cast<signed char>(bitmap[i]));
    else
      std::snprintf(text, sizeof text, "%u;", static_cast<unsigned char>(bitmap[i]));
    out += text;
  }
  return out;
}

// The values in a byte list.
int64_t Values(const Buffer& buffer) {
  const std::string text = buffer.Text();
  return std::count(text.begin(), text.end(), ';');
}

class ScreenImage : public TkTest {
 protected:
  int Image(Buffer& image, char* count) { return Export<ImageFn>("KorDSO_GetScreenImage")(Object(), image.Data(), count); }
  // The screen as SaveScreen keeps it, for comparison.
  std::string SavedScreen() {
    char name[256] = "";
    EXPECT_EQ(Export<int (*)(CObject*, char*, const char*)>("KorDSO_SaveScreen")(Object(), name, "bmp"), 0);
    std::ifstream in(folder_->Path() / "Images" / (std::string(name) + ".bmp"), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

TEST_F(ScreenImage, ACapacityBelowAFullScreenGetsTheSizesAndNoTraffic) {
  Open();
  struct Row {
    const char* capacity;
    int declared;
    const char* after;
  };
  const Row rows[] = {
      {"5760269", 5760269, "5760270"}, {"100", 100, "5760270"}, {"8", 8, "5760270"},
      {"7", 7, "576027"},              {"1", 1, ""},            {"abc", 0, "abc"},
      {"", 0, ""},                     {"-1", -1, "-1"},        {"0", 0, "0"},
      // Beyond 32 bits: no capacity at all rather than the largest.
      {"99999999999", 0, "5760270"},   {"-99999999999", 0, "5760270"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.capacity);
    Buffer image(row.capacity, static_cast<size_t>(std::max(0, row.declared)));
    char count[256] = "untouched";
    const size_t logs = znsim::Hub::Get().Logs().size();
    Mark();
    EXPECT_EQ(Image(image, count), 200);
    EXPECT_EQ(image.Text(), row.after);
    EXPECT_STREQ(count, "20");
    EXPECT_TRUE(image.GuardIntact());
    EXPECT_TRUE(Traffic().empty());
    const auto lines = znsim::Hub::Get().Logs();
    ASSERT_EQ(lines.size(), logs + 1);
    EXPECT_EQ(lines.back().level, 2);
    EXPECT_EQ(lines.back().source, L"ZN4K");
    EXPECT_EQ(lines.back().text, L"BuffIn = " + std::to_wstring(row.declared) + L", BuffNeed = 5760270.");
    EXPECT_EQ(LastStatus(), 200);
  }
}

TEST_F(ScreenImage, AFullScreenAsItsByteList) {
  Open();
  const std::string bitmap = SavedScreen();
  ASSERT_EQ(bitmap.size(), static_cast<size_t>(kPixels + 54));
  Buffer image(std::to_string(kNeeded), kNeeded);
  char count[256] = "untouched";
  Mark();
  EXPECT_EQ(Image(image, count), 0);
  EXPECT_EQ(Traffic(), Join({kCaptureSequence, kLanMode, BitmapReads(kPixels), kLanMode}));
  EXPECT_EQ(SharedArgs(), kCaptureArgs);
  EXPECT_STREQ(count, "1152054");
  const std::string list = image.Text();
  // The file header: "BM", the size 1152054 (0x00119436, its byte 0x94 as -108), offset 54.
  const std::string head = "66;77;54;-108;17;0;0;0;0;0;54;0;0;0;40;0;";
  EXPECT_EQ(list.substr(0, head.size()), head);
  EXPECT_EQ(list, ByteList(bitmap));
  EXPECT_TRUE(image.GuardIntact());
  EXPECT_EQ(LastStatus(), 0);
}

TEST_F(ScreenImage, AZeroImageSizeIsWidthTimesHeightTimesThree) {
  Open();
  Instrument().State()["screen_zero_size"] = "1";
  Buffer image(std::to_string(kNeeded), kNeeded);
  char count[256];
  EXPECT_EQ(Image(image, count), 0);
  EXPECT_STREQ(count, "1152054");
  const std::string list = image.Text();
  EXPECT_EQ(list.substr(0, 14), "66;77;54;-108;");  // the size field rewritten
  EXPECT_EQ(Values(image), kPixels + 54);
}

TEST_F(ScreenImage, ALargerScreenGetsItsSizeAndIsReadToItsEnd) {
  Open();
  Instrument().State()["screen_width"] = "1024";
  Instrument().State()["screen_height"] = "768";
  const int64_t pixels = 1024 * 768 * 3;
  const int64_t needed = (pixels + 54) * 5;
  {
    Buffer image(std::to_string(kNeeded), kNeeded);
    char count[256];
    Mark();
    EXPECT_EQ(Image(image, count), 200);
    EXPECT_EQ(image.Text(), std::to_string(needed));
    EXPECT_STREQ(count, "20");
    EXPECT_TRUE(image.GuardIntact());
    EXPECT_EQ(Traffic(), Join({kCaptureSequence, kLanMode, BitmapReads(pixels), kLanMode}));
    EXPECT_FALSE(Instrument().HasOutput());  // nothing left for the next exchange
  }
  {
    Buffer image(std::to_string(needed), static_cast<size_t>(needed));
    char count[256];
    EXPECT_EQ(Image(image, count), 0);
    EXPECT_STREQ(count, std::to_string(pixels + 54).c_str());
    EXPECT_TRUE(image.GuardIntact());
  }
}

TEST_F(ScreenImage, AShortHeaderGivesEmptyBuffers) {
  Open(kSerial);
  znsim::Fault f;
  f.function = "znReadData";
  f.nth = 2;
  f.shortRead = 39;
  znsim::Hub::Get().PlanFault(f);
  Buffer image(std::to_string(kNeeded), kNeeded);
  char count[256] = "untouched";
  EXPECT_EQ(Image(image, count), -1);
  EXPECT_EQ(Traffic(), Join({kCaptureSequence, kSerialBinary, {"znReadData count=14", "znReadData count=40"}, kSerialText}));
  EXPECT_EQ(image.Text(), "");
  EXPECT_STREQ(count, "");
  EXPECT_EQ(LastStatus(), -1);
}

TEST_F(ScreenImage, AFailingOrEmptyPixelReadEndsTheList) {
  Open();
  {
    Fail("znReadData", -61, 4);
    Buffer image(std::to_string(kNeeded), kNeeded);
    char count[256];
    EXPECT_EQ(Image(image, count), -61);
    EXPECT_STREQ(count, "1152054");
    EXPECT_EQ(Values(image), 54 + 32768);
    EXPECT_EQ(LastStatus(), -61);
  }
  Instrument().ClearOutput();
  {
    znsim::Fault nothing;
    nothing.function = "znReadData";
    nothing.nth = 3;
    nothing.shortRead = 0;
    znsim::Hub::Get().PlanFault(nothing);
    Buffer image(std::to_string(kNeeded), kNeeded);
    char count[256];
    Mark();
    EXPECT_EQ(Image(image, count), -1);
    EXPECT_EQ(Traffic(), Join({kCaptureSequence, kLanMode,
                               {"znReadData count=14", "znReadData count=40", "znReadData count=32768"}, kLanMode}));
    EXPECT_EQ(Values(image), 54);
  }
}

TEST_F(ScreenImage, ASerialSessionIsSwitchedToBinaryAroundTheTransfer) {
  Open(kSerial);
  Buffer image(std::to_string(kNeeded), kNeeded);
  char count[256];
  EXPECT_EQ(Image(image, count), 0);
  Strings visa;
  for (const std::string& line : Traffic())
    if (line.rfind("znReadData", 0) != 0) visa.push_back(line);
  EXPECT_EQ(visa, Join({kCaptureSequence, kSerialBinary, kSerialText}));
  EXPECT_STREQ(count, "1152054");
  EXPECT_EQ(Values(image), kPixels + 54);
}

TEST_F(ScreenImage, NullBuffersAndNoSessionAreRefused) {
  Buffer image(std::to_string(kNeeded), kNeeded);
  char count[256] = "untouched";
  EXPECT_EQ(Image(image, count), -201);
  Open();
  EXPECT_EQ(Export<ImageFn>("KorDSO_GetScreenImage")(Object(), nullptr, count), -1);
  EXPECT_EQ(Export<ImageFn>("KorDSO_GetScreenImage")(Object(), image.Data(), nullptr), -1);
  EXPECT_TRUE(Traffic().empty());
  EXPECT_STREQ(count, "untouched");
}

}  // namespace
}  // namespace tktest
