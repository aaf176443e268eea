// What a device file stores: one row per rule of the file format, each with a small
// file that shows it, the name asked for, and the descriptions that result.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "general/desc_dump.h"
#include "wrappers/general/device_file.h"

namespace gentest {
namespace {

using zn::general::CDeviceDescRegistry;

std::string Device(const std::string& classes) { return "<Device Name=\"Dev\">" + classes + "</Device>"; }

struct ReadCase {
  const char* rule;
  std::string file;
  bool loads;
  std::string stored;
  const wchar_t* name = L"Dev";
};

bool LoadBytes(CDeviceDescRegistry& registry, const std::string& bytes, const wchar_t* name) {
  std::vector<wchar_t> text = zn::general::WidenDeviceBytes(bytes);
  return registry.LoadText(text, name);
}

TEST(DeviceReader, EachRuleOfTheFile) {
  const std::vector<ReadCase> cases = {
      {"every section",
       Device("<Class Name=\"DMM\"><Initialization><Cmd Write=\"*RST\"/><Cmd Write=\"_DELAY_ 10\"/></Initialization>"
              "<CommTest><Cmd Write=\"*IDN?\"/></CommTest>"
              "<Congfiguration><Cmd Entry=\"KorDMM_SetFunc\" WriteFmt=\"FUNC %s\" WFmtTypes=\"1,2\"/></Congfiguration>"
              "<Query><Cmd Entry=\"KorDMM_Measure\" WriteFmt=\"MEAS? %s\" WFmtTypes=\"1\" ReadFmt=\"%s\" "
              "RFmtTypes=\"3\"/></Query></Class>"),
       true,
       "4 init[*RST][_DELAY_ 10] test[*IDN?] W[KorDMM_SetFunc=\"FUNC %s\" 1,2] "
       "Q[KorDMM_Measure=\"MEAS? %s\">\"%s\" 1/3]"},
      {"a write entry needs WFmtTypes, which may be empty",
       Device("<Class Name=\"Load\"><Congfiguration><Cmd Entry=\"A\" WriteFmt=\"A %s\"/>"
              "<Cmd Entry=\"B\" WriteFmt=\"B %s\" WFmtTypes=\"\"/></Congfiguration></Class>"),
       true, "2 W[B=\"B %s\" ]"},
      {"the first definition of a key wins",
       Device("<Class Name=\"Power\"><Congfiguration><Cmd Entry=\"K\" WriteFmt=\"FIRST\" WFmtTypes=\"\"/>"
              "<Cmd Entry=\"K\" WriteFmt=\"SECOND\" WFmtTypes=\"\"/></Congfiguration></Class>"),
       true, "1 W[K=\"FIRST\" ]"},
      {"a query entry needs RFmtTypes and a ReadFmt",
       Device("<Class Name=\"DMM\"><Query><Cmd Entry=\"A\" WriteFmt=\"A?\" ReadFmt=\"%s\"/>"
              "<Cmd Entry=\"B\" WriteFmt=\"B?\" ReadFmt=\"\" RFmtTypes=\"\"/>"
              "<Cmd Entry=\"C\" WriteFmt=\"C?\" ReadFmt=\"%s\" RFmtTypes=\"\"/></Query></Class>"),
       true, "4 Q[C=\"C?\">\"%s\" /]"},
      {"entries without their key or format are skipped",
       Device("<Class Name=\"DMM\"><Congfiguration><Cmd WriteFmt=\"X\" WFmtTypes=\"\"/>"
              "<Cmd Entry=\"Y\" WFmtTypes=\"\"/></Congfiguration>"
              "<Initialization><Cmd Write=\"\"/><Cmd/><Cmd Write=\"KEPT\"/></Initialization></Class>"),
       true, "4 init[KEPT]"},
      {"one key may have a write and a query entry",
       Device("<Class Name=\"DMM\"><Congfiguration><Cmd Entry=\"K\" WriteFmt=\"K %s\" WFmtTypes=\"\"/></Congfiguration>"
              "<Query><Cmd Entry=\"K\" WriteFmt=\"K?\" ReadFmt=\"%s\" RFmtTypes=\"\"/></Query></Class>"),
       true, "4 W[K=\"K %s\" ] Q[K=\"K?\">\"%s\" /]"},
      {"the section is spelled Congfiguration; Configuration is no section",
       Device("<Class Name=\"DMM\"><Configuration><Cmd Entry=\"K\" WriteFmt=\"K\" WFmtTypes=\"\"/></Configuration>"
              "</Class>"),
       true, "4"},
      {"only the first section of a name is read, only Cmd children count",
       Device("<Class Name=\"DMM\"><Initialization><Cmd Write=\"ONE\"/><Command Write=\"NO\"/></Initialization>"
              "<Initialization><Cmd Write=\"TWO\"/></Initialization></Class>"),
       true, "4 init[ONE]"},
      {"class names ignore case; a later class of the same kind replaces the earlier",
       Device("<Class Name=\"dmm\"><Initialization><Cmd Write=\"LOWER\"/></Initialization></Class>"
              "<Class Name=\"DMM\"><Initialization><Cmd Write=\"UPPER\"/></Initialization></Class>"),
       true, "4 init[UPPER]"},
      {"every kind name, and 255 for any other",
       Device("<Class Name=\"power\"/><Class Name=\"LOAD\"/><Class Name=\"io\"/><Class Name=\"Dmm\"/>"
              "<Class Name=\"analyzer\"/><Class Name=\"pm\"/><Class Name=\"dso\"/><Class Name=\"SIGNAL\"/>"
              "<Class Name=\"Scope\"/><Class/>"),
       true, "1\n2\n3\n4\n5\n6\n7\n8\n255"},
      {"type codes: atoi of each piece, low byte, empty pieces skipped, eight at most",
       Device("<Class Name=\"DMM\"><Congfiguration><Cmd Entry=\"A\" WriteFmt=\"A\" WFmtTypes=\"1,2,,300\"/>"
              "<Cmd Entry=\"B\" WriteFmt=\"B\" WFmtTypes=\",-1, 7x,abc,\"/>"
              "<Cmd Entry=\"C\" WriteFmt=\"C\" WFmtTypes=\"1,2,3,4,5,6,7,8,9,10\"/></Congfiguration></Class>"),
       true, "4 W[A=\"A\" 1,2,44] W[B=\"B\" 255,7,0] W[C=\"C\" 1,2,3,4,5,6,7,8]"},
      {"entities are expanded; a reference above 127 gives its UTF-8 bytes; blanks stay",
       Device("<Class Name=\"DMM\"><Initialization><Cmd Write=\"A &amp; B &lt;&gt; &quot;&apos; &#65;&#x42; &#233;\"/>"
              "<Cmd Write=\"  two  blanks  \"/></Initialization></Class>"),
       true, "4 init[A & B <> \"' AB \\xC3\\xA9][  two  blanks  ]"},
      {"bytes above 127 reach the text as they are",
       Device("<Class Name=\"DMM\"><Initialization><Cmd Write=\"TEMP 25\xB0" "C\"/></Initialization></Class>"), true,
       "4 init[TEMP 25\\xB0C]"},
      {"a UTF-8 byte-order mark is skipped", "\xEF\xBB\xBF" + Device("<Class Name=\"IO\"/>"), true, "3"},
      {"a matching device without classes loads nothing", Device(""), true, ""},
      {"the device name is compared with its letter case", Device("<Class Name=\"DMM\"/>"), false, "", L"dev"},
      {"a device without Name", "<Device><Class Name=\"DMM\"/></Device>", false, ""},
      {"no Device element", "<Devices Name=\"Dev\"><Class Name=\"DMM\"/></Devices>", false, ""},
      {"only the first Device element counts",
       "<Device Name=\"Other\"><Class Name=\"IO\"/></Device><Device Name=\"Dev\"><Class Name=\"DMM\"/></Device>", false,
       ""},
      {"a malformed file stores nothing, not even the classes before the fault",
       Device("<Class Name=\"DMM\"/><Class Name=\"IO\">"), false, ""},
      {"an entity the parser does not know stays as it is",
       Device("<Class Name=\"DMM\"><Initialization><Cmd Write=\"&bogus; &am;\"/></Initialization></Class>"), true,
       "4 init[&bogus; &am;]"},
      {"a UTF-16 file does not parse",
       std::string("\xFF\xFE<\0D\0e\0v\0i\0c\0e\0 \0N\0a\0m\0e\0=\0\"\0D\0e\0v\0\"\0/\0>\0", 34), false, ""},
      {"an empty file", "", false, ""},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.rule);
    CDeviceDescRegistry registry;
    EXPECT_EQ(LoadBytes(registry, c.file, c.name), c.loads);
    EXPECT_EQ(Dump(registry), c.stored);
  }
}

// Nesting of n elements: the device, its class, and empty elements inside the class.
std::string Nested(size_t levels) {
  std::string inner;
  inner.reserve((levels - 2) * 7);
  for (size_t i = 2; i < levels; ++i) inner += "<N>";
  for (size_t i = 2; i < levels; ++i) inner += "</N>";
  return Device("<Class Name=\"DMM\">" + inner + "</Class>");
}

TEST(DeviceReader, NestingDeeperThanTheParserMayRecurse) {
  struct Case {
    size_t levels;
    bool loads;
  };
  for (const Case& c : {Case{256, true}, Case{257, false}, Case{100000, false}}) {
    SCOPED_TRACE(c.levels);
    CDeviceDescRegistry registry;
    EXPECT_EQ(LoadBytes(registry, Nested(c.levels), L"Dev"), c.loads);
    EXPECT_EQ(registry.Empty(), !c.loads);
  }
}

TEST(DeviceReader, NestingCountsWhatTheParserDescendsInto) {
  struct Case {
    const char* text;
    size_t depth;
  };
  const Case cases[] = {
      {"<a><b/><c><d></d></c></a>", 3},
      {"<a x=\"<b><c>\" y='>'><b/></a>", 2},
      {"<!-- <a><b><c> --><a/>", 1},
      {"<![CDATA[<a><b>]]><a/>", 1},
      {"<?xml version=\"1.0\"?><?pi <a><b> ?><a/>", 1},
      {"<!DOCTYPE d [<!ELEMENT a (b)> <!-- [ ] -->]><a><b/></a>", 2},
      {"<!other [ > <a><b><c/></b></a>", 3},
      {"</a></a><a><b/></a>", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string bytes = c.text;
    EXPECT_EQ(zn::general::ElementNesting(zn::general::WidenDeviceBytes(bytes).data(), 256), c.depth);
  }
}

class DeviceFileSize : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove(path_); }
  std::wstring Write(size_t size) {
    std::string text = Device("<Class Name=\"DMM\"/>");
    text.resize(size, ' ');
    std::ofstream(path_, std::ios::binary) << text;
    return path_.wstring();
  }
  std::filesystem::path path_ = std::filesystem::temp_directory_path() / ("zn-general-size-" + std::to_string(getpid()) + ".xml");
};

TEST_F(DeviceFileSize, SixteenMebibytesAtMost) {
  CDeviceDescRegistry registry;
  EXPECT_TRUE(registry.LoadFile(Write(zn::general::kMaxDeviceFileBytes), L"Dev"));
  EXPECT_EQ(Dump(registry), "4");
  registry.Clear();
  EXPECT_FALSE(registry.LoadFile(Write(zn::general::kMaxDeviceFileBytes + 1), L"Dev"));
  EXPECT_TRUE(registry.Empty());
  EXPECT_FALSE(registry.LoadFile(L"/nonexistent/zn/device.xml", L"Dev"));
}

TEST(DeviceName, OnlyPlainFileNames) {
  struct Case {
    const wchar_t* name;
    bool plain;
  };
  const Case cases[] = {
      {L"Meter 1", true}, {L"Ger\u00e4t", true}, {L"a.b", true},     {nullptr, false},  {L"", false},
      {L"../x", false},   {L"a/b", false},       {L"a\\b", false},   {L"..", false},    {L"x..y", false},
      {L"a\nb", false},   {L"a\tb", false},      {L"a\x7F", false},  {L"a\x85", false},
  };
  for (const Case& c : cases) EXPECT_EQ(zn::general::IsPlainDeviceName(c.name), c.plain) << (c.name ? "" : "null");
}

}  // namespace
}  // namespace gentest
