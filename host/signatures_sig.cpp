// Signal-source exports (KorSig_).
#include "host/signatures.h"

namespace zn::host {
namespace {

// Two argument styles meet here: the basic waveform and modulation setters take a ptr, while
// KorSig_SetTriggerSource and the KorSig_SetArb rows take an a. KorSig_BeginSendingArbFile mixes
// both, ptr first, so the order of the words matters as much as their number. The two abuf rows
// are KorSig_SystemError and KorSig_GetArbState.
constexpr SignatureRow kRows[] = {
    {"KorSig_RemoteMode", "i32 h"},
    {"KorSig_SystemError", "i32 h abuf"},
    {"KorSig_SetOutputState", "i32 h ptr"},
    {"KorSig_SetType", "i32 h ptr"},
    {"KorSig_SetFrequency", "i32 h ptr"},
    {"KorSig_SetPhase", "i32 h ptr"},
    {"KorSig_SetDuty", "i32 h ptr"},
    {"KorSig_SetAmplitude", "i32 h ptr"},
    {"KorSig_SetOffset", "i32 h ptr"},
    {"KorSig_SetLowLevel", "i32 h ptr"},
    {"KorSig_SetHighLevel", "i32 h ptr"},
    {"KorSig_SetImpedance", "i32 h ptr"},
    {"KorSig_SetCycles", "i32 h ptr"},
    {"KorSig_SetModulationState", "i32 h ptr"},
    {"KorSig_SetModulationType", "i32 h ptr"},
    {"KorSig_Trigger", "i32 h"},
    {"KorSig_SetTriggerSource", "i32 h a"},
    {"KorSig_GetArbState", "i32 h abuf"},
    {"KorSig_SetArbFunction", "i32 h a"},
    {"KorSig_SetArbType", "i32 h a"},
    {"KorSig_SetArbZoomCofficient", "i32 h a"},
    {"KorSig_SetArbTermStatus", "i32 h a"},
    {"KorSig_SetArbRepeat", "i32 h a"},
    {"KorSig_SetArbSave", "i32 h a"},
    {"KorSig_SetArbRecall", "i32 h a"},
    {"KorSig_BeginSendingArbFile", "i32 h ptr a"},
    {"KorSig_WaitForArbFileSending", "i32 h ptr ptr"},
    {"KorSig_BeginRestoringArbFile", "i32 h"},
};

}  // namespace

// This kRows has internal linkage, so it does not clash with the same name in the other signature
// tables.
std::span<const SignatureRow> SigSignatures() { return kRows; }

}  // namespace zn::host
