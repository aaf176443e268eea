// The earlier driver's raw pair on the KMC stand-in: journaled as every entry is, with
// the write and read results of the later pair.
#include "general/engine_fixture.h"
#include "platform/visa.h"

namespace gentest {
namespace {

class KmcViPair : public EngineTest {};

TEST_F(KmcViPair, WritesAndReadsRawBytes) {
  ASSERT_NE(api_.viWrite, nullptr);
  ASSERT_NE(api_.viRead, nullptr);
  int64_t written = -1, got = -1;
  EXPECT_EQ(api_.viWrite(vi_, "VOLT 3\nVOLT?\n", 13, &written), 0);
  EXPECT_EQ(written, 13);
  char reply[16] = {};
  EXPECT_EQ(api_.viRead(vi_, sizeof reply, reply, &got), VI_SUCCESS_TERM_CHAR);  // the driver ends reads at '\n'
  EXPECT_EQ(std::string(reply, static_cast<size_t>(got)), "3\n");
  EXPECT_EQ(api_.viRead(vi_, sizeof reply, reply, &got), VI_ERROR_TMO);
  EXPECT_EQ(api_.viWrite(0, "X", 1, &written), znsim::Hub::kNoSession);

  std::vector<std::string> calls;
  for (const znsim::JournalEntry& e : znsim::Hub::Get().JournalSince(mark_))
    calls.push_back(e.function + " " + e.args + " \"" + e.data + "\" " + std::to_string(e.status));
  const std::vector<std::string> expected = {
      "KMC_viWrite count=13 \"VOLT 3\nVOLT?\n\" 0",
      "KMC_viRead count=16 \"3\n\" " + std::to_string(VI_SUCCESS_TERM_CHAR),
      "KMC_viRead count=16 \"\" " + std::to_string(VI_ERROR_TMO),
      "KMC_viWrite count=1 \"X\" " + std::to_string(znsim::Hub::kNoSession),
  };
  EXPECT_EQ(calls, expected);
}

}  // namespace
}  // namespace gentest
