// UTF-8 for the texts the journal holds.
#include "sim/hub/hub.h"

namespace znsim {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Surrogates (0xD800 to 0xDFFF) and values above 0x10FFFF have no valid UTF-8 form. Both
// directions of the conversion use this test.
bool Encodable(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

}  // namespace

// Each wchar_t is taken as one whole code point, and one that cannot be encoded becomes U+FFFD.
// For example 0x20AC takes the three-byte branch and gives E2 82 AC.
std::string ToUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t w : text) {
    char32_t c = static_cast<char32_t>(w);
    if (!Encodable(c)) c = kReplacement;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::wstring FromUtf8(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    // Number of continuation bytes the lead byte calls for; a stray continuation byte or a lead of
    // 0xF8 and above gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + extra >= text.size()) {  // bad lead byte or cut short
      out.push_back(static_cast<wchar_t>(kReplacement));
      ++i;
      continue;
    }
    // The mask keeps only the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
    // three continuation bytes. E2 leaves 2, and 82 AC then extend it to 0x20AC.
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char t = static_cast<unsigned char>(text[i + k]);
      if ((t & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (t & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // The minimum per length rejects overlong forms: C0 80 decodes to 0, below the 0x80 that two
    // bytes must reach.
    if (!ok || c < kMin[extra] || !Encodable(c)) {
      out.push_back(static_cast<wchar_t>(kReplacement));
      // Skips only the lead byte, so decoding resumes at the very next one and a valid character
      // there is not lost. C0 80 therefore gives two replacements.
      ++i;
      continue;
    }
    out.push_back(static_cast<wchar_t>(c));
    i += extra + 1;
  }
  return out;
}

}  // namespace znsim
