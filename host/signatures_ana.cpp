// Analyzer exports (KorAna_), earlier-form libraries only.
#include "host/signatures.h"

namespace zn::host {
namespace {

// Pairs analyzer export names with the shapes needed to call them. Each row returns i32 and takes
// the handle first; further parameters are ptr, for setters and getters alike, so a script
// supplies pointer-sized values and not text. "i32 h ptr ptr" therefore means three arguments. The
// name is the lookup key both for the signature and for the export, so spellings such as
// KorAna_SetTrigerMode must stay as they are.
constexpr SignatureRow kRows[] = {
    {"KorAna_RemoteMode", "i32 h"},
    {"KorAna_LocalMode", "i32 h"},
    {"KorAna_SystemError", "i32 h ptr"},
    {"KorAna_GetChanId", "i32 h ptr ptr"},
    {"KorAna_Trigger", "i32 h"},
    {"KorAna_SelectiveTrigger", "i32 h ptr ptr"},
    {"KorAna_SetOvpRelay", "i32 h ptr"},
    {"KorAna_GetOvpRelay", "i32 h ptr"},
    {"KorAna_SetShortRelay", "i32 h ptr ptr"},
    {"KorAna_GetShortRelay", "i32 h ptr"},
    {"KorAna_SetChannelRelay", "i32 h ptr"},
    {"KorAna_GetChannelRelay", "i32 h ptr"},
    {"KorAna_SetCaptureState", "i32 h ptr"},
    {"KorAna_SetCaptureSource", "i32 h ptr"},
    {"KorAna_SetCaptureSlope", "i32 h ptr"},
    {"KorAna_SetCaptureEvent", "i32 h ptr"},
    {"KorAna_GetCaptureEvent", "i32 h ptr"},
    {"KorAna_SetCaptureInput", "i32 h ptr"},
    {"KorAna_GetCaptureInput", "i32 h ptr"},
    {"KorAna_SetCaptureVoltage", "i32 h ptr ptr"},
    {"KorAna_GetCaptureVoltage", "i32 h ptr ptr"},
    {"KorAna_SetCaptureMode", "i32 h ptr ptr"},
    {"KorAna_GetCaptureMode", "i32 h ptr ptr"},
    {"KorAna_SetCaptureChannelEnable", "i32 h ptr"},
    {"KorAna_GetCaptureChannelEnable", "i32 h ptr"},
    {"KorAna_GetCaptureTimer", "i32 h ptr ptr"},
    {"KorAna_GetCaptureTimerE", "i32 h ptr ptr ptr"},
    {"KorAna_SetCaptureStart", "i32 h ptr"},
    {"KorAna_GetCaptureStart", "i32 h ptr"},
    {"KorAna_SetCaptureSignalOutEnable", "i32 h ptr"},
    {"KorAna_GetCaptureResistor", "i32 h ptr"},
    {"KorAna_SetCaptureOffset", "i32 h ptr"},
    {"KorAna_GetCaptureOffset", "i32 h ptr"},
    {"KorAna_SetCaptureVoltageBinary", "i32 h ptr ptr"},
    {"KorAna_GetCaptureVoltageBinary", "i32 h ptr ptr"},
    {"KorAna_ResetCaptureChannel", "i32 h ptr"},
    {"KorAna_SelectCaptureChannel", "i32 h ptr"},
    {"KorAna_ResetMeasurement", "i32 h ptr"},
    {"KorAna_GetPowerBnc", "i32 h ptr ptr"},
    {"KorAna_SetTrigerMode", "i32 h ptr"},
    {"KorAna_SetTrigerCouple", "i32 h ptr"},
};

}  // namespace

// The array has static storage, so the span stays valid for the whole run. Its length comes from
// the array, so an added row is loaded without a count to update.
std::span<const SignatureRow> AnaSignatures() { return kRows; }

}  // namespace zn::host
