// The debugger output stream. Silent unless ZN_DEBUG_OUTPUT names a file (lines are
// appended as UTF-8); a simulation hub loaded in the process also receives every line.
#pragma once

namespace zn {

void OutputDebugStringW(const wchar_t* text);
void OutputDebugStringA(const char* text);
// Whether a line written now reaches anyone (a capture file or a listening hub), so that
// costly debug lines need not be formatted for nobody.
bool DebugOutputWanted();

}  // namespace zn
