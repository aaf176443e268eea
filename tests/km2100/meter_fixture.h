// The KM2100 / KM3300 meter (kind 4) under the test clock. The objects are made again
// once the test clock runs, since a meter's series count their validity from the moment
// the meter was made.
#pragma once
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "km2100/km_fixture.h"
#include "zn/types.h"
#include "platform/visa.h"
#include "sim/km_models/log_replies.h"
#include "sim/kmc_driver/kmc_driver.h"

namespace kmtest {

inline constexpr int kMeter = 4;
inline constexpr const char* kELogQuery = "FETC:ELOG:ARR:DATA?";
inline constexpr const char* kDLogFetch = "W FETCh:DLOG:DATA? 0,MAX";
inline constexpr int32_t kTimeout = static_cast<int32_t>(0xBFFF0015u);
inline constexpr int32_t kBadFormat = static_cast<int32_t>(0xBFFF003Fu);

// The 16-byte energy-log payload of two records: voltages 1 and 3, currents 2 and 4.
inline const std::string kTwoRecords("\x00\x00\x80\x3F\x00\x00\x00\x40\x00\x00\x40\x40\x00\x00\x80\x40", 16);

class MeterTest : public KmTest {
 protected:
  void SetUp() override {
    KmTest::SetUp();
    znsim::Hub::Get().UseTestClock(true);
    Rebuild();
  }
  // A new set of objects: their meter reads the settings file as it is now.
  void Rebuild() {
    objects_ = lib_->Objects(L"KM", L"KMC");
    Mark();
  }
  void OpenMeter(const char* resource = kLan) {
    Export<void (*)(CObject*, const wchar_t*)>("SetName")(Meter(), L"DM1");
    Open(kMeter, resource);
  }
  CObject* Meter() const { return Object(kMeter); }
  ViSession Session() const { return Export<ViSession (*)(CObject*)>("GetSession")(Meter()); }
  // The VISA session the driver session carries (opened by the driver on first use).
  ViSession IoSession() const {
    return static_cast<ViSession>(znsim::Hub::Get().SessionAttr(Session(), znsim::kmc::kIoSessionAttr));
  }
  uint64_t IoAttr(ViAttr attr, uint64_t deflt) const {
    return znsim::Hub::Get().SessionAttr(IoSession(), attr, deflt);
  }
  // The nth call of the function from now on fails with the status.
  static void Fail(const char* function, int32_t status, int nth = 1) {
    znsim::Fault fault;
    fault.function = function;
    fault.nth = nth;
    fault.status = status;
    znsim::Hub::Get().PlanFault(fault);
  }
  void Age(int64_t ms) { znsim::Hub::Get().AdvanceNs(ms * 1'000'000); }
  void Simulate() { WriteSettings(Is3300() ? "[KM3300]\nSimulate=1\n" : "[KM2100]\nSimulate=1\n"); }

  // An io buffer holding its capacity as text, with canary bytes after the capacity.
  struct IoBuffer {
    IoBuffer(int32_t capacity, size_t canary = 16)
        : capacity(capacity), bytes(static_cast<size_t>(std::max(capacity, 0)) + canary + 16, '\xCC') {
      const std::string text = std::to_string(capacity);
      std::memcpy(bytes.data(), text.c_str(), text.size() + 1);
    }
    char* data() { return bytes.data(); }
    std::string Text() const { return std::string(bytes.data(), strnlen(bytes.data(), bytes.size())); }
    // The canary bytes from offset on are all intact.
    bool IntactFrom(size_t offset) const {
      for (size_t i = offset; i < bytes.size(); ++i)
        if (bytes[i] != '\xCC') return false;
      return true;
    }
    int32_t capacity;
    std::vector<char> bytes;
  };

  int GetDLog(const char* name, char* io, const char* start = "0", const char* count = "MAX") {
    return Export<int (*)(int, CObject*, const char*, const char*, const char*, char*)>("KorDMM_GetDLogData")(
        kMeter, Meter(), name, start, count, io);
  }
  int GetELog(const char* name, char* io) {
    return Export<int (*)(int, CObject*, const char*, char*)>("KorDMM_GetELogData")(kMeter, Meter(), name, io);
  }
  int Reset(const char* what) {
    return Export<int (*)(int, CObject*, const char*)>("KorDMM_ResetMeasurement")(kMeter, Meter(), what);
  }
  // A hand-out with a capacity large enough for any list; the list comes back in list.
  int DLog(const char* name, std::string& list) {
    IoBuffer io(1'000'000);
    const int status = GetDLog(name, io.data());
    list = io.Text();
    return status;
  }
  int ELog(const char* name, std::string& list) {
    IoBuffer io(1'000'000);
    const int status = GetELog(name, io.data());
    list = io.Text();
    return status;
  }
  // Voltage and current handed out once each, so that the next hand-out reads the log.
  void PrimeELog() {
    std::string list;
    ELog("VOLT", list);
    ELog("CURR", list);
  }
  // The reply to the next energy-log query, as raw bytes (a block brings its own line feed).
  void ScriptELog(const std::string& reply, const char* resource = kLan, int times = 1) {
    znsim::Hub::Get().ScriptReply(resource, kELogQuery, reply, times, true);
  }
  size_t DLogFetches() const {
    size_t n = 0;
    for (const auto& word : Traffic()) n += word.rfind("W FETCh:DLOG:DATA?", 0) == 0;
    return n;
  }
  // Energy-log exchanges since the mark: the block query's write or viQueryf.
  size_t ELogExchanges() const {
    size_t n = 0;
    for (const auto& e : Calls({"KMC_WriteString", "viQueryf"}))
      n += e.function == "viQueryf" || e.data == kELogQuery;
    return n;
  }
  // The list a series of values gives with the model's format (the series hold floats).
  std::string List(const std::vector<double>& values) const {
    std::string out;
    char text[64];
    for (double v : values) {
      std::snprintf(text, sizeof text, Is3300() ? "%.5f" : "%f", static_cast<double>(static_cast<float>(v)));
      out += (out.empty() ? "" : ";") + std::string(text);
    }
    return out;
  }
};

// Every value of a ';'-separated list lies in [low, high], and there are count of them.
inline void ExpectValuesInRange(const std::string& list, double low, double high, size_t count) {
  size_t seen = 0;
  for (const char* p = list.c_str(); *p; ++seen) {
    char* end = nullptr;
    const double v = std::strtod(p, &end);
    EXPECT_GE(v, low);
    EXPECT_LE(v, high);
    if (end == p) break;  // not a number: stop rather than loop
    p = *end == ';' ? end + 1 : end;
  }
  EXPECT_EQ(seen, count);
}

}  // namespace kmtest
