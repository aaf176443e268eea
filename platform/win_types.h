// Basic Windows-style types used across the libraries.
#pragma once
#include <cstdint>

namespace zn {

using BOOL = int;
using UINT = uint32_t;
using DWORD = uint32_t;
using HMODULE = void*;  // a module handle from LoadLibraryW; null when none

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;
inline constexpr int MAX_PATH = 260;

}  // namespace zn
