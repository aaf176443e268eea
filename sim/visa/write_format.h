// The write half of viQueryf: printf rules in the C locale.
#pragma once
#include <cstdarg>
#include <cstdint>
#include <string>

namespace znsim::visa {

// Formats format with the arguments ap points at, taking exactly those the format
// names, so that the read half can go on with the rest. As in VISA, the length
// modifier l means a 32-bit integer and ll a 64-bit one. VI_ERROR_NSUP_FMT for a
// conversion this stand-in does not write (the VISA block and array forms, %n).
int32_t FormatWrite(const char* format, va_list* ap, std::string& out);

}  // namespace znsim::visa
