// The Windows shell string helpers the libraries use, with their rules.
#pragma once
#include <cstddef>
#include "platform/win_types.h"

namespace zn {

// Removes every leading and trailing character found in chars, in place.
// TRUE when something was removed.
BOOL StrTrimW(wchar_t* text, const wchar_t* chars);
BOOL StrTrimA(char* text, const char* chars);

// Optional leading white space and one sign, then decimal digits up to the first other
// character; 0 when there are none. Values beyond 32 bits are clamped to INT32_MIN/MAX.
int StrToIntW(const wchar_t* text);
int StrToIntA(const char* text);

// Comparison without regard to letter case (ASCII and Latin-1 letters); <0, 0, >0.
// A null text sorts before every other text. The N forms compare at most count
// characters; a negative count compares the whole texts.
int StrCmpIW(const wchar_t* a, const wchar_t* b);
int StrCmpIA(const char* a, const char* b);
int StrCmpNIW(const wchar_t* a, const wchar_t* b, int count);
int StrCmpNIA(const char* a, const char* b, int count);

// Last occurrence of ch in [start, end); end null means up to the terminating NUL.
const wchar_t* StrRChrW(const wchar_t* start, const wchar_t* end, wchar_t ch);
const char* StrRChrA(const char* start, const char* end, char ch);

// Copy and append; these trust the caller's buffer like their Windows namesakes, so
// callers use them only where the size is known to fit.
wchar_t* StrCpyW(wchar_t* dest, const wchar_t* src);
wchar_t* StrCatW(wchar_t* dest, const wchar_t* src);

}  // namespace zn
