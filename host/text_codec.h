// Text conversions and escaping for what zn-host reads from scripts and prints.
#pragma once
#include <string>
#include <string_view>

namespace zn::host {

// Decodes UTF-8; a byte that does not start a valid sequence becomes the code point
// of the same value, so Latin-1 bytes survive.
std::wstring WideFromUtf8(std::string_view bytes);
std::string Utf8FromWide(std::wstring_view text);

// Bytes for output: printable ASCII as is, \" \\ \n \r \t, every other byte \xHH.
std::string EscapeBytes(std::string_view bytes);
// Wide text for output: below U+0100 as EscapeBytes, valid code points above in UTF-8,
// anything else (surrogates, values past U+10FFFF) as \u{HEX}.
std::string EscapeWide(std::wstring_view text);

// The shortest text that reads back as the same double, whatever the locale.
std::string FormatDouble(double value);

}  // namespace zn::host
