// A device file as the XML parser reads it: each byte one wide character, a UTF-8
// byte-order mark skipped, and the limits that keep a hostile file from exhausting the
// memory or the stack of the host.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace zn::general {

inline constexpr size_t kMaxDeviceFileBytes = 16u * 1024u * 1024u;
// The parser recurses once per element level.
inline constexpr size_t kMaxElementNesting = 256;

// The file's text, NUL-terminated, for the parser to work on in place. False when the
// file cannot be read or is larger than kMaxDeviceFileBytes.
bool ReadDeviceText(const std::wstring& path, std::vector<wchar_t>& text);

// Widens bytes 1:1 (a leading UTF-8 byte-order mark dropped) and adds the NUL.
std::vector<wchar_t> WidenDeviceBytes(const std::string& bytes);

// The deepest element nesting of the text as the parser would meet it, counted up to
// limit + 1 (the scan stops there).
size_t ElementNesting(const wchar_t* text, size_t limit);

}  // namespace zn::general
