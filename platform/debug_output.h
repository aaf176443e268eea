// The debugger output stream. Silent unless ZN_DEBUG_OUTPUT names a file (lines are
// appended as UTF-8); a simulation hub loaded in the process also receives every line.
#pragma once

namespace zn {

void OutputDebugStringW(const wchar_t* text);
void OutputDebugStringA(const char* text);

}  // namespace zn
