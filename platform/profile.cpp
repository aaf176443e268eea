/*
 * Looks up one value in an INI file. Every call reads and decodes the whole file again, so nothing
 * is cached and an edit shows at the next call. All the public functions end in Lookup, whose
 * empty optional means "missing"; a key with an empty value is found, so the string readers return
 * "" for it, while the integer readers fall back to the default.
 */
#include "platform/profile.h"

#include <algorithm>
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
  // After the last line pos is size + 1, which ends the loop. "\r\n" counts as two line ends, and
  // the empty line between them is skipped.
  while (pos <= all.size()) {
    size_t end = all.find_first_of(L"\r\n", pos);
    if (end == std::wstring_view::npos) end = all.size();
    const std::wstring_view line = TrimBlanks(all.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line.front() == L';') continue;
    if (line.front() == L'[') {
      if (state == kInside) return std::nullopt;  // only the first such section counts
      const size_t close = line.find(L']');
      // The name starts at index 1, hence close - 1: in "[Net]" close is 4 and the length 3.
      // Without a closing bracket the rest of the line is the name.
      const std::wstring_view name = TrimBlanks(line.substr(1, close == line.npos ? line.npos : close - 1));
      if (SameName(name, section)) state = kInside;
      continue;
    }
    if (state != kInside) continue;
    const size_t eq = line.find(L'=');
    if (eq == std::wstring_view::npos) continue;
    // The first '=' splits the line, so later ones belong to the value. Blanks are trimmed before
    // the quotes come off, which keeps those inside: key = " a=b " yields " a=b " with both its
    // blanks.
    if (SameName(TrimBlanks(line.substr(0, eq)), key))
      return std::wstring(Unquote(TrimBlanks(line.substr(eq + 1))));
  }
  return std::nullopt;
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
  return static_cast<UINT>(GetPrivateProfileSignedW(section, key, deflt, path));
}

int32_t GetPrivateProfileSignedW(const wchar_t* section, const wchar_t* key, int32_t deflt,
                                 const wchar_t* path) {
  const std::optional<std::wstring> value = Lookup(section, key, path);
  if (!value || value->empty()) return deflt;
  return StrToIntW(value->c_str());
}

}  // namespace zn
