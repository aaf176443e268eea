// The condition registers and the status word of QueryStatus (power source and load):
// the two bit maps as tables, the masks, a failing questionable query that skips the
// operation query, and drivers without the register functions.
#include "km1800/km1800_fixture.h"

namespace km1800test {
namespace {

using QueryStatus = int (*)(CObject*, int, int, int*);

class StatusWord : public Km1800Test {
 protected:
  void SetUp() override {
    Km1800Test::SetUp();
    Open(kPower);
    Open(kLoad);
  }
  void Registers(unsigned ques, unsigned oper) {
    Instrument().State()["ques"] = std::to_string(ques);
    Instrument().State()["oper"] = std::to_string(oper);
  }
};

TEST_F(StatusWord, RegisterBitsMapToTheWordBits) {
  struct Row {
    unsigned ques, oper;
    int expected[2];  // operation word, questionable word
  };
  const Row rows[] = {
      {0x1, 0, {0, 0x2}},     {0x2, 0, {0, 0x1}},          {0x4, 0, {0, 0x4}},        {0x8, 0, {0, 0x800}},
      {0x10, 0, {0, 0x8}},    {0x20, 0, {0, 0x400}},       {0x100, 0, {0, 0x1000}},   {0x400, 0, {0, 0x40000}},
      {0x800, 0, {0, 0x100000}}, {0x1000, 0, {0, 0x10}},   {0x2C0, 0, {0, 0}},        {0, 0x1, {0x40, 0}},
      {0, 0x80, {0x1, 0}},    {0, 0x100, {0x2, 0}},        {0, 0x200, {0x8, 0}},      {0, 0x400, {0x4, 0}},
      {0, 0x7E, {0, 0}},      {0x1, 0x80, {0x1, 0x2}},     {0x1FFF, 0x7FF, {0x4F, 0x141C1F}},
  };
  for (int kind : {kPower, kLoad}) {
    const char* op = kind == kPower ? "KorPow_QueryStatus" : "KorLoad_QueryStatus";
    for (const Row& row : rows) {
      Registers(row.ques, row.oper);
      Mark();
      int out[2] = {-1, -1};
      EXPECT_EQ(Export<QueryStatus>(op)(Object(kind), -1, -1, out), 1);
      EXPECT_EQ(out[0], row.expected[0]) << std::hex << row.ques << " " << row.oper;
      EXPECT_EQ(out[1], row.expected[1]) << std::hex << row.ques << " " << row.oper;
      EXPECT_EQ(Traffic(), (Strings{"D KM1800PI_QueryStatusQuestionableCondition channel=\"1\" = " + std::to_string(row.ques),
                                    "D KM1800PI_QueryStationOperCOND channel=\"1\" = " + std::to_string(row.oper)}));
    }
  }
}

TEST_F(StatusWord, MasksSelectTheBitsHandedOut) {
  Registers(0x1FFF, 0x7FF);
  const struct {
    int operationMask, questionableMask;
    int expected[2];
  } rows[] = {{0, 0, {0, 0}}, {0x41, 0x2, {0x41, 0x2}}, {-1, 0, {0x4F, 0}}, {0, 0x100000, {0, 0x100000}}};
  for (const auto& row : rows) {
    int out[2] = {-1, -1};
    EXPECT_EQ(Export<QueryStatus>("KorPow_QueryStatus")(Object(), row.operationMask, row.questionableMask, out), 1);
    EXPECT_EQ(out[0], row.expected[0]);
    EXPECT_EQ(out[1], row.expected[1]);
  }
  EXPECT_EQ(Export<QueryStatus>("KorPow_QueryStatus")(Object(), -1, -1, nullptr), 1);
}

TEST_F(StatusWord, FailedQueriesGiveZero) {
  Registers(0x1, 0x80);
  // The questionable query fails: the operation query is skipped.
  Fail("KM1800PI_QueryStatusQuestionableCondition", -3);
  Mark();
  int out[2] = {-1, -1};
  EXPECT_EQ(Export<QueryStatus>("KorPow_QueryStatus")(Object(), -1, -1, out), 0);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 0);
  EXPECT_EQ(Traffic(), Strings{"D KM1800PI_QueryStatusQuestionableCondition channel=\"1\""});
  EXPECT_EQ(LastStatus(), -3);
  // The operation query fails: its bits stay 0, the questionable ones are kept.
  Fail("KM1800PI_QueryStationOperCOND", -4);
  EXPECT_EQ(Export<QueryStatus>("KorLoad_QueryStatus")(Object(kLoad), -1, -1, out), 0);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 0x2);
  EXPECT_EQ(LastStatus(kLoad), -4);
}

TEST_F(StatusWord, ConditionRegistersAnswerAsDecimal) {
  Registers(4096, 128);
  const struct {
    const char* op;
    int kind;
    const char* answer;
  } rows[] = {{"KorPow_GetStatQuesCond", kPower, "4096"}, {"KorPow_GetStatOperCond", kPower, "128"},
              {"KorLoad_GetStatQuesCond", kLoad, "4096"}, {"KorLoad_GetStatOperCond", kLoad, "128"},
              {"KorLoad_GetStatQuesCondEx", kLoad, "4096"}, {"KorLoad_GetStatOperCondEx", kLoad, "128"}};
  for (const auto& row : rows) {
    char answer[32] = {};
    EXPECT_EQ(Export<int (*)(CObject*, char*)>(row.op)(Object(row.kind), answer), 0) << row.op;
    EXPECT_STREQ(answer, row.answer) << row.op;
  }
  Fail("KM1800PI_QueryStationOperCOND", -6);
  char answer[32] = "untouched";
  EXPECT_EQ(Export<int (*)(CObject*, char*)>("KorPow_GetStatOperCond")(Object(), answer), -6);
  EXPECT_STREQ(answer, "untouched");
  // The Ex forms have no check of their own: the result becomes the last status.
  const WrapperObjectMap fresh = lib_->Objects(L"KM1800", L"KM1800PI");
  EXPECT_EQ(Export<int (*)(CObject*, char*)>("KorLoad_GetStatQuesCondEx")(fresh.at(kLoad), answer), -201);
  EXPECT_EQ(Export<int (*)(CObject*)>("GetLastStatus")(fresh.at(kLoad)), -201);
  EXPECT_EQ(Export<QueryStatus>("KorPow_QueryStatus")(fresh.at(kPower), -1, -1, nullptr), 0);
}

TEST_F(Km1800Test, StatusWordWithoutItsDriverFunctionsIsZero) {
  for (const char* variant : {"no_QueryStat", "no_QueryStationOperCOND"}) {
    SCOPED_TRACE(variant);
    lib_.reset();
    UseDriver(DriverVariant(variant));
    lib_ = std::make_unique<zntest::Library>(ZN_KM1800_LIB);
    objects_ = lib_->Objects(L"KM1800", L"KM1800PI");
    Open();
    int out[2] = {-1, -1};
    EXPECT_EQ(Export<QueryStatus>("KorPow_QueryStatus")(Object(), -1, -1, out), 0);
    EXPECT_EQ(out[0], -1);
    EXPECT_EQ(out[1], -1);
    EXPECT_TRUE(Traffic().empty());
    char answer[32] = "untouched";
    EXPECT_EQ(Export<int (*)(CObject*, char*)>("KorPow_GetStatOperCond")(Object(), answer), -201);
  }
}

}  // namespace
}  // namespace km1800test
