// Digital I/O exports (KorIO_).
#include "host/signatures.h"

namespace zn::host {
namespace {

// A setter's row does not predict its getter's: KorIO_SetPwmDuty takes an i32 and an f32 by value,
// while KorIO_GetPwmDuty takes two ptr. KorIO_WriteSignalOutput ends in a plain i32, and
// KorIO_ReadSignalOutput in an i32out. Names and signatures are plain strings, so the compiler
// does not check them, the spelling Dirction included, against the export declarations.
constexpr SignatureRow kRows[] = {
    {"KorIO_RemoteMode", "i32 h"},
    {"KorIO_SystemError", "i32 h abuf"},
    {"KorIO_SetOutputMask", "i32 h ptr"},
    {"KorIO_GetOutputMask", "i32 h ptr"},
    {"KorIO_WriteOutput", "i32 h ptr"},
    {"KorIO_ReadOutput", "i32 h ptr"},
    {"KorIO_ReadInput", "i32 h ptr"},
    {"KorIO_WriteSignalOutput", "i32 h i32 i32"},
    {"KorIO_ReadSignalOutput", "i32 h i32 i32out"},
    {"KorIO_ReadSignalInput", "i32 h i32 i32out"},
    {"KorIO_GetSlaveCount", "i32 h i32out"},
    {"KorIO_GetSlaveSignalInput", "i32 h i32 i32 abuf"},
    {"KorIO_SelectChannel", "i32 h i32"},
    {"KorIO_SetIoType", "i32 h i32 a"},
    {"KorIO_GetIoType", "i32 h i32 abuf"},
    {"KorIO_SetIoDirction", "i32 h i32 a"},
    {"KorIO_GetIoDirction", "i32 h i32 abuf"},
    {"KorIO_SetReverseState", "i32 h i32 i32"},
    {"KorIO_GetReverseState", "i32 h i32 i32out"},
    {"KorIO_SetPulseWidth", "i32 h i32 a"},
    {"KorIO_SetTrigType", "i32 h i32 a"},
    {"KorIO_SetTrigSource", "i32 h i32 a"},
    {"KorIO_SetPwmState", "i32 h i32"},
    {"KorIO_SetPwmHighTime", "i32 h i32 a"},
    {"KorIO_SetPwmFreq", "i32 h a"},
    {"KorIO_GetPwmFreq", "i32 h ptr"},
    {"KorIO_SetPwmDuty", "i32 h i32 f32"},
    {"KorIO_GetPwmDuty", "i32 h ptr ptr"},
    {"KorIO_SetPwmCount", "i32 h ptr ptr"},
    {"KorIO_GetPwmCount", "i32 h ptr ptr"},
    {"KorIO_SetAnalVoltage", "i32 h ptr f32"},
    {"KorIO_GetAnalVoltage", "i32 h ptr ptr"},
};

}  // namespace

// The array converts to a span that carries its length, so a new row needs no count changed
// elsewhere.
std::span<const SignatureRow> IoSignatures() { return kRows; }

}  // namespace zn::host
