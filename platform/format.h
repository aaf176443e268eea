// printf-style formatting with MSVC rules, always in the C locale:
// - in a wide format "%s" and "%c" take wide arguments, "%S"/"%hs" and "%C"/"%hc" narrow ones;
// - in a narrow format "%s" takes a narrow string, "%S"/"%ls"/"%ws" a wide one;
// - "l" on an integer conversion is Windows long, 32 bits ("%ld" takes an int32_t);
//   "I64"/"ll" take 64 bits, "I"/"z" a size_t;
// - a null string argument prints "(null)".
#pragma once
#include <cstdarg>
#include <string>

namespace zn {

std::wstring FormatW(const wchar_t* format, ...);
std::wstring VFormatW(const wchar_t* format, va_list args);
std::string FormatA(const char* format, ...);
std::string VFormatA(const char* format, va_list args);

}  // namespace zn
