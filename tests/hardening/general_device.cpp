// ZnGeneralWrapper's row: a device file of its own with all eight classes; its power
// source entries are the ones the drive uses.
#include "hardening/drives.h"

namespace hardening {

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

}  // namespace hardening
