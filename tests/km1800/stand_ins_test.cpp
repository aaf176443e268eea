// The KM1800 stand-ins on their own: the IVI engine's recursive per-session lock (an
// unlock without the lock is an error), its I/O session, the driver's measurement types
// and load modes, and the simulated KM1800's one current channel for all its sessions.
#include <dlfcn.h>

#include <thread>

#include "km1800/km1800_fixture.h"
#include "sim/km1800_driver/km1800pi.h"

namespace km1800test {
namespace {

class StandIns : public Km1800Test {
 protected:
  template <typename Fn>
  static Fn Engine(const char* name) {
    void* engine = dlopen("ivi.dll", RTLD_NOW | RTLD_NOLOAD);
    return reinterpret_cast<Fn>(dlsym(engine, name));
  }
  template <typename Fn>
  Fn Driver(const char* name) const {
    void* driver = dlopen((folder_->Path() / "IVIDrivers" / "KM1800PI.dll").c_str(), RTLD_NOW | RTLD_LOCAL);
    drivers_.push_back(driver);
    return reinterpret_cast<Fn>(dlsym(driver, name));
  }
  void TearDown() override {
    for (void* d : drivers_) dlclose(d);
    Km1800Test::TearDown();
  }
  mutable std::vector<void*> drivers_;
};

using LockFn = ViStatus (*)(ViSession, ViBoolean*);
using IoFn = ViSession (*)(ViSession);

TEST_F(StandIns, EngineLockIsRecursivePerSession) {
  Open(kPower);
  Open(kLoad);
  auto lock = Engine<LockFn>("Ivi_LockSession");
  auto unlock = Engine<LockFn>("Ivi_UnlockSession");
  const uint32_t vi = Session(kPower);
  EXPECT_EQ(lock(vi, nullptr), VI_SUCCESS);
  EXPECT_EQ(lock(vi, nullptr), VI_SUCCESS);
  EXPECT_EQ(znsim::Hub::Get().LockDepth(vi), 2);
  EXPECT_EQ(znsim::Hub::Get().LockDepth(Session(kLoad)), 0);  // another session, another lock
  // Another thread waits for it.
  bool taken = false;
  std::thread other([&] {
    taken = lock(vi, nullptr) == VI_SUCCESS;
    unlock(vi, nullptr);
  });
  EXPECT_EQ(unlock(vi, nullptr), VI_SUCCESS);
  EXPECT_EQ(unlock(vi, nullptr), VI_SUCCESS);
  other.join();
  EXPECT_TRUE(taken);
  EXPECT_EQ(unlock(vi, nullptr), VI_ERROR_SESN_NLOCKED);
  // The caller-has-lock flag.
  ViBoolean has = VI_FALSE;
  EXPECT_EQ(lock(vi, &has), VI_SUCCESS);
  EXPECT_EQ(has, VI_TRUE);
  EXPECT_EQ(lock(vi, &has), VI_SUCCESS);
  EXPECT_EQ(znsim::Hub::Get().LockDepth(vi), 1);
  EXPECT_EQ(unlock(vi, &has), VI_SUCCESS);
  EXPECT_EQ(has, VI_FALSE);
  EXPECT_EQ(unlock(vi, &has), VI_SUCCESS);
  EXPECT_EQ(znsim::Hub::Get().LockDepth(vi), 0);
  // A planned failure, and a session that is not open.
  Fail("Ivi_LockSession", -1074130544);
  EXPECT_EQ(lock(vi, nullptr), -1074130544);
  EXPECT_EQ(znsim::Hub::Get().LockDepth(vi), 0);
  EXPECT_EQ(lock(999999, nullptr), znsim::Hub::kNoSession);
}

TEST_F(StandIns, IoSessionIsTheDriversOne) {
  Open(kPower);
  auto io = Engine<IoFn>("Ivi_IOSession");
  const ViSession first = io(Session());
  EXPECT_NE(first, 0u);
  EXPECT_EQ(io(Session()), first);
  EXPECT_EQ(znsim::Hub::Get().SessionAttr(Session(), znsim::km1800pi::kIoSessionAttr), first);
  EXPECT_EQ(znsim::Hub::Get().ParentOf(first), Session());
  EXPECT_EQ(io(999999), 0u);
}

TEST_F(StandIns, DriverRefusesWhatItDoesNotKnow) {
  Open(kPower);
  auto measure = Driver<ViStatus (*)(ViSession, const char*, ViInt32, ViReal64*)>("KM1800PI_Measure");
  auto mode = Driver<ViStatus (*)(ViSession, const char*, ViInt32)>("KM1800PI_ConfigureLoadFuncMode");
  ViReal64 value = -1;
  EXPECT_EQ(measure(Session(), "1", 7, &value), znsim::km1800pi::kInvalidValue);
  EXPECT_EQ(measure(Session(), "1", 1, nullptr), znsim::Hub::kBadBuffer);
  EXPECT_EQ(measure(999999, "1", 1, &value), znsim::Hub::kNoSession);
  EXPECT_EQ(mode(Session(), "1", 4), znsim::km1800pi::kInvalidValue);
  EXPECT_EQ(mode(Session(), "CH2", 2), 0);
  EXPECT_EQ(Instrument().State()["CH2:FUNC:MODE"], "BAT");
}

// "CHAN n" on one session selects the channel for every session of the instrument.
TEST_F(StandIns, OneCurrentChannelForAllSessions) {
  Open(kPower);
  Open(kMeter);
  using Text = int (*)(CObject*, const char*);
  Instrument().State()["CH3:VOLT"] = "33";
  EXPECT_EQ(Export<Text>("KorPow_SetChannelNum")(Object(kPower), "3"), 0);
  char reply[256] = {};
  int capacity = 256;
  auto znRead = reinterpret_cast<int (*)(int, uint32_t, const char*, int, char*, int*)>(
      dlsym(dlopen("ZnSharedData.dll", RTLD_NOW | RTLD_NOLOAD), "znRead"));
  EXPECT_EQ(znRead(1, Session(kMeter), "VOLT?", 0, reply, &capacity), 0);
  EXPECT_STREQ(reply, "33");
}

}  // namespace
}  // namespace km1800test
