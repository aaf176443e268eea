// The stand-in's own services: log, module folder, randoms, numbers, factory data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/sim/shared_data_lib.h"

namespace {

using simtest::HubTest;
using znsim::Hub;

using SharedServices = HubTest;

// The text looks like a printf format on purpose: it must come back with its percent signs intact,
// never expanded. Null source and text are accepted and logged as empty strings.
TEST_F(SharedServices, WriteLogKeepsTheTextVerbatim) {
  EXPECT_EQ(lib.WriteLog(3, L"ZN4K", L"50% done: %s %d %% \u00e9"), 0);
  EXPECT_EQ(lib.WriteLog(1, nullptr, nullptr), 0);
  auto logs = hub.Logs();
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_EQ(logs[0].level, 3);
  EXPECT_EQ(logs[0].source, L"ZN4K");
  EXPECT_EQ(logs[0].text, L"50% done: %s %d %% \u00e9");
  EXPECT_EQ(logs[1].source, L"");
  EXPECT_EQ(logs[1].text, L"");

  auto calls = hub.Calls("WriteLog");
  ASSERT_EQ(calls.size(), 2u);  // one call, one entry
  EXPECT_EQ(calls[0].module, "ZnSharedData.dll");
  EXPECT_EQ(calls[0].road, znsim::Road::Shared);
  EXPECT_EQ(calls[0].args, "level=3 source=ZN4K");
  // The journal holds UTF-8, so the single wide character U+00E9 becomes the two bytes C3 A9.
  EXPECT_EQ(calls[0].data, "50% done: %s %d %% \xc3\xa9");
  EXPECT_EQ(calls[1].args, "level=1 source=");
}

TEST_F(SharedServices, GetCurrModulDir) {
  struct Case {
    std::wstring dir;
    int result;
    std::wstring folder;  // starts as "untouched"
  };
  // A trailing slash is dropped, and an empty directory gives result 0 with the caller's string
  // left alone, which the "untouched" start value makes visible.
  const std::vector<Case> cases = {
      {L"/opt/zn4400", 1, L"/opt/zn4400"},
      {L"/opt/zn4400/", 1, L"/opt/zn4400"},  // callers append "/name"
      {L"/opt/z\u00fc n", 1, L"/opt/z\u00fc n"},
      {L"", 0, L"untouched"},
  };
  for (const Case& c : cases) {
    hub.SetModuleDir(c.dir);
    std::wstring folder = L"untouched";
    EXPECT_EQ(lib.GetCurrModulDir(&folder), c.result);
    EXPECT_EQ(folder, c.folder);
    EXPECT_EQ(hub.Calls("GetCurrModulDir").back().status, c.result);
  }
  // The first case's entry. The journal has the folder as narrow text, while the caller gets a
  // wide string.
  EXPECT_EQ(hub.Calls("GetCurrModulDir").front().data, "/opt/zn4400");
  EXPECT_EQ(lib.GetCurrModulDir(nullptr), 0);
}

TEST_F(SharedServices, RandomsRepeatForASeedAndAreJournaled) {
  // One draw takes 20 integers and 20 doubles in turn, so integers sit at even indexes and doubles
  // at odd ones.
  auto draw = [&] {
    std::vector<double> values;
    for (int i = 0; i < 20; ++i) {
      values.push_back(lib.znRand_l(-3, 3));
      values.push_back(lib.znRand_d(0.5, 1.5));
    }
    return values;
  };
  hub.SetRandomSeed(42);
  auto first = draw();
  hub.SetRandomSeed(42);
  EXPECT_EQ(draw(), first);
  hub.SetRandomSeed(43);
  EXPECT_NE(draw(), first);
  hub.Reset();  // back to the default seed
  auto fromDefault = draw();
  // Seed 1 gives the same sequence as a hub just reset, which pins the default seed to 1.
  hub.SetRandomSeed(1);
  EXPECT_EQ(draw(), fromDefault);

  bool sawLow = false, sawHigh = false;
  // Steps by two to check each integer together with the double drawn after it.
  for (size_t i = 0; i < first.size(); i += 2) {
    EXPECT_GE(first[i], -3);
    EXPECT_LE(first[i], 3);
    sawLow |= first[i] == -3;
    sawHigh |= first[i] == 3;
    EXPECT_GE(first[i + 1], 0.5);
    EXPECT_LE(first[i + 1], 1.5);
  }
  // Twenty integers may miss an end of the range, so 200 more are drawn. The seed is fixed, which
  // makes the outcome the same on each run.
  hub.SetRandomSeed(42);
  for (int i = 0; i < 200; ++i) {
    int32_t v = lib.znRand_l(-3, 3);
    sawLow |= v == -3;
    sawHigh |= v == 3;
  }
  EXPECT_TRUE(sawLow && sawHigh) << "the range is inclusive at both ends";

  // Empties the journal so that the two calls below are its only entries, at indexes 0 and 1.
  hub.ClearJournal();
  int32_t l = lib.znRand_l(0, 1);
  lib.znRand_d(0.25, 2);
  auto journal = hub.Journal();
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[0].function, "znRand_l");
  EXPECT_EQ(journal[0].args, "0,1");
  EXPECT_EQ(journal[0].data, std::to_string(l));
  EXPECT_EQ(journal[1].function, "znRand_d");
  EXPECT_EQ(journal[1].args, "0.25,2");
}

// Both random functions take from one queue in the order it was filled. The doubles get 0.75 as
// is, 9.0 cut to 1.0 and -9.0 raised to 0.0; the integers get 0.6 rounded to 1 and 7.0 cut to 5.
TEST_F(SharedServices, QueuedRandomsComeFirstClampedIntoTheRange) {
  for (double v : {0.75, 9.0, -9.0, 0.6, 7.0}) hub.QueueRandom(v);
  EXPECT_EQ(lib.znRand_d(0, 1), 0.75);
  EXPECT_EQ(lib.znRand_d(0, 1), 1.0);
  EXPECT_EQ(lib.znRand_d(0, 1), 0.0);
  EXPECT_EQ(lib.znRand_l(0, 1), 1);
  EXPECT_EQ(lib.znRand_l(2, 5), 5);
  EXPECT_EQ(hub.Calls("znRand_d").front().data, "0.75");
}

// When the lower bound equals or exceeds the upper one, the lower bound is the answer: (5, 1)
// gives 5.
TEST_F(SharedServices, DegenerateRanges) {
  EXPECT_EQ(lib.znRand_l(4, 4), 4);
  EXPECT_EQ(lib.znRand_l(5, 1), 5);
  EXPECT_EQ(lib.znRand_d(2.5, 2.5), 2.5);
  EXPECT_EQ(lib.znRand_d(3.0, 1.0), 3.0);
  // The span of the full range is 2^32 - 1, too large for int32_t. Every int32_t is a valid
  // result, so there is nothing to compare.
  int32_t wide = lib.znRand_l(INT32_MIN, INT32_MAX);  // the span does not overflow
  (void)wide;
}

// Blanks around a number are accepted, blanks inside or alone are not. Infinities, NaNs and
// hexadecimal are refused although strtod would take them, and an exponent needs digits.
TEST_F(SharedServices, IsNumericString) {
  struct Case {
    const char* text;
    bool numeric;
  };
  const std::vector<Case> cases = {
      {"1", true},      {"-2.5", true},  {" 3 ", true},  {"1e3", true},    {"+.5", true},
      {"\t7\r\n", true}, {"abc", false},  {"", false},    {"   ", false},   {"1a", false},
      {"inf", false},   {"-nan", false}, {"0x1A", false}, {"1 2", false},  {"1,5", false},
      {".", false},     {"1e", false},   {nullptr, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lib.IsNumericString(c.text) != 0, c.numeric) << (c.text ? c.text : "(null)");
  }
  // Every call leaves an entry, the one with a null pointer included.
  EXPECT_EQ(hub.Calls("IsNumericString").size(), cases.size());
  EXPECT_EQ(hub.Calls("IsNumericString").front().data, "1");
}

// The decimal point is the C locale's whatever the process has set.
TEST_F(SharedServices, IsNumericStringIgnoresTheProcessLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string it returned.
  std::string saved = old ? old : "C";
  // Takes the first locale that is installed. The German and French ones use a decimal comma,
  // which is what could mislead a parser that follows the process locale.
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "C.UTF-8"}) {
    if (std::setlocale(LC_NUMERIC, name)) break;
  }
  EXPECT_TRUE(lib.IsNumericString("2.5"));
  EXPECT_FALSE(lib.IsNumericString("2,5"));
  // The locale belongs to the whole process, so it is put back for the tests that run after this
  // one.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST_F(SharedServices, FactoryTextsAndDefaults) {
  using Fn = int (*)(uint32_t, char*);
  struct Case {
    const char* key;
    Fn fn;
    std::string deflt;
    size_t size;
  };
  // The defaults are built from the session number: session 7 would give serial "SN00000007" and a
  // MAC text ending in "07". Only the low byte goes into the MAC, hence two digits and a
  // terminator.
  char sn[16];
  std::snprintf(sn, sizeof sn, "%08u", vi);
  char mac[3];
  std::snprintf(mac, sizeof mac, "%02X", vi & 0xFF);
  const std::vector<Case> cases = {
      {"FacSN", lib.GetFacSN, std::string("SN") + sn, 64},
      {"FacMac", lib.GetFacMac, std::string("00:11:22:33:44:") + mac, 64},
      {"ChanFacSN", lib.GetChanFacSN, std::string("CH-SN") + sn, 64},
      {"ChanId", lib.GetChanId, "1,Channel 1", 256},
  };
  uint32_t sub = hub.OpenSubSession(vi);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Longer than the largest limit, 256, so the byte just past each limit can be inspected.
    char text[300];
    EXPECT_EQ(c.fn(vi, text), 0);
    EXPECT_EQ(text, c.deflt);
    // Reading a default does not store it: the hub still has no text set for this key.
    EXPECT_EQ(hub.FactoryText(vi, c.key), std::nullopt);

    hub.SetFactoryText(vi, c.key, "2,Output B");
    EXPECT_EQ(c.fn(sub, text), 0);  // kept by the session's root
    EXPECT_STREQ(text, "2,Output B");
    EXPECT_EQ(hub.Journal().back().data, "2,Output B");

    // Fills the buffer with a marker so that a write past the limit would show. For a limit of 64,
    // the 280 characters are cut to 63 plus the terminator at index 63, and index 64 must still be
    // '#'.
    std::memset(text, '#', sizeof text);
    hub.SetFactoryText(vi, c.key, std::string(280, 'x'));
    EXPECT_EQ(c.fn(vi, text), 0);
    EXPECT_EQ(std::strlen(text), c.size - 1);
    EXPECT_EQ(text[c.size], '#');

    // A null buffer is reported by a negative status.
    EXPECT_LT(c.fn(vi, nullptr), 0);
  }
}

// The default module folder is ZN_MODULE_DIR as the process found it; Reset goes back
// to it. Runs once more in a process of its own with the variable set.
TEST(ModuleDirDefault, ComesFromTheEnvironment) {
  Hub& hub = Hub::Get();
  // This is a plain TEST without the hub fixture, so it clears what earlier tests left in the
  // shared hub itself.
  hub.Reset();
  const char* env = std::getenv("ZN_MODULE_DIR");
  std::wstring expected = znsim::FromUtf8(env ? env : "");
  EXPECT_EQ(hub.ModuleDir(), expected);
  hub.SetModuleDir(L"/elsewhere");
  hub.Reset();
  EXPECT_EQ(hub.ModuleDir(), expected);
  std::wstring folder = L"untouched";
  // With the variable unset or empty there is no folder to give, and the call answers 0.
  EXPECT_EQ(simtest::Lib().GetCurrModulDir(&folder), expected.empty() ? 0 : 1);
}

}  // namespace
