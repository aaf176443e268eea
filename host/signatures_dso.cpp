// Oscilloscope exports (KorDSO_), earlier-form libraries only.
#include "host/signatures.h"

namespace zn::host {
namespace {

// Pairs oscilloscope export names with their call shapes. Each row returns i32 and takes the
// handle first, but what follows varies even between related exports: KorDSO_SetTrigType takes a
// text, KorDSO_SetTrigLevel two ptr values, and KorDSO_SetTriggerTime a ptr and then a text.
// Buffers need not come last, as KorDSO_SaveScreen has its abuf before the a. The longest row,
// KorDSO_GetTriggerParameter, takes seven arguments: h, ptr and five buffers. Names keep the
// exports' spelling, such as KorDSO_SetAcqurieMode, because lookup is exact.
constexpr SignatureRow kRows[] = {
    {"KorDSO_SystemError", "i32 h abuf"},
    {"KorDSO_SaveScreen", "i32 h abuf a"},
    {"KorDSO_GetScreenImage", "i32 h abuf abuf"},
    {"KorDSO_ResetMeasurement", "i32 h ptr"},
    {"KorDSO_Auto", "i32 h"},
    {"KorDSO_Meas", "i32 h a a abuf"},
    {"KorDSO_ReadWaveform", "i32 h a abuf abuf"},
    {"KorDSO_MeasRecoverTime", "i32 h ptr ptr ptr ptr ptr"},
    {"KorDSO_GetYZero", "i32 h a abuf"},
    {"KorDSO_SetChannelEnable", "i32 h a a"},
    {"KorDSO_SetChannelParameter", "i32 h a a a"},
    {"KorDSO_GetChannelParameter", "i32 h a abuf abuf"},
    {"KorDSO_SetChannelInvert", "i32 h a a"},
    {"KorDSO_GetChannelInvert", "i32 h a abuf"},
    {"KorDSO_SetChannelCharacteristic", "i32 h a a a"},
    {"KorDSO_GetChannelCharacteristic", "i32 h a abuf abuf"},
    {"KorDSO_SetOffSet", "i32 h a a"},
    {"KorDSO_GetOffSet", "i32 h a abuf"},
    {"KorDSO_SetBwl", "i32 h a a"},
    {"KorDSO_SetTimeParameter", "i32 h a"},
    {"KorDSO_SetLockState", "i32 h a"},
    {"KorDSO_SetAcqurieMode", "i32 h a"},
    {"KorDSO_SetNumOfAverages", "i32 h a"},
    {"KorDSO_SetAcqurieState", "i32 h a"},
    {"KorDSO_SetCursorFunction", "i32 h a"},
    {"KorDSO_SetCursorMode", "i32 h a"},
    {"KorDSO_SetCursorSource", "i32 h a"},
    {"KorDSO_GetVCursorDifference", "i32 h abuf"},
    {"KorDSO_GetVCursorHPos", "i32 h a abuf"},
    {"KorDSO_SetVCursorUnit", "i32 h a"},
    {"KorDSO_GetVCursorUnit", "i32 h abuf"},
    {"KorDSO_SetVCursorPosition", "i32 h a a"},
    {"KorDSO_GetVCursorPosition", "i32 h a abuf"},
    {"KorDSO_GetHCursorDifference", "i32 h abuf"},
    {"KorDSO_SetHCursorUnit", "i32 h a"},
    {"KorDSO_GetHCursorUnit", "i32 h abuf"},
    {"KorDSO_SetHCursorPosition", "i32 h a a"},
    {"KorDSO_GetHCursorPosition", "i32 h a abuf"},
    {"KorDSO_SetCouple", "i32 h a a"},
    {"KorDSO_SetFiltState", "i32 h ptr ptr"},
    {"KorDSO_SetFilt", "i32 h ptr ptr ptr ptr"},
    {"KorDSO_SetTrigType", "i32 h a"},
    {"KorDSO_SetTrigLevel", "i32 h ptr ptr"},
    {"KorDSO_SetTriggerTime", "i32 h ptr a"},
    {"KorDSO_SetTriggerMode", "i32 h ptr a"},
    {"KorDSO_GetTriggerParameter", "i32 h ptr abuf abuf abuf abuf abuf"},
    {"KorDSO_SetWaveformType", "i32 h ptr ptr"},
    {"KorDSO_SetThdState", "i32 h ptr ptr"},
    {"KorDSO_CleanThd", "i32 h ptr"},
    {"KorDSO_DownloadThd", "i32 h ptr"},
    {"KorDSO_SetThdValue", "i32 h ptr ptr ptr ptr"},
    {"KorDSO_GetThdValue", "i32 h ptr ptr ptr ptr"},
};

}  // namespace

// Last in the family list, so its rows are declared after the other built-in ones. A script's sig
// line can still replace one of them for the calls that follow it.
std::span<const SignatureRow> DsoSignatures() { return kRows; }

}  // namespace zn::host
