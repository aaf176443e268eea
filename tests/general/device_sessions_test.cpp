// Host-order sessions on the bundled device files, one per class, checked call by call
// against the driver traffic of the journal.
#include <cstring>
#include <fstream>
#include <sstream>

#include "general/general_fixture.h"
#include "general/row_call.h"
#include "zn/types.h"

namespace gentest {
namespace {

using Strings = std::vector<std::string>;

struct Step {
  RowCall call;
  int status;
  Strings traffic;
  std::vector<std::string> buffers = {};  // afterwards; empty: as they went in
};

RowCall C(const char* name, const char* codes, std::vector<const char*> texts = {}, std::vector<std::string> buffers = {},
          int kind = 4) {
  RowCall call;
  call.name = name;
  call.codes = codes;
  call.texts = std::move(texts);
  call.buffers = buffers.empty() ? DefaultBuffers(codes) : std::move(buffers);
  call.kind = kind;
  return call;
}

class DeviceSessions : public GeneralTest {
 protected:
  CObject* Prepare(const char* device, int kind, const wchar_t* channel, const wchar_t* mapping = nullptr) {
    std::ifstream in(std::string(ZN_GENERAL_DEVICES) + "/" + device + ".xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    WriteDevice(device, text.str());
    const std::wstring name(device, device + std::strlen(device));
    map_ = Objects(name.c_str());
    CObject* object = map_.at(kind);
    Export<void (*)(CObject*, const wchar_t*)>("SetChannel")(object, channel);
    if (mapping) Export<int (*)(CObject*, const wchar_t*)>("SetMappingType")(object, mapping);
    Open(object);
    return object;
  }
  void RunSteps(CObject* object, const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      SCOPED_TRACE(s.call.name);
      Mark();
      const RowResult result = CallRow(*lib_, object, s.call);
      EXPECT_EQ(result.status, s.status);
      EXPECT_EQ(Traffic(), s.traffic);
      EXPECT_EQ(result.buffers, s.buffers.empty() ? s.call.buffers : s.buffers);
      EXPECT_FALSE(result.overrun);
    }
  }
  WrapperObjectMap map_;
};

TEST_F(DeviceSessions, PowerSource) {
  znsim::Hub::Get().UseTestClock(true);
  CObject* power = Prepare("GenPower", 1, L"CH1");
  RunSteps(power, {
      {C("ZnGetInstrInfo", "o"), 0, {"Q *IDN?"}, {"ZN,GS1000,GS000042,2.10"}},
      {C("ZnPreConfig", ""), 0, {"W *CLS", "W INST CH1", "W OUTP 0"}},
      {C("KorPow_SetVoltage", "tt", {"", "12.5"}), 0, {"W VOLT 12.5"}},
      {C("KorPow_SetCurrent", "tt", {"HighLimit", "1.5"}), 0, {"W CURR 1.5"}},
      {C("KorPow_SetMasterSlaveMode", "tt", {"MAST", "2"}), 0, {"W PAR:ROLE MAST", "W PAR:NUM 2"}},
      {C("KorPow_GetMasterSlaveMode", "oo"), 0, {"W PAR:ROLE?", "R MAST\n"}, {"MAST", "untouched"}},
      {C("KorPow_SetOutputState", "t", {"1"}), 0, {"W OUTP 1"}},
      {C("KorPow_MeasureVoltage", "to", {""}), 0, {"W MEAS:VOLT?", "R 12.5\n"}, {"12.5"}},
      {C("KorPow_MeasurePower", "to", {""}), 0, {"W MEAS:POW?", "R 18.75\n"}, {"18.75"}},
      {C("KorDMM_Fetch", "to", {"CURR"}, {}, 1), 0, {"W FETC:CURR?", "R 1.5\n"}, {"1.5"}},
      {C("KorPow_SetListState", "t", {"1"}), 500, {}},
      {C("KorPow_SystemError", "o"), 0, {"W SYST:ERR?", "R 0,\"No error\"\n"}, {"0,\"No error\""}},
      {C("ZnClose", ""), 0, {}},
  });
}

TEST_F(DeviceSessions, ElectronicLoad) {
  CObject* load = Prepare("GenLoad", 2, L"CH2");
  RunSteps(load, {
      {C("ZnPreConfig", ""), 0, {"W *CLS", "W INST CH2", "W INP 0"}},
      {C("ZnGetInstrInfo", "o"), 0, {"W *IDN?", "R ZN,GS1000,GS000042,2.10\n"}, {"ZN,GS1000,GS000042,2.10"}},
      {C("KorLoad_SetFunction", "t", {"CURR"}), 0, {"W FUNC CURR"}},
      {C("KorLoad_SetCurrent", "tt", {"", "2.5"}), 0, {"W CURR 2.5"}},
      {C("KorLoad_SetVoltage", "tt", {"", "10"}), 0, {"W VOLT 10"}},
      {C("KorLoad_SetInputState", "t", {"1"}), 0, {"W INP 1"}},
      {C("KorLoad_GetInputState", "o"), 0, {"W INP?", "R 1\n"}, {"1"}},
      {C("KorLoad_MeasureCurrent", "to", {""}), 0, {"W MEAS:CURR?", "R 2.5\n"}, {"2.5"}},
      {C("KorDMM_Measure", "to", {"POW"}, {}, 2), 0, {"W MEAS:POW?", "R 25\n"}, {"25"}},
      {C("KorLoad_SetInputState", "t", {"0"}), 0, {"W INP 0"}},
      {C("ZnClose", ""), 0, {}},
  });
}

TEST_F(DeviceSessions, MeterAndDataLogger) {
  znsim::Hub::Get().UseTestClock(true);
  CObject* meter = Prepare("GenMeter", 4, L"CH3", L"K");
  const char* resource = kLan;
  znsim::Hub::Get().ScriptReply(resource, "MEAS:VOLT?", "4.9987", 0);
  znsim::Hub::Get().ScriptReply(resource, "DLOG:DATA? VOLT,0", "4.99,5.01,5.00,4.98,5.02", 0);
  const int64_t start = znsim::Hub::Get().NowNs();
  RunSteps(meter, {
      {C("ZnPreConfig", ""), 0, {"W *RST", "W INST CH3", "W SENS:TC:TYPE K"}},
      {C("KorDMM_SetFunc", "t", {"VOLT:DC"}), 0, {"W FUNC VOLT:DC"}},
      {C("KorDMM_SetMeasRange", "tt", {"VOLT", "20"}), 0, {"W SENS:RANG 20"}},
      {C("KorDMM_Measure", "to", {"VOLT"}), 0, {"W MEAS:VOLT?", "R 4.9987\n"}, {"4.9987"}},
      {C("KorDMM_SetTriggerSource", "tt", {"DLOG", "BUS"}), 0, {"W TRIG:DLOG:SOUR BUS"}},
      {C("KorDMM_Initiate", "tt", {"DLOG", "x"}), 0, {"W INIT:DLOG"}},
      {C("KorDMM_GetDLogData", "tttx", {"VOLT", "0", "5"}, {"64"}), 0,
       {"W DLOG:DATA? VOLT,0", "R 4.99,5.01,5.00,4.98,5.02\n"}, {"4.99,5.01,5.00,4.98,5.02"}},
      {C("KorDMM_GetDLogData", "tttx", {"VOLT", "0", "5"}, {"12"}), 0,
       {"W DLOG:DATA? VOLT,0", "R 4.99,5.01,5.00,4.98,5.02\n"}, {"4.99,5.01,5"}},
      {C("KorDMM_GetTraceData", "b", {}, {"300", "300"}), 0, {"W TRAC:DATA?", "R 1.5,1.6,1.7\n"},
       {"1.5,1.6,1.7", "300"}},
      {C("KorDMM_ClearTrace", "", {}, {}, 6), 0, {"W TRAC:CLE"}},
      {C("ZnClose", ""), 0, {}},
  });
  EXPECT_EQ(znsim::Hub::Get().NowNs() - start, 100'000'000);  // the file's _DELAY_ 100
}

TEST_F(DeviceSessions, AllEightClassesOfOneDevice) {
  CObject* power = Prepare("GS1000", 1, L"CH1");
  EXPECT_EQ(map_.size(), 8u);
  CObject* meter = map_.at(4);
  Open(meter);
  RunSteps(power, {
      {C("KorPow_SetVoltage", "tt", {"", "5"}), 0, {"W VOLT 5"}},
      {C("KorPow_SetOutputState", "t", {"1"}), 0, {"W OUTP 1"}},
  });
  // The meter reads the level the power source set on the same instrument.
  RunSteps(meter, {{C("KorDMM_Measure", "to", {"VOLT"}), 0, {"W MEAS:VOLT?", "R 5\n"}, {"5"}},
                   {C("ZnGetInstrInfo", "o"), 0, {"W *IDN?", "R ZN,GS1000,GS000042,2.10\n"}, {"GS1000"}}});
  // Entries of the classes without traffic are never used.
  for (int kind : {3, 7}) {
    Export<int (*)(CObject*, const wchar_t*)>("LoadDriver")(map_.at(kind), L"KMC");
    Export<void (*)(CObject*, ViSession)>("SetSession")(map_.at(kind), Export<ViSession (*)(CObject*)>("GetSession")(power));
  }
  Mark();
  EXPECT_EQ(Export<int (*)(CObject*)>("KorIO_RemoteMode")(map_.at(3)), 500);
  EXPECT_EQ(Export<int (*)(CObject*)>("KorDSO_Auto")(map_.at(7)), 500);
  EXPECT_EQ(Traffic(), Strings{});
}

}  // namespace
}  // namespace gentest
