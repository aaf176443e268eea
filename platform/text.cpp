#include "platform/text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace zn {
namespace {

constexpr wchar_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, uint32_t cp) {
  // Surrogates and values past the Unicode range have no UTF-8 form, so they are replaced before
  // the length is chosen.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // For example 0x20AC becomes E2 82 AC.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// True only when the whole text fitted. With capacity 4, "abc" gives true, while "abcd" is cut to
// "abc" and gives false. A null buffer or zero capacity writes nothing.
template <typename Ch>
bool CopyCut(Ch* buf, size_t capacity, std::basic_string_view<Ch> text) {
  if (capacity == 0 || !buf) return false;
  const size_t n = std::min(text.size(), capacity - 1);
  std::copy_n(text.data(), n, buf);
  buf[n] = Ch(0);
  return n == text.size();
}

}  // namespace

std::string AnsiFromWide(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t ch : text) {
    const auto cp = static_cast<uint32_t>(ch);
    out += cp <= 0xFF ? static_cast<char>(cp) : '?';
  }
  return out;
}

std::wstring WideFromAnsi(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  // Where char is signed, a direct cast would turn 0xE9 into a negative value; the step through
  // unsigned char keeps it 0xE9.
  for (char ch : text) out += static_cast<wchar_t>(static_cast<unsigned char>(ch));
  return out;
}

std::string AnsiFromWide(const wchar_t* text) {
  return text ? AnsiFromWide(std::wstring_view(text)) : std::string();
}

std::wstring WideFromAnsi(const char* text) {
  return text ? WideFromAnsi(std::string_view(text)) : std::wstring();
}

std::string Utf8FromWide(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t ch : text) AppendUtf8(out, static_cast<uint32_t>(ch));
  return out;
}

// Each ill-formed sequence (its longest valid prefix, at least one byte) becomes one
// U+FFFD, the usual practice of UTF-8 decoders.
std::wstring WideFromUtf8(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const size_t size = text.size();
  size_t i = 0;
  while (i < size) {
    const unsigned char lead = p[i];
    if (lead < 0x80) {
      out += static_cast<wchar_t>(lead);
      ++i;
      continue;
    }
    int extra = 0;
    uint32_t cp = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, so they fall through to the
    // replacement.
    if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2, cp = lead & 0x0F;
      // A smaller second byte would be an overlong form; after 0xED, one above 0x9F would encode a
      // surrogate.
      if (lead == 0xE0) lo = 0xA0;
      if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3, cp = lead & 0x07;
      // The same limits for four bytes: below 0x90 is overlong, and after 0xF4 anything above 0x8F
      // exceeds 0x10FFFF.
      if (lead == 0xF0) lo = 0x90;
      if (lead == 0xF4) hi = 0x8F;
    } else {
      out += kReplacement;
      ++i;
      continue;
    }
    size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < extra; ++k, ++j) {
      const unsigned char lowLimit = k == 0 ? lo : 0x80, highLimit = k == 0 ? hi : 0xBF;
      if (j >= size || p[j] < lowLimit || p[j] > highLimit) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (p[j] & 0x3F);
    }
    out += ok ? static_cast<wchar_t>(cp) : kReplacement;
    // After a failure j stands on the offending byte, which is then decoded afresh: E2 82 41 gives
    // U+FFFD and 'A'.
    i = j;
  }
  return out;
}

bool CopyTruncated(char* buf, size_t capacity, std::string_view text) {
  return CopyCut(buf, capacity, text);
}

bool CopyTruncated(wchar_t* buf, size_t capacity, std::wstring_view text) {
  return CopyCut(buf, capacity, text);
}

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool IsWhiteSpace(wchar_t c) {
  const auto u = static_cast<uint32_t>(c);
  return (u >= 0x09 && u <= 0x0D) || u == 0x20 || u == 0x85 || u == 0xA0 || u == 0x1680 ||
         (u >= 0x2000 && u <= 0x200A) || u == 0x2028 || u == 0x2029 || u == 0x202F || u == 0x205F ||
         u == 0x3000;
}

namespace {

template <typename Ch>
std::basic_string<Ch> TrimWhite(std::basic_string_view<Ch> text) {
  size_t first = 0, end = text.size();
  while (first < end && IsWhiteSpace(text[first])) ++first;
  while (end > first && IsWhiteSpace(text[end - 1])) --end;
  return std::basic_string<Ch>(text.substr(first, end - first));
}

}  // namespace

std::string TrimmedWhiteSpace(std::string_view text) { return TrimWhite(text); }
std::wstring TrimmedWhiteSpace(std::wstring_view text) { return TrimWhite(text); }
std::string TrimmedWhiteSpace(const char* text) { return text ? TrimWhite(std::string_view(text)) : std::string(); }
std::wstring TrimmedWhiteSpace(const wchar_t* text) {
  return text ? TrimWhite(std::wstring_view(text)) : std::wstring();
}

}  // namespace zn
