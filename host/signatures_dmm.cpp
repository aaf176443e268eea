// Meter exports (KorDMM_): the instrument kind, then the handle. KorDMM_SetThermocouple
// is exported by the earlier-form libraries only; KorDMM_GetTraceData takes the trace
// pair (two text buffers, tbufs).
#include "host/signatures.h"

namespace zn::host {
namespace {

constexpr SignatureRow kRows[] = {
    {"KorDMM_ResetMeasurement", "i32 kind h a"},
    {"KorDMM_Measure", "i32 kind h a abuf"},
    {"KorDMM_Fetch", "i32 kind h a abuf"},
    {"KorDMM_Remote", "i32 kind h a"},
    {"KorDMM_SetSenseRemote", "i32 kind h a"},
    {"KorDMM_SetAllChannelState", "i32 kind h a"},
    {"KorDMM_SetChannelState", "i32 kind h a"},
    {"KorDMM_SetChannelNum", "i32 kind h a"},
    {"KorDMM_GetChannelNum", "i32 kind h abuf"},
    {"KorDMM_SetFunc", "i32 kind h a"},
    {"KorDMM_GetFunc", "i32 kind h abuf"},
    {"KorDMM_SetMeasRange", "i32 kind h a a"},
    {"KorDMM_SetAutoRange", "i32 kind h a"},
    {"KorDMM_SetSampleRate", "i32 kind h a"},
    {"KorDMM_SetAverageNumber", "i32 kind h a"},
    {"KorDMM_SetTempTransducerType", "i32 kind h a"},
    {"KorDMM_SetTempCurrentTransducerType", "i32 kind h a"},
    {"KorDMM_SetTempCurrentTransducerReference", "i32 kind h a"},
    {"KorDMM_SetThermocouple", "i32 kind h a"},
    {"KorDMM_SetOnlineState", "i32 kind h a"},
    {"KorDMM_StartPkVal", "i32 kind h"},
    {"KorDMM_ClearCapacity", "i32 kind h"},
    {"KorDMM_GetChargeCapacity", "i32 kind h abuf"},
    {"KorDMM_GetDischargeCapacity", "i32 kind h abuf"},
    {"KorDMM_ClearTrace", "i32 kind h"},
    {"KorDMM_ClearTraceData", "i32 kind h"},
    {"KorDMM_ClearTraceAuto", "i32 kind h a"},
    {"KorDMM_SetTraceFilter", "i32 kind h a"},
    {"KorDMM_SetTraceFeedControl", "i32 kind h a"},
    {"KorDMM_SetTraceFeedSelected", "i32 kind h a"},
    {"KorDMM_SetTraceDelay", "i32 kind h a"},
    {"KorDMM_SetTraceTimer", "i32 kind h a"},
    {"KorDMM_SetTracePoints", "i32 kind h a"},
    {"KorDMM_GetTracePoints", "i32 kind h a abuf"},
    {"KorDMM_GetTraceActualPoints", "i32 kind h abuf"},
    {"KorDMM_GetTraceData", "i32 kind h tbufs"},
    {"KorDMM_SetTriggerSource", "i32 kind h a a"},
    {"KorDMM_SetTriggerMode", "i32 kind h a a"},
    {"KorDMM_SendTrigger", "i32 kind h a"},
    {"KorDMM_GetTriggerState", "i32 kind h a abuf"},
    {"KorDMM_Abort", "i32 kind h a"},
    {"KorDMM_Initiate", "i32 kind h a a"},
    {"KorDMM_InitiateContinuously", "i32 kind h a a"},
    {"KorDMM_SetSamplePoints", "i32 kind h a"},
    {"KorDMM_SetSamplePointsOffset", "i32 kind h a"},
    {"KorDMM_SetSampleInterval", "i32 kind h a"},
    {"KorDMM_SetDLogVoltState", "i32 kind h a"},
    {"KorDMM_SetDLogCurrState", "i32 kind h a"},
    {"KorDMM_SetDLogPeakState", "i32 kind h a"},
    {"KorDMM_SetDLogPeriod", "i32 kind h a"},
    {"KorDMM_SetDLogTime", "i32 kind h a"},
    {"KorDMM_GetDLogFullState", "i32 kind h abuf"},
    {"KorDMM_GetDLogVoltage", "i32 kind h a abuf"},
    {"KorDMM_GetDLogCurrent", "i32 kind h a abuf"},
    {"KorDMM_GetDLogData", "i32 kind h a a a abuf"},
    {"KorDMM_SetELogVoltState", "i32 kind h a"},
    {"KorDMM_SetELogCurrState", "i32 kind h a"},
    {"KorDMM_SetELogPeakState", "i32 kind h a"},
    {"KorDMM_SetELogPeriod", "i32 kind h a"},
    {"KorDMM_SetELogTime", "i32 kind h a"},
    {"KorDMM_SetELogExtMemoryState", "i32 kind h a"},
    {"KorDMM_SetELogMark", "i32 kind h a a"},
    {"KorDMM_GetELogFullState", "i32 kind h abuf"},
    {"KorDMM_GetELogVoltage", "i32 kind h a abuf"},
    {"KorDMM_GetELogCurrent", "i32 kind h a abuf"},
    {"KorDMM_GetELogData", "i32 kind h a abuf"},
};

}  // namespace

// Called through the "dmm" entry of the family list. Loading does not compare the rows with the
// module, so a row for an export the loaded library does not have is harmless until a script calls
// it; CallExportLine then reports that export as an error and the run goes on, unless
// stop-on-error is set.
std::span<const SignatureRow> DmmSignatures() { return kRows; }

}  // namespace zn::host
