// Private-profile (INI) file reading with the rules of Windows settings files:
// sections and keys match without regard to case, the first match wins, a missing
// file, section or key gives the default.
#pragma once
#include <string>
#include "platform/win_types.h"

namespace zn {

// Copies the value (or the default; null default is "") into buf, cut to size-1
// characters and NUL-terminated. Returns the number of characters copied.
DWORD GetPrivateProfileStringW(const wchar_t* section, const wchar_t* key, const wchar_t* deflt,
                               wchar_t* buf, DWORD size, const wchar_t* path);

// The value as a wide string, or the default.
std::wstring ReadProfileString(const wchar_t* section, const wchar_t* key, const wchar_t* deflt,
                               const wchar_t* path);

// Leading integer of the value (optional blanks and sign; hexadecimal, octal or binary
// after a 0x, 0o or 0b prefix, decimal otherwise), default when the file, section or key
// is missing or the value is empty. A value that holds no number gives 0. Unsigned
// 32-bit like Windows: "4294967295" and "-1" both read as 4294967295, a longer number
// wraps.
UINT GetPrivateProfileIntW(const wchar_t* section, const wchar_t* key, int deflt, const wchar_t* path);

// The same value taken as a signed 32-bit integer ("-1" and "0xFFFFFFFF" read as -1).
int32_t GetPrivateProfileSignedW(const wchar_t* section, const wchar_t* key, int32_t deflt,
                                 const wchar_t* path);

}  // namespace zn
