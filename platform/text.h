// Text conversions. The ANSI code page is ISO-8859-1: U+0000..U+00FF map to the byte of
// the same value and back; any other character becomes '?'. UTF-8 is used only for
// file-system paths inside the platform layer.
#pragma once
#include <string>
#include <string_view>

namespace zn {

std::string AnsiFromWide(std::wstring_view text);
std::wstring WideFromAnsi(std::string_view text);
// Null-safe forms: a null text gives an empty string.
std::string AnsiFromWide(const wchar_t* text);
std::wstring WideFromAnsi(const char* text);

std::string Utf8FromWide(std::wstring_view text);
std::wstring WideFromUtf8(std::string_view text);

// Copies text into a fixed buffer of capacity bytes (NUL included), cut to capacity-1.
// Returns false when the text had to be cut. A capacity of 0 writes nothing.
bool CopyTruncated(char* buf, size_t capacity, std::string_view text);
bool CopyTruncated(wchar_t* buf, size_t capacity, std::wstring_view text);

// White space as the C run-time's isspace and iswspace see it: the C locale's six for
// narrow text, and for wide text every Unicode white-space character (no-break, em and
// ideographic spaces among them).
bool IsWhiteSpace(char c);
bool IsWhiteSpace(wchar_t c);

// The text without white space at either end, as CString::Trim leaves it; a null text
// gives an empty string.
std::string TrimmedWhiteSpace(std::string_view text);
std::wstring TrimmedWhiteSpace(std::wstring_view text);
std::string TrimmedWhiteSpace(const char* text);
std::wstring TrimmedWhiteSpace(const wchar_t* text);

}  // namespace zn
