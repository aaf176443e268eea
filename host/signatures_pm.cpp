// Power-meter exports (KorPM_), earlier-form libraries only.
#include "host/signatures.h"

namespace zn::host {
namespace {

// Every argument after the handle is a ptr in this family, even for setters, so a row differs from
// its neighbours only in how many it has: KorPM_SetIntegrateTime has three, KorPM_Trg none.
constexpr SignatureRow kRows[] = {
    {"KorPM_RemoteMode", "i32 h"},
    {"KorPM_LocalMode", "i32 h"},
    {"KorPM_Cls", "i32 h"},
    {"KorPM_Trg", "i32 h"},
    {"KorPM_Lock", "i32 h ptr"},
    {"KorPM_SetAverageParameter", "i32 h ptr ptr"},
    {"KorPM_SetIntegrateMode", "i32 h ptr"},
    {"KorPM_SetIntegrateTime", "i32 h ptr ptr ptr"},
    {"KorPM_SetIntegrateState", "i32 h ptr"},
    {"KorPM_SetInrushParameter", "i32 h ptr"},
    {"KorPM_SetInrushState", "i32 h ptr"},
    {"KorPM_SetMeterMaxHold", "i32 h ptr"},
    {"KorPM_SetHarmStatus", "i32 h ptr"},
    {"KorPM_SetMeasMode", "i32 h ptr"},
    {"KorPM_SetMeasRange", "i32 h ptr ptr"},
    {"KorPM_Measure", "i32 h ptr ptr"},
};

}  // namespace

// Returns a view of the static table without copying rows.
std::span<const SignatureRow> PmSignatures() { return kRows; }

}  // namespace zn::host
