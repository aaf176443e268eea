// The scanner of read formats: what each directive matches and stores, how far a field
// may go into its output, and the formats it refuses before anything is sent.
#include <gtest/gtest.h>

#include <cstring>

#include "wrappers/general/reply_scan.h"

namespace gentest {
namespace {

using namespace zn::general;

constexpr const char* kRefused = "<refused>";
constexpr size_t kBuffer = 4096;
constexpr char kGuard = 'G';

struct ScanCase {
  std::string format;
  std::string reply;
  std::vector<std::string> expected;  // each output afterwards; {kRefused} when refused
  std::vector<size_t> rooms = {255};
};

// Each output a buffer holding "untouched", guarded from just after its room on.
std::vector<std::string> Scanned(const ScanCase& c) {
  const std::optional<ReplyFormat> format = ParseReplyFormat(c.format, c.rooms.size());
  if (!format) return {kRefused};
  std::vector<std::vector<char>> buffers;
  std::vector<ScanOutput> outputs;
  for (size_t i = 0; i < c.rooms.size(); ++i) {
    buffers.emplace_back(kBuffer, kGuard);
    std::memcpy(buffers.back().data(), "untouched", 10);
  }
  for (size_t i = 0; i < c.rooms.size(); ++i) outputs.push_back({buffers[i].data(), c.rooms[i]});
  ScanReply(*format, c.reply.c_str(), outputs);
  std::vector<std::string> out;
  for (size_t i = 0; i < c.rooms.size(); ++i) {
    const std::vector<char>& b = buffers[i];
    // Nothing beyond the room and its terminating zero is written.
    for (size_t k = std::max<size_t>(c.rooms[i] + 1, 10); k < kBuffer; ++k)
      if (b[k] != kGuard) return {"<overrun>"};
    out.emplace_back(b.data(), strnlen(b.data(), kBuffer));
  }
  return out;
}

TEST(ScanReply, WhatEachDirectiveMatches) {
  const std::vector<ScanCase> cases = {
      {"%s", "12.5\n", {"12.5"}},
      {"%s", "  a b", {"a"}},
      {"%*s %s", "a b", {"b"}},
      {"VOLT %s", "VOLT 3", {"3"}},
      {"VOLT %s", "CURR 3", {"untouched"}},
      {"VOLT%s", "VOLT 3", {"3"}},           // %s skips the blank itself
      {"VOLT %s", "VOLT\n\t 3", {"3"}},       // a blank of the format matches any run of white space
      {"%[^\n]", "hello world\nx", {"hello world"}},
      {"%[^,],%*s", "a,b", {"a"}},
      {"%*[a-z]%s", "abc123", {"123"}},
      {"%[]a]", "]]a-", {"]]a"}},
      {"%[^]]", "ab]c", {"ab"}},
      {"%[a-c-]", "abc-d", {"abc-"}},          // a '-' before the closing bracket is a member
      {"%[0-9]", "x1", {"untouched"}},
      {"%*d,%s", "12,ok", {"ok"}},
      {"%*d%s", "abc", {"untouched"}},
      {"%*f %s", "-1.5e3 ok", {"ok"}},
      {"%*f%s", "1.5e+x", {"e+x"}},
      {"%*f%s", "inf x", {"x"}},
      {"%*f%s", "nanx", {"x"}},
      {"%*f%s", "0x1.8p1 y", {"y"}},
      {"%*x%s", "0x1Fz", {"z"}},
      {"%*x%s", "0xg", {"xg"}},
      {"%*i%s", "0x1Fz", {"z"}},
      {"%*i%s", "0179", {"9"}},
      {"%*o%s", "178", {"8"}},
      {"%*u %s", "+7 ok", {"ok"}},
      {"%*3d%s", "12345", {"45"}},
      {"%*ld %*lf %*hhd %*I64d %*lu %*Lf %*zd %s", "1 2.5 3 4 5 6 7 ok", {"ok"}},
      {"%*c%s", " x", {"x"}},
      {"%c", "xyz", {"xntouched"}},  // no terminating zero, as scanf
      {"%3c", "xyz", {"xyzouched"}},
      {"%4c", "xyz", {"untouched"}},
      {"%%%s", "  %ok", {"ok"}},
      {"%%%s", "ok", {"untouched"}},
      {"%5s", "abcdefgh", {"abcde"}},
      {"%s", "", {"untouched"}},
      {"%s", "   ", {"untouched"}},
      {"%s", "\xB0" "C", {"\xB0" "C"}},
      {"", "anything", {"untouched"}},
      {"[%[^]]]", "[12]", {"12"}},
  };
  for (const ScanCase& c : cases) EXPECT_EQ(Scanned(c), c.expected) << c.format << " on \"" << c.reply << "\"";
}

TEST(ScanReply, FieldsStopAtWhatTheOutputHolds) {
  const std::string big(2048, 'z');
  const std::vector<ScanCase> cases = {
      {"%s", "abcdef", {"abc"}, {3}},
      {"%10s", "abcdef", {"abc"}, {3}},
      {"%2s", "abcdef", {"ab"}, {3}},
      {"%s %s", "abcdef gh", {"abc", "def"}, {3, 5}},  // the rest of a cut field is the next field
      {"%[a-z]", "abcdef", {"ab"}, {2}},
      {"%5c", "abcdef", {"abcouched"}, {3}},
      {"%s", big, {big}, {2048}},
      {"%s", big, {std::string(255, 'z')}, {255}},
      {"%s", "abc", {"untouched"}, {0}},  // an output that holds nothing keeps its text
      {"%[^;];%s", "1,2;3,4", {"1,2", "3,4"}, {255, 255}},
  };
  for (const ScanCase& c : cases) EXPECT_EQ(Scanned(c), c.expected) << c.format << " room " << c.rooms[0];
}

TEST(ScanReply, NullOutputsAndRepliesStoreNothing) {
  const std::optional<ReplyFormat> format = ParseReplyFormat("%s %s", 2);
  ASSERT_TRUE(format);
  char second[16] = "untouched";
  const ScanOutput outputs[] = {{nullptr, 255}, {second, 15}};
  EXPECT_EQ(ScanReply(*format, "a b", outputs), 1u);
  EXPECT_STREQ(second, "b");
  EXPECT_EQ(ScanReply(*format, nullptr, outputs), 0u);
}

TEST(ParseReplyFormat, RefusesBeforeAnythingIsSent) {
  const std::vector<ScanCase> cases = {
      {"%d", "", {kRefused}},       {"%f", "", {kRefused}},      {"%x", "", {kRefused}},
      {"%i", "", {kRefused}},       {"%p", "", {kRefused}},      {"%e", "", {kRefused}},
      {"%n", "", {kRefused}},       {"%*n", "", {kRefused}},     {"%s%n", "", {kRefused}},
      {"%s %s", "", {kRefused}},    {"%s%c", "", {kRefused}},    {"%ls", "", {kRefused}},
      {"%hs", "", {kRefused}},      {"%S", "", {kRefused}},      {"%C", "", {kRefused}},
      {"%lc", "", {kRefused}},      {"%l[a]", "", {kRefused}},   {"%[abc", "", {kRefused}},
      {"%[^", "", {kRefused}},      {"%", "", {kRefused}},       {"abc%", "", {kRefused}},
      {"%0s", "", {kRefused}},      {"%y", "", {kRefused}},      {"%*%", "", {kRefused}},
      {"%5%", "", {kRefused}},      {"%*", "", {kRefused}},      {"%s", "", {kRefused}, {}},
  };
  for (const ScanCase& c : cases) EXPECT_EQ(Scanned(c), c.expected) << c.format;
}

}  // namespace
}  // namespace gentest
