// KorDSO_Meas: every measurement name with the driver function it selects, the value
// written with "%.12f" whatever the status, and an unknown name seen only in the log.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tkdpo2k/tk_fixture.h"

namespace tktest {
namespace {

using Meas = int (*)(CObject*, const char*, const char*, char*);

class Measurement : public TkTest {
 protected:
  void SetUp() override {
    TkTest::SetUp();
    Open();
  }
  int Measure(const char* channel, const char* name, char* value) {
    return Export<Meas>("KorDSO_Meas")(Object(), channel, name, value);
  }
};

struct NameRow {
  const char* name;
  int function;
};

TEST_F(Measurement, EveryNameSelectsItsFunction) {
  const NameRow rows[] = {
      {"FREQ", 2},    {"freq", 2},    {"PERIOD", 3},  {"Peri", 3},     {"VCRMS", 16},  {"vcrm", 16},   {"CRMS", 16},
      {"crm", 16},    {"VPP", 5},     {"Vpp", 5},     {"pk2pk", 5},    {"PKPK", 5},    {"pk2", 5},     {"VA", 10},
      {"mean", 10},   {"RT", 0},      {"ris", 0},     {"FT", 1},       {"fall", 1},    {"WP", 12},     {"pwi", 12},
      {"WN", 11},     {"nwi", 11},    {"VMAX", 6},    {"maxi", 6},     {"VMIN", 7},    {"mini", 7},    {"DCP", 14},
      {"pdu", 14},    {"curRMS", 0},  {"CURSOR", 0},  {"AMPL", 15},    {"amp", 15},    {"cmean", 0},   {"VHIGH", 8},
      {"hig", 8},     {"VLOW", 9},    {"low", 9},     {"DCN", 13},     {"ndu", 13},    {"POS", 18},    {"pover", 18},
      {"NOS", 1001},  {"nover", 1001}, {"AREA", 1005}, {"carea", 1006}, {"VRMS", 4},   {"rms", 4},
  };
  for (const NameRow& row : rows) {
    SCOPED_TRACE(row.name);
    char value[256] = "untouched";
    Mark();
    EXPECT_EQ(Measure("ch1", row.name, value), 0);
    const auto calls = Calls({"tkdpo2k_FetchWaveformMeasurement"});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, "channel=\"CH1\" function=" + std::to_string(row.function));
    char expected[256];
    std::snprintf(expected, sizeof expected, "%.12f", std::strtod(calls[0].reply.c_str(), nullptr));
    EXPECT_STREQ(value, expected);
  }
}

TEST_F(Measurement, ValuesOfTheKnownSignal) {
  // CH1 carries a 1 kHz sine of 2 V amplitude.
  char value[256];
  EXPECT_EQ(Measure("1", "FREQ", value), 0);
  EXPECT_STREQ(value, "1000.000000000000");
  EXPECT_EQ(Measure("1", "PK2PK", value), 0);
  EXPECT_STREQ(value, "4.000000000000");
  EXPECT_EQ(Measure("1", "PERIOD", value), 0);
  EXPECT_STREQ(value, "0.001000000000");
}

TEST_F(Measurement, AnUnknownNameIsLoggedAndAnsweredWithZero) {
  using Text1 = int (*)(CObject*, const char*);
  EXPECT_EQ(Export<Text1>("KorDSO_SetLockState")(Object(), nullptr), -1);  // a last status to keep
  for (const char* name : {"rms2", "", "FREQUENCY", "%n%s%x"}) {
    SCOPED_TRACE(name);
    const size_t logs = znsim::Hub::Get().Logs().size();
    char value[256] = "untouched";
    Mark();
    EXPECT_EQ(Measure("1", name, value), 0);
    EXPECT_STREQ(value, "untouched");
    EXPECT_TRUE(Traffic().empty());
    const auto lines = znsim::Hub::Get().Logs();
    ASSERT_EQ(lines.size(), logs + 1);
    EXPECT_EQ(lines.back().level, 3);
    EXPECT_EQ(lines.back().source, L"DSO");
    EXPECT_EQ(lines.back().text, L"Error: Invalid parameters - " + std::wstring(name, name + std::strlen(name)));
    EXPECT_EQ(LastStatus(), -1);
  }
}

TEST_F(Measurement, AFailureStillWritesAZeroValue) {
  Fail("tkdpo2k_FetchWaveformMeasurement", -31);
  char value[256] = "untouched";
  EXPECT_EQ(Measure("1", "VPP", value), -31);
  EXPECT_STREQ(value, "0.000000000000");
  EXPECT_EQ(LastStatus(), -31);
  // A channel that is off: the instrument has nothing to measure.
  std::strcpy(value, "untouched");
  const int32_t status = Measure("2", "VPP", value);
  EXPECT_LT(status, 0);
  EXPECT_STREQ(value, "0.000000000000");
}

TEST_F(Measurement, WithoutItsDriverFunctionNothingIsAsked) {
  TearDown();
  TkTest::SetUp();
  LinkVariant("basic", "tkBasic");
  Open(kLan, L"tkBasic");
  char value[256] = "untouched";
  EXPECT_EQ(Measure("1", "VPP", value), -201);
  EXPECT_EQ(Measure("1", "rms2", value), -201);  // the function is looked for first
  EXPECT_STREQ(value, "untouched");
  EXPECT_TRUE(Traffic().empty());
  EXPECT_TRUE(znsim::Hub::Get().Logs().size() <= 1u);  // the driver's load line only
}

}  // namespace
}  // namespace tktest
