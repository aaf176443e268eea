// The two text rules every setting shares: the channel name a channel text becomes, and
// the numbers with a unit suffix.
#include "tkdpo2k/tk_fixture.h"

namespace tktest {
namespace {

class TextRules : public TkTest {
 protected:
  void SetUp() override {
    TkTest::SetUp();
    Open();
  }
};

struct ChannelRow {
  const wchar_t* own;  // the object's own channel text (SetChannel)
  const char* text;
  const char* name;
};

TEST_F(TextRules, ChannelTextsBecomeChannelNames) {
  const ChannelRow rows[] = {
      {L"", "CH3", "CH3"},       {L"", "ch3", "CH3"},      {L"", " 2 ", "CH2"},      {L"", "Ch 2", "CH2"},
      {L"", "2", "CH2"},         {L"", "hc2ch", "CH2"},    {L"", "C H 1", "CH1"},    {L"", "+4", "CH4"},
      {L"", "12abc", "CH12"},    {L"", "4ch", "CH4"},      {L"", "CH", "CH0"},       {L"", "math", "CH0"},
      {L"", "", "CH0"},          {L"", "-1", "CH0"},       {L"", nullptr, "CH0"},    {L"CH4", "math", "CH4"},
      {L"3", "", "CH3"},         {L"ch1", "0", "CH1"},     {L"CH2", nullptr, "CH2"}, {L"ch1", "CH3", "CH3"},
      {L"ref", "ref", "CH0"},    {L"-3", "math", "CH-3"},
  };
  using SetChannel = void (*)(CObject*, const wchar_t*);
  using Text2 = int (*)(CObject*, const char*, const char*);
  for (const ChannelRow& row : rows) {
    SCOPED_TRACE(std::string(row.text ? row.text : "null"));
    Export<SetChannel>("SetChannel")(Object(), row.own);
    Mark();
    Export<Text2>("KorDSO_SetChannelEnable")(Object(), row.text, "1");
    EXPECT_EQ(Traffic(), Strings{"SetAttributeViBoolean name=\"" + std::string(row.name) + "\" attr=1250005 value=1"});
  }
}

struct UnitRow {
  const char* text;
  const char* sent;  // as the command writes it, "%lg"
};

TEST_F(TextRules, TimesTakeTheirUnit) {
  const UnitRow rows[] = {
      {"500us", "0.0005"}, {"500 us", "0.0005"}, {"2ns", "2e-09"},  {"3MS", "0.003"},   {"1s", "1"},
      {"7ps", "7e-12"},    {"1.5e-3s", "0.0015"}, {"10", "10"},     {"4 sec", "4"},     {"4 minutes", "4"},
      {"abc", "0"},        {"", "0"},             {"ms", "0"},      {"-2us", "-2e-06"}, {"5 us extra", "5e-06"},
      {"2kv", "2"},
  };
  using Text3 = int (*)(CObject*, const char*, const char*, const char*);
  for (const UnitRow& row : rows) {
    Mark();
    Export<Text3>("KorDSO_SetChannelParameter")(Object(), "1", row.text, "1");
    const Strings traffic = Traffic();
    ASSERT_FALSE(traffic.empty()) << row.text;
    EXPECT_EQ(traffic[0], "viWrite HOR:SCAL " + std::string(row.sent) + "\n") << row.text;
  }
}

TEST_F(TextRules, VoltagesAndCurrentsTakeTheirUnit) {
  const UnitRow rows[] = {
      {"20mV", "0.02"}, {"20 mv", "0.02"}, {"3nv", "3e-09"}, {"5uV", "5e-06"}, {"2V", "2"},   {"2 kV", "2000"},
      {"9mA", "0.009"}, {"4na", "4e-09"},  {"6UA", "6e-06"}, {"1a", "1"},      {"2KA", "2000"}, {"1.5", "1.5"},
      {"7 volts", "7"}, {"x", "0"},        {"3ms", "3"},
  };
  using Text3 = int (*)(CObject*, const char*, const char*, const char*);
  for (const UnitRow& row : rows) {
    Mark();
    Export<Text3>("KorDSO_SetChannelParameter")(Object(), "1", "1", row.text);
    EXPECT_EQ(Traffic(), (Strings{"viWrite HOR:SCAL 1\n", "viWrite CH1:SCAL " + std::string(row.sent) + "\n"}))
        << row.text;
  }
}

}  // namespace
}  // namespace tktest
