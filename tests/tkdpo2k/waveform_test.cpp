// KorDSO_ReadWaveform: the capacity protocol, the record as a "%g;" list, and what a long
// record or a small buffer gets instead.
#include <algorithm>
#include <cstring>

#include "sim/dpo_scope/dpo_scope.h"
#include "tkdpo2k/guarded_buffer.h"
#include "tkdpo2k/tk_fixture.h"

namespace tktest {
namespace {

using ReadFn = int (*)(CObject*, const char*, char*, char*);

class Waveform : public TkTest {
 protected:
  void SetUp() override {
    TkTest::SetUp();
    Open();
  }
  void OwnRecord(const std::string& points) { Instrument().State()["wave:CH1"] = points; }
  int Read(const char* channel, Buffer& points, Buffer& count) {
    return Export<ReadFn>("KorDSO_ReadWaveform")(Object(), channel, points.Data(), count.Data());
  }
};

TEST_F(Waveform, PointsAsTheCLibraryWritesThem) {
  struct Row {
    std::string record;  // the instrument's points, as the test gives them
    std::string text;
    const char* count;
  };
  const Row rows[] = {
      {"0.5,-1,0.00025", "0.5;-1;0.00025;", "3"},
      {"1e-05,123456,1234567,-0.1", "1e-05;123456;1.23457e+06;-0.1;", "4"},
      {"0.0001,100000,1e21,3.14159265", "0.0001;100000;1e+21;3.14159;", "4"},
      {"nan,inf,-inf,-0", "nan;inf;-inf;-0;", "4"},
      {"", "", "0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.record);
    OwnRecord(row.record);
    Buffer points("300000", 300000), count("20", 20);
    Mark();
    EXPECT_EQ(Read("ch1", points, count), 0);
    EXPECT_EQ(points.Text(), row.text);
    EXPECT_EQ(count.Text(), row.count);
    const std::string n = std::to_string(std::count(row.record.begin(), row.record.end(), ',') + (row.record.empty() ? 0 : 1));
    EXPECT_EQ(Traffic(), (Strings{"ActualRecordLength", "FetchWaveform channel=\"CH1\" size=" + std::to_string(std::stoi(n) + 1)}));
    EXPECT_EQ(LastStatus(), 0);
  }
}

TEST_F(Waveform, APointsBufferBelowItsCapacityGetsTheSizesAndNoTraffic) {
  struct Row {
    const char* points;
    const char* count;
    std::string pointsAfter;
    std::string countAfter;
  };
  const Row rows[] = {
      {"299999", "20", "300000", "20"},
      // Each answer as far as the capacity its buffer declared allows.
      {"1000", "2", "300000", "2"},     // "20" cut to the two characters declared
      {"6", "20", "30000", "20"},       // "300000" cut to 6
      {"7", "3", "300000", "20"},
      {"1", "1", "", ""},
      {"abc", "abc", "abc", "20"},       // declares none: its own text's room only
      {"", "", "", ""},
      {"-1", "0", "-1", "0"},
      {"0", "100", "0", "20"},
  };
  using Text1 = int (*)(CObject*, const char*);
  EXPECT_EQ(Export<Text1>("KorDSO_SetLockState")(Object(), nullptr), -1);  // a last status to keep
  for (const Row& row : rows) {
    SCOPED_TRACE(row.points);
    Buffer points(row.points, static_cast<size_t>(std::max(0, std::atoi(row.points))));
    Buffer count(row.count, static_cast<size_t>(std::max(0, std::atoi(row.count))));
    Mark();
    EXPECT_EQ(Read("1", points, count), 200);
    EXPECT_EQ(points.Text(), row.pointsAfter);
    EXPECT_EQ(count.Text(), row.countAfter);
    EXPECT_TRUE(points.GuardIntact());
    EXPECT_TRUE(count.GuardIntact());
    EXPECT_TRUE(Traffic().empty());
    EXPECT_EQ(LastStatus(), -1);
  }
}

TEST_F(Waveform, ACapacityBeyondThirtyTwoBitsDeclaresNone) {
  // Read as the largest number, it would let the list run far past this buffer.
  for (const std::string& text : {std::string(4096, '9'), std::string("99999999999"), std::string("-99999999999")}) {
    SCOPED_TRACE(text.substr(0, 12));
    Buffer points(text, text.size() + 1), count("20", 20);
    Mark();
    EXPECT_EQ(Read("1", points, count), 200);
    // Room for the size only within its own text, and a long text is not read to its end.
    EXPECT_EQ(points.Text(), text.size() < 64 ? "300000" : text);
    EXPECT_EQ(count.Text(), "20");
    EXPECT_TRUE(points.GuardIntact());
    EXPECT_TRUE(Traffic().empty());
  }
}

TEST_F(Waveform, ARecordThatDoesNotFitGetsItsExactSize) {
  // 40,000 points of "0.000123456;" need 480,000 characters and the NUL.
  std::string record;
  for (int i = 0; i < 40000; ++i) record += i ? ",0.000123456" : "0.000123456";
  OwnRecord(record);
  {
    Buffer points("480000", 480000), count("20", 20);
    EXPECT_EQ(Read("1", points, count), 200);
    EXPECT_EQ(points.Text(), "480001");
    EXPECT_EQ(count.Text(), "20");
    EXPECT_TRUE(points.GuardIntact());
    EXPECT_EQ(LastStatus(), 0);  // the fetch's
  }
  {
    Buffer points("480001", 480001), count("20", 20);
    EXPECT_EQ(Read("1", points, count), 0);
    EXPECT_EQ(points.Text().size(), 480000u);
    EXPECT_EQ(points.Text().substr(0, 24), "0.000123456;0.000123456;");
    EXPECT_EQ(count.Text(), "40000");
    EXPECT_TRUE(points.GuardIntact());
  }
  {
    // The count does not fit the room its buffer declares: the sizes again.
    Buffer points("480001", 480001), count("5", 5);
    EXPECT_EQ(Read("1", points, count), 200);
    EXPECT_EQ(points.Text(), "480001");
    EXPECT_EQ(count.Text(), "20");
    EXPECT_TRUE(count.GuardIntact());
  }
}

TEST_F(Waveform, TheRecordLengthIsAssumedUntilTheDriverAnswers) {
  // A length query that succeeds without answering leaves the assumed 10,000 points.
  znsim::Fault silent;
  silent.function = "tkdpo2k_ActualRecordLength";
  silent.status = 0;
  znsim::Hub::Get().PlanFault(silent);
  Buffer points("300000", 300000), count("20", 20);
  EXPECT_EQ(Read("1", points, count), 0);
  EXPECT_EQ(Traffic(), (Strings{"ActualRecordLength", "FetchWaveform channel=\"CH1\" size=10001"}));
  EXPECT_EQ(count.Text(), "1000");  // what the instrument holds
}

TEST_F(Waveform, AFailingStepWritesNothing) {
  Fail("tkdpo2k_ActualRecordLength", -41);
  Buffer points("300000", 300000), count("20", 20);
  EXPECT_EQ(Read("1", points, count), -41);
  EXPECT_EQ(Traffic(), (Strings{"ActualRecordLength"}));
  EXPECT_EQ(points.Text(), "300000");
  Mark();
  Fail("tkdpo2k_FetchWaveform", -42);
  EXPECT_EQ(Read("1", points, count), -42);
  EXPECT_EQ(Traffic(), (Strings{"ActualRecordLength", "FetchWaveform channel=\"CH1\" size=1001"}));
  EXPECT_EQ(points.Text(), "300000");
  EXPECT_EQ(count.Text(), "20");
  EXPECT_EQ(LastStatus(), -42);
  // CH2 is off: the instrument has no record of it.
  EXPECT_EQ(Read("2", points, count), znsim::dpo::kChannelNotEnabled);
  EXPECT_EQ(points.Text(), "300000");
}

TEST_F(Waveform, EachOfItsThreeFunctionsIsNeeded) {
  for (const char* variant : {"no_ReadWaveform", "no_FetchWaveform", "no_ActualRecordLength"}) {
    SCOPED_TRACE(variant);
    TearDown();
    TkTest::SetUp();
    LinkVariant(variant, "tkPart");
    Open(kLan, L"tkPart");
    Buffer points("300000", 300000), count("20", 20);
    EXPECT_EQ(Read("1", points, count), -201);
    EXPECT_TRUE(Traffic().empty());
    EXPECT_EQ(points.Text(), "300000");
  }
}

TEST_F(Waveform, NullBuffersAreRefused) {
  Buffer points("300000", 300000), count("20", 20);
  EXPECT_EQ(Export<ReadFn>("KorDSO_ReadWaveform")(Object(), "1", nullptr, count.Data()), -1);
  EXPECT_EQ(Export<ReadFn>("KorDSO_ReadWaveform")(Object(), "1", points.Data(), nullptr), -1);
  EXPECT_TRUE(Traffic().empty());
}

}  // namespace
}  // namespace tktest
