/*
 * Converts text between UTF-8 bytes and wide strings, and renders bytes, wide text and doubles as
 * printable output. Decoding and encoding work one code point per wchar_t and share a single
 * validity test, so surrogates and values past U+10FFFF are refused in both directions. Malformed
 * input does not stop a conversion: each function substitutes or escapes the offending unit and
 * goes on. The functions keep no state between calls.
 */
#include "host/text_codec.h"

#include <charconv>
#include <cstdio>

namespace zn::host {
namespace {

// Picks the length from the size of cp and puts six bits in each trailing byte: U+20AC becomes E2
// 82 AC. It does not check cp, so callers must rule out invalid code points first.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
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

bool IsValidCodePoint(char32_t cp) { return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF); }

// Length of the valid UTF-8 sequence at bytes[i], 0 when there is none.
size_t SequenceAt(std::string_view bytes, size_t i, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(bytes[i]);
  size_t len = 0;
  // The smallest value that needs this length. It rejects overlong forms: C0 80 decodes to 0,
  // which is below 0x80.
  char32_t min = 0;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the input counts as invalid, and the loop below never reads
  // past the view.
  if (i + len > bytes.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(bytes[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  return cp >= min && IsValidCodePoint(cp) ? len : 0;
}

void AppendEscapedByte(std::string& out, unsigned char c) {
  switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
  }
  // DEL (0x7F) and all bytes from 0x80 up take the hex form, so the output stays printable ASCII.
  if (c >= 0x20 && c < 0x7F) {
    out += static_cast<char>(c);
  } else {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", c);
    out += hex;
  }
}

}  // namespace

std::wstring WideFromUtf8(std::string_view bytes) {
  std::wstring out;
  for (size_t i = 0; i < bytes.size();) {
    char32_t cp = 0;
    const size_t len = SequenceAt(bytes, i, cp);
    if (len == 0) {
      // Going through unsigned char prevents sign extension: byte E9 becomes U+00E9. Only one byte
      // is consumed, so decoding resumes at the very next one.
      out += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
      ++i;
    } else {
      out += static_cast<wchar_t>(cp);
      i += len;
    }
  }
  return out;
}

std::string Utf8FromWide(std::wstring_view text) {
  std::string out;
  for (wchar_t w : text) {
    const auto cp = static_cast<char32_t>(w);
    AppendUtf8(out, IsValidCodePoint(cp) ? cp : U'?');
  }
  return out;
}

std::string EscapeBytes(std::string_view bytes) {
  std::string out;
  for (char c : bytes) AppendEscapedByte(out, static_cast<unsigned char>(c));
  return out;
}

std::string EscapeWide(std::wstring_view text) {
  std::string out;
  for (wchar_t w : text) {
    const auto cp = static_cast<char32_t>(w);
    // Values from U+0080 to U+00FF come out as one \xHH, not as UTF-8: U+00E9 prints as \xE9.
    if (cp < 0x100) {
      AppendEscapedByte(out, static_cast<unsigned char>(cp));
    } else if (IsValidCodePoint(cp)) {
      AppendUtf8(out, cp);
    } else {
      char hex[16];
      std::snprintf(hex, sizeof hex, "\\u{%X}", static_cast<unsigned>(cp));
      out += hex;
    }
  }
  return out;
}

std::string FormatDouble(double value) {
  char text[64];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string("?");
}

}  // namespace zn::host
