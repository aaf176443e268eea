#include "wrappers/general/device_file.h"

#include <algorithm>
#include <cwchar>

#include "platform/files.h"

namespace zn::general {

namespace {

bool StartsWith(const wchar_t* p, const wchar_t* word) {
  for (; *word; ++p, ++word)
    if (*p != *word) return false;
  return true;
}

// Past the first occurrence of end, or at the terminating NUL when there is none.
const wchar_t* SkipPast(const wchar_t* p, const wchar_t* end) {
  const wchar_t* found = std::wcsstr(p, end);
  return found ? found + std::wcslen(end) : p + std::wcslen(p);
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

}  // namespace

std::vector<wchar_t> WidenDeviceBytes(const std::string& bytes) {
  size_t start = 0;
  if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
      static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF)
    start = 3;
  std::vector<wchar_t> text(bytes.size() - start + 1, L'\0');
  const auto* from = reinterpret_cast<const unsigned char*>(bytes.data()) + start;
  for (size_t i = 0, n = bytes.size() - start; i < n; ++i) text[i] = static_cast<wchar_t>(from[i]);
  return text;
}

size_t ElementNesting(const wchar_t* p, size_t limit) {
  // The same tokens the parser knows, so that no element it would descend into is
  // missed: markup that is skipped as a whole, closing tags, and element tags.
  size_t depth = 0, deepest = 0;
  while (*p) {
    if (*p != L'<') {
      ++p;
    } else if (StartsWith(p, L"<!--")) {
      p = SkipPast(p + 4, L"-->");
    } else if (StartsWith(p, L"<![CDATA[")) {
      p = SkipPast(p + 9, L"]]>");
    } else if (StartsWith(p, L"<!DOCTYPE") && IsBlank(p[9])) {
      for (p += 9; *p && *p != L'>';) {
        if (*p++ != L'[') continue;
        for (int brackets = 1; *p && brackets > 0; ++p) {
          if (*p == L'[') ++brackets;
          if (*p == L']') --brackets;
        }
      }
      if (*p) ++p;
    } else if (p[1] == L'!') {
      p = SkipPast(p + 2, L">");
    } else if (p[1] == L'?') {
      p = SkipPast(p + 2, L"?>");
    } else if (p[1] == L'/') {
      if (depth > 0) --depth;
      p = SkipPast(p + 2, L">");
    } else {
      // An element tag runs to the first '>' outside a quoted attribute value.
      wchar_t quote = 0;
      const wchar_t* q = p + 1;
      for (; *q; ++q) {
        if (quote) {
          if (*q == quote) quote = 0;
        } else if (*q == L'"' || *q == L'\'') {
          quote = *q;
        } else if (*q == L'>') {
          break;
        }
      }
      // Even an element without children is one call deeper.
      deepest = std::max(deepest, depth + 1);
      if (deepest > limit || !*q) return deepest;
      if (q[-1] != L'/') ++depth;
      p = q + 1;
    }
  }
  return deepest;
}

bool ReadDeviceText(const std::wstring& path, std::vector<wchar_t>& text) {
  std::string bytes;
  if (!ReadFileUpTo(path, kMaxDeviceFileBytes, bytes)) return false;
  text = WidenDeviceBytes(bytes);
  return true;
}

}  // namespace zn::general
