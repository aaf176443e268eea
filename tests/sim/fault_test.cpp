// Planned faults: a status on the n-th call, on every call, short reads.
#include <gtest/gtest.h>

#include <vector>

#include "tests/sim/shared_data_lib.h"

namespace {

using simtest::HubTest;
using znsim::Fault;
using znsim::Hub;

constexpr int32_t kIoError = static_cast<int32_t>(0xBFFF003Eu);

using Faults = HubTest;

// The calls before the n-th succeed, the n-th gets the status and its command never
// reaches the instrument, the one after succeeds again.
TEST_F(Faults, StatusOnTheNthCallOnly) {
  for (int nth : {1, 2, 4}) {
    SCOPED_TRACE(nth);
    hub.Reset();
    vi = hub.OpenSession(kResource);
    hub.PlanFault(Fault{"znWrite", nth, kIoError, std::nullopt, 0});
    for (int call = 1; call <= nth + 1; ++call) {
      std::string command = "SET " + std::to_string(call);
      int32_t status = lib.znWrite(1, vi, command.c_str(), 0);
      bool faulted = call == nth;
      EXPECT_EQ(status, faulted ? kIoError : 0) << "call " << call;
      EXPECT_EQ(hub.Calls("znWrite").back().status, status);
      if (!faulted) {
        EXPECT_EQ(hub.InstrumentOf(vi)->State()["last"], command);
      }
    }
    EXPECT_EQ(hub.InstrumentOf(vi)->State()["last"], "SET " + std::to_string(nth + 1));
  }
}

TEST_F(Faults, NthZeroFiresOnEveryCallUntilCleared) {
  hub.PlanFault(Fault{"znRead", 0, kIoError, std::nullopt, 0});
  for (int i = 0; i < 3; ++i) {
    int32_t status = 0;
    EXPECT_EQ(Query("Q?", &status), "");
    EXPECT_EQ(status, kIoError);
  }
  hub.ClearFaults();
  int32_t status = -1;
  EXPECT_EQ(Query("Q?", &status), "ECHO:Q?");
  EXPECT_EQ(status, 0);
}

TEST_F(Faults, OnlyCallsOfItsFunctionAndSessionCount) {
  uint32_t other = hub.OpenSession("ASRL2::INSTR");
  hub.PlanFault(Fault{"znWrite", 2, kIoError, std::nullopt, vi});
  EXPECT_EQ(lib.znWrite(1, other, "A", 0), 0);  // other session: not counted
  EXPECT_EQ(Query("Q?"), "ECHO:Q?");             // other function: not counted
  EXPECT_EQ(lib.znWrite(1, vi, "B", 0), 0);
  EXPECT_EQ(lib.znWrite(1, other, "C", 0), 0);
  EXPECT_EQ(lib.znWrite(1, vi, "D", 0), kIoError);
}

// Two faults due on the same call: the first planned fires, the other on the next.
TEST_F(Faults, FaultsDueTogetherFireInTurn) {
  hub.PlanFault(Fault{"f", 1, 11, std::nullopt, 0});
  hub.PlanFault(Fault{"f", 1, 22, std::nullopt, 0});
  EXPECT_EQ(hub.TakeFault("f")->status, 11);
  EXPECT_EQ(hub.TakeFault("f")->status, 22);
  EXPECT_FALSE(hub.TakeFault("f"));
}

TEST_F(Faults, ShortReadOnZnReadData) {
  hub.InstrumentOf(vi)->QueueOutput("0123456789");
  hub.PlanFault(Fault{"znReadData", 1, std::nullopt, size_t{4}, 0});
  char data[16];
  int count = -1;
  EXPECT_EQ(lib.znReadData(vi, 0, 10, data, &count), 0);
  EXPECT_EQ(std::string(data, count), "0123");
  EXPECT_EQ(hub.Calls("znReadData").back().length, 4);
  EXPECT_EQ(lib.znReadData(vi, 0, 10, data, &count), 0);
  EXPECT_EQ(std::string(data, count), "456789");
  EXPECT_EQ(lib.znReadData(vi, 0, 10, data, &count), Hub::kTimeout);
  EXPECT_EQ(count, 0);
}

// A short read with a status: the bytes are taken and the status is returned.
TEST_F(Faults, ShortReadWithStatus) {
  hub.InstrumentOf(vi)->QueueOutput("0123456789");
  hub.PlanFault(Fault{"znReadData", 1, kIoError, size_t{3}, 0});
  char data[16];
  int count = -1;
  EXPECT_EQ(lib.znReadData(vi, 0, 10, data, &count), kIoError);
  EXPECT_EQ(std::string(data, count), "012");
}

TEST_F(Faults, RefusedOpenSession) {
  hub.PlanFault(Fault{"OpenSession", 1, kIoError, std::nullopt, 0});
  EXPECT_EQ(hub.OpenSession("ASRL2::INSTR"), 0u);
  EXPECT_NE(hub.OpenSession("ASRL2::INSTR"), 0u);
}

TEST_F(Faults, StatusOfFactoryDataAndModuleDir) {
  hub.SetModuleDir(L"/opt/zn");
  hub.PlanFault(Fault{"GetFacSN", 1, kIoError, std::nullopt, 0});
  hub.PlanFault(Fault{"GetCurrModulDir", 1, 0, std::nullopt, 0});
  char text[64] = "untouched";
  EXPECT_EQ(lib.GetFacSN(vi, text), kIoError);
  EXPECT_STREQ(text, "untouched");
  std::wstring folder = L"before";
  EXPECT_EQ(lib.GetCurrModulDir(&folder), 0);
  EXPECT_EQ(folder, L"before");
  EXPECT_EQ(lib.GetCurrModulDir(&folder), 1);
}

}  // namespace
