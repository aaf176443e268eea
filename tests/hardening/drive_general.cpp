// ZnGeneralWrapper's row: a device file of its own with all eight classes, and its
// power source driven end to end through the file's entries.
#include <cstring>

#include "hardening/drives.h"
#include "sim/hub/hub.h"
#include "zn/control_args.h"
#include "zn/types.h"

namespace hardening {

namespace {

std::vector<std::string> Writes(uint32_t session, uint64_t since) {
  std::vector<std::string> out;
  for (const auto& e : znsim::Hub::Get().JournalSince(since))
    if (e.session == session && e.function == "KMC_WriteString") out.push_back(e.data);
  return out;
}

}  // namespace

const char* GeneralDeviceXml() {
  return R"(<?xml version="1.0"?>
<Device Name="Hardening">
  <Class Name="Power">
    <Initialization><Cmd Write="INST _CH_"/><Cmd Write="OUTP 0"/></Initialization>
    <Congfiguration>
      <Cmd Entry="KorPow_SetVoltage" WriteFmt="%.0sVOLT %s" WFmtTypes="1,1"/>
      <Cmd Entry="KorPow_SetCurrent" WriteFmt="%.0sCURR %s" WFmtTypes="1,1"/>
      <Cmd Entry="KorPow_SetOutputState" WriteFmt="OUTP %s" WFmtTypes="1"/>
      <Cmd Entry="KorPow_SetChannel" WriteFmt="INST %s;INST?" WFmtTypes="1"/>
      <Cmd Entry="KorPow_SetOutputDelay" WriteFmt="OUTP:DEL:%s %s" WFmtTypes="1,1"/>
    </Congfiguration>
    <Query>
      <Cmd Entry="KorDMM_Fetch" WriteFmt="FETC:%s?" WFmtTypes="1" ReadFmt="%s" RFmtTypes="1"/>
      <Cmd Entry="KorPow_MeasureVoltage" WriteFmt="MEAS:VOLT? %s" WFmtTypes="1" ReadFmt="%s" RFmtTypes="1"/>
      <Cmd Entry="KorPow_GetMasterSlaveMode" WriteFmt="PAR:ROLE?" WFmtTypes="" ReadFmt="%[^&#10;]" RFmtTypes="1"/>
    </Query>
  </Class>
  <Class Name="Load">
    <Congfiguration><Cmd Entry="KorLoad_SetVoltage" WriteFmt="VOLT:%s %s" WFmtTypes="1,1"/></Congfiguration>
    <Query><Cmd Entry="KorLoad_MeasureVoltage" WriteFmt="MEAS:VOLT? %s" WFmtTypes="1" ReadFmt="%s" RFmtTypes="1"/></Query>
  </Class>
  <Class Name="DMM">
    <Congfiguration><Cmd Entry="KorDMM_SetMeasRange" WriteFmt="SENS:RANG %s" WFmtTypes="1"/></Congfiguration>
    <Query>
      <Cmd Entry="KorDMM_GetDLogData" WriteFmt="DLOG:DATA? %s,%s" WFmtTypes="1,1" ReadFmt="%s" RFmtTypes="1"/>
      <Cmd Entry="KorDMM_GetTraceData" WriteFmt="TRAC:DATA?" WFmtTypes="" ReadFmt="%[^;]" RFmtTypes="1"/>
      <Cmd Entry="KorDMM_GetELogData" WriteFmt="ELOG:DATA? %s" WFmtTypes="1" ReadFmt="%s" RFmtTypes="1"/>
    </Query>
  </Class>
  <Class Name="IO"/><Class Name="Signal"/><Class Name="PM"/><Class Name="DSO"/><Class Name="Analyzer"/>
</Device>
)";
}

Problems DriveGeneralPowerSource(const LoadedLibrary& lib, CObject* power, const std::string& resource) {
  Problems problems;
  auto expect = [&](bool ok, const std::string& what) {
    if (!ok) problems.push_back(std::string(lib.Row().label) + " on " + resource + ": " + what);
  };
  using Text2 = int (*)(CObject*, const char*, const char*);
  using Text1 = int (*)(CObject*, const char*);
  using Reading = int (*)(int, CObject*, const char*, char*);

  const int32_t opened = lib.Open(power, 1, resource);
  expect(opened == 0, "open gave " + std::to_string(opened));
  if (opened != 0) return problems;
  const uint32_t session = lib.Session(power);
  expect(znsim::Hub::Get().ResourceOf(session) == resource, "the session sits on another resource");
  const uint64_t mark = znsim::Hub::Get().LastSeq();

  expect(lib.Get<Text2>("KorPow_SetVoltage")(power, "", "12") == 0, "KorPow_SetVoltage");
  expect(lib.Get<Text2>("KorPow_SetCurrent")(power, "", "2") == 0, "KorPow_SetCurrent");
  expect(lib.Get<Text1>("KorPow_SetOutputState")(power, "1") == 0, "KorPow_SetOutputState");
  expect(Writes(session, mark) == std::vector<std::string>{"VOLT 12", "CURR 2", "OUTP 1"}, "the commands sent");

  // The readings follow the settings of the simulated instrument.
  char volt[256] = {}, curr[256] = {};
  expect(lib.Get<Reading>("KorDMM_Fetch")(1, power, "VOLT", volt) == 0, "KorDMM_Fetch VOLT");
  expect(lib.Get<Reading>("KorDMM_Fetch")(1, power, "CURR", curr) == 0, "KorDMM_Fetch CURR");
  expect(std::strcmp(volt, "12") == 0, std::string("voltage read as ") + volt);
  expect(std::strcmp(curr, "2") == 0, std::string("current read as ") + curr);
  // An operation the class never carries out.
  expect(lib.Get<Text1>("KorPow_SetListState")(power, "1") == 500, "KorPow_SetListState");

  // The model DLL through ZnControl: the stand-in answers a - b + session.
  using Control = int (*)(ViSession, const ZnControlArgs*);
  const ZnControlArgs request{"Kor3410_GetVoltage", 7, 2, 0, 0};
  const int control = lib.Get<Control>("ZnControl")(session, &request);
  expect(control == static_cast<int>(5 + session), "ZnControl gave " + std::to_string(control));

  expect(lib.Close(power) == 0, "close");
  expect(!znsim::Hub::Get().IsOpen(session), "the session stays open after the close");
  return problems;
}

}  // namespace hardening
