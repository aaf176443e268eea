#include "platform/profile.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/files.h"
#include "platform/shell_strings.h"
#include "platform/text.h"

namespace zn {
namespace {

// Joins surrogate pairs into one wchar_t, which is 32 bits wide here. An unpaired surrogate is
// kept as it is, and an odd last byte is dropped.
std::wstring DecodeUtf16Le(std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size() / 2);
  auto unit = [&](size_t i) {
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
  };
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    uint32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
      const uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // For example 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    out += static_cast<wchar_t>(u);
  }
  return out;
}

// The byte order mark alone picks the encoding. Without one, each byte becomes one character, even
// if the file holds UTF-8.
std::wstring DecodeFile(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return WideFromUtf8(bytes.substr(3));
  if (bytes.starts_with("\xFF\xFE")) return DecodeUtf16Le(bytes.substr(2));
  return WideFromAnsi(bytes);
}

std::wstring_view TrimBlanks(std::wstring_view s) {
  const size_t first = s.find_first_not_of(L" \t");
  if (first == std::wstring_view::npos) return {};
  return s.substr(first, s.find_last_not_of(L" \t") - first + 1);
}

std::wstring_view Unquote(std::wstring_view v) {
  if (v.size() >= 2 && (v.front() == L'"' || v.front() == L'\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

bool SameName(std::wstring_view a, const wchar_t* b) {
  return StrCmpIW(std::wstring(a).c_str(), b) == 0;
}

// The value of key in the first section named section; nothing when the file, that
// section or the key in it is missing.
std::optional<std::wstring> Lookup(const wchar_t* section, const wchar_t* key, const wchar_t* path) {
  if (!section || !key || !path) return std::nullopt;
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return std::nullopt;
  const std::wstring text = DecodeFile(bytes);
  const std::wstring_view all(text);
  enum { kBefore, kInside } state = kBefore;
  size_t pos = 0;
  while (pos <= all.size()) {
    size_t end = all.find_first_of(L"\r\n", pos);
    if (end == std::wstring_view::npos) end = all.size();
    const std::wstring_view line = TrimBlanks(all.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line.front() == L';') continue;
    // A section header needs its closing bracket; a line without one is an ordinary line.
    const size_t close = line.front() == L'[' ? line.find(L']') : line.npos;
    if (close != line.npos) {
      if (state == kInside) return std::nullopt;  // only the first such section counts
      if (SameName(TrimBlanks(line.substr(1, close - 1)), section)) state = kInside;
      continue;
    }
    if (state != kInside) continue;
    const size_t eq = line.find(L'=');
    if (eq == std::wstring_view::npos) continue;
    if (SameName(TrimBlanks(line.substr(0, eq)), key))
      return std::wstring(Unquote(TrimBlanks(line.substr(eq + 1))));
  }
  return std::nullopt;
}

uint32_t DigitIn(wchar_t c, uint32_t base) {
  uint32_t d = 99;
  if (c >= L'0' && c <= L'9') d = static_cast<uint32_t>(c - L'0');
  else if (c >= L'a' && c <= L'f') d = static_cast<uint32_t>(c - L'a' + 10);
  else if (c >= L'A' && c <= L'F') d = static_cast<uint32_t>(c - L'A' + 10);
  return d < base ? d : 99;
}

// A settings integer as Windows reads one: optional blanks and one sign, then digits in
// base 16, 8 or 2 after a 0x, 0o or 0b prefix and decimal otherwise, up to the first
// other character; 0 when there are none. The arithmetic is unsigned 32-bit, so
// 4294967295 stays itself, "-1" gives the same, and a longer number wraps.
UINT ProfileInteger(const std::wstring& value) {
  const wchar_t* p = value.c_str();
  while (*p == L' ' || *p == L'\t') ++p;
  bool negative = false;
  if (*p == L'+' || *p == L'-') negative = *p++ == L'-';
  uint32_t base = 10;
  if (p[0] == L'0') {
    const wchar_t letter = static_cast<wchar_t>(p[1] | 0x20);
    if (letter == L'x') base = 16;
    else if (letter == L'o') base = 8;
    else if (letter == L'b') base = 2;
    if (base != 10) p += 2;
  }
  uint32_t result = 0;
  for (uint32_t d; (d = DigitIn(*p, base)) != 99; ++p) result = result * base + d;
  return negative ? 0u - result : result;
}

}  // namespace

DWORD GetPrivateProfileStringW(const wchar_t* section, const wchar_t* key, const wchar_t* deflt,
                               wchar_t* buf, DWORD size, const wchar_t* path) {
  if (!buf || size == 0) return 0;
  const std::wstring value = ReadProfileString(section, key, deflt, path);
  CopyTruncated(buf, size, value);
  // With size 4 the value "hello" is stored as "hel" and the result is 3.
  return static_cast<DWORD>(std::min<size_t>(value.size(), size - 1));
}

std::wstring ReadProfileString(const wchar_t* section, const wchar_t* key, const wchar_t* deflt,
                               const wchar_t* path) {
  if (std::optional<std::wstring> value = Lookup(section, key, path)) return std::move(*value);
  return deflt ? deflt : L"";
}

UINT GetPrivateProfileIntW(const wchar_t* section, const wchar_t* key, int deflt, const wchar_t* path) {
  const std::optional<std::wstring> value = Lookup(section, key, path);
  if (!value || value->empty()) return static_cast<UINT>(deflt);
  return ProfileInteger(*value);
}

int32_t GetPrivateProfileSignedW(const wchar_t* section, const wchar_t* key, int32_t deflt,
                                 const wchar_t* path) {
  return static_cast<int32_t>(GetPrivateProfileIntW(section, key, deflt, path));
}

}  // namespace zn
