// The formatter of write formats: the placeholders, each conversion it carries out and
// each one it refuses, the length limit, the split at ';' and the delay word.
#include <gtest/gtest.h>

#include <optional>

#include "wrappers/general/command_text.h"

namespace gentest {
namespace {

using namespace zn::general;

constexpr const char* kRefused = "<refused>";

struct FormatCase {
  std::string format;
  std::vector<const char*> args;
  std::string expected;  // kRefused when the formatter refuses
  std::string channel = "";
  std::string tc = "";
};

std::string Formatted(const FormatCase& c) {
  const std::optional<std::string> text = FormatCommand(ExpandPlaceholders(c.format, c.channel, c.tc), c.args);
  return text ? *text : kRefused;
}

TEST(FormatCommand, Placeholders) {
  const std::vector<FormatCase> cases = {
      {"INST CH_CH_", {}, "INST CH2", "2"},
      {"_CH_:_CH_", {}, "CH1:CH1", "CH1"},
      {"TEMP:TC _TC_", {}, "TEMP:TC K", "", "K"},
      {"_CH_", {}, "aKb", "a_TC_b", "K"},          // the thermocouple text goes into the channel text too
      {"_CH_", {}, "_CH_", "_CH_"},                // inserted text is not searched again
      {"_T_CH_", {}, "K", "C_", "K"},              // a "_TC_" the channel text completes
      {"_CH_ %s", {"A"}, "%s A", "%s"},            // a '%' of the channel text is a character
      {"_TC_%s", {"A"}, "%d%nA", "", "%d%n"},
      {"VOLT %_CH_", {"A"}, kRefused, "s"},        // no conversion is completed by inserted text
      {"_CH_", {}, "", ""},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(Formatted(c), c.expected) << c.format << " / " << c.channel;
}

TEST(FormatCommand, Conversions) {
  const std::string longest(kMaxCommandChars, 'x');
  const std::string tooLong(kMaxCommandChars + 1, 'x');
  const std::string huge(100000, 'y');
  const std::vector<FormatCase> cases = {
      {"VOLT %s", {"12"}, "VOLT 12"},
      {"%s,%s", {"A", "B"}, "A,B"},
      {"VOLT", {"unused"}, "VOLT"},
      {"%5s|%-5s|%05s|%.2s|%-05s", {"ab", "cd", "ef", "ghij", "k"}, "   ab|cd   |000ef|gh|k    "},
      {"%+ #s", {"x"}, "x"},
      {"%.0s!", {"abc"}, "!"},
      {"%s", {nullptr}, "(null)"},
      {"100%%", {}, "100%"},
      {"%s", {"%n%s%x"}, "%n%s%x"},  // an argument is never a format
      {"%s %s", {"A"}, kRefused},     // more conversions than arguments
      {"%s", {}, kRefused},
      {"%d", {"1"}, kRefused},
      {"%x", {"1"}, kRefused},
      {"%f", {"1"}, kRefused},
      {"%c", {"1"}, kRefused},
      {"%p", {"1"}, kRefused},
      {"%n", {"1"}, kRefused},
      {"%S", {"1"}, kRefused},
      {"%ls", {"1"}, kRefused},
      {"%hs", {"1"}, kRefused},
      {"%I64s", {"1"}, kRefused},
      {"%*s", {"1", "2"}, kRefused},
      {"%.*s", {"1", "2"}, kRefused},
      {"%5%", {}, kRefused},
      {"VOLT %", {"1"}, kRefused},
      {"%99999999999999999999s", {"1"}, kRefused},
      {"%s", {longest.c_str()}, longest},
      {"%s", {tooLong.c_str()}, kRefused},  // never cut
      {"x%s", {longest.c_str()}, kRefused},
      {"%s", {huge.c_str()}, kRefused},
      {"%2047s", {"x"}, std::string(2046, ' ') + "x"},
      {"%2048s", {"x"}, kRefused},
      {"%.3s", {huge.c_str()}, "yyy"},
      {longest, {}, longest},
      {tooLong, {}, kRefused},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(Formatted(c), c.expected) << c.format.substr(0, 40);
}

TEST(ForEachCommand, EmptyPiecesAreSkipped) {
  using Pieces = std::vector<std::string>;
  auto split = [](std::string text, size_t stopAfter = 99) {
    Pieces pieces;
    ForEachCommand(text, [&](const char* piece) {
      pieces.push_back(piece);
      return pieces.size() < stopAfter;
    });
    return pieces;
  };
  EXPECT_EQ(split("VOLT 1;CURR 2"), (Pieces{"VOLT 1", "CURR 2"}));
  EXPECT_EQ(split(";;VOLT 1;;CURR 2;"), (Pieces{"VOLT 1", "CURR 2"}));
  EXPECT_EQ(split(" ; "), (Pieces{" ", " "}));
  EXPECT_EQ(split(";;;"), Pieces{});
  EXPECT_EQ(split(""), Pieces{});
  EXPECT_EQ(split("A;B;C", 2), (Pieces{"A", "B"}));
}

TEST(DelayOf, TheWordOneBlankAndDigits) {
  struct Case {
    const char* text;
    std::optional<uint32_t> ms;
  };
  const Case cases[] = {
      {"_DELAY_ 200", 200u},
      {"_delay_ 200", 200u},
      {"_Delay_ 5ms", 5u},
      {"_DELAY_ 0", 0u},
      {"_DELAY_ 99999999999", 2147483647u},
      {"_DELAY_200", std::nullopt},
      {"_DELAY_  200", std::nullopt},
      {"_DELAY_ -5", std::nullopt},
      {"_DELAY_ ", std::nullopt},
      {"_DELAY_\t200", std::nullopt},
      {"X_DELAY_ 1", std::nullopt},
      {"*RST", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(DelayOf(c.text), c.ms) << c.text;
}

}  // namespace
}  // namespace gentest
