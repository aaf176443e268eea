// The generic device functions, exported by every deliverable.
#include "host/signatures.h"

namespace zn::host {
namespace {

// The first word of each signature is the return type; the rest are the parameters in call order,
// beginning with the handle h. In the rows of ZnGetInstrInfo and ZnGetInstrFuncMode, abuf stands
// for a text answer whose buffer capacity is not passed.
constexpr SignatureRow kRows[] = {
    {"ZnSetAttribute", "i32 h i32 ptr"},
    {"ZnGetAttribute", "i32 h i32 i32"},
    {"ZnGetDeviceFunction", "i32 h"},
    {"ZnSetDeviceFunction", "i32 h i32"},
    {"GetDriverHandle", "ptr h"},
    {"SetSession", "void h u32"},
    {"GetSession", "u32 h"},
    {"GetLastStatus", "i32 h"},
    {"SetName", "void h w"},
    {"SetType", "void h w"},
    {"SetAddress", "void h i32"},
    {"SetChannel", "void h w"},
    {"SetMappingType", "void h w"},
    {"LoadDriver", "i32 h w"},
    {"ZnInitWithOptions", "i32 h w u16 u16 w w"},
    {"ZnClose", "i32 h"},
    {"ZnPreConfig", "i32 h"},
    {"ZnGetInstrInfo", "i32 h abuf"},
    {"ZnGetInstrFuncMode", "i32 h abuf"},
    {"ZnGetProductType", "i32 h i32out"},
    {"ZnSwitchChannel", "i32 h a i32"},
    {"ZnQueryStatus", "i32 h i32 i32 i32"},
    {"LoadExtendedLib", "i32 h a"},
    {"ExecCmdEx", "i32 h ptr ptr ptr ptr ptr"},
};

}  // namespace

// The span views static storage, so it stays valid for the whole run.
std::span<const SignatureRow> GenericSignatures() { return kRows; }

}  // namespace zn::host
