#include "wrappers/general/reply_scan.h"

#include <algorithm>
#include <cstring>

namespace zn::general {

namespace {

using Type = ScanDirective::Type;

bool IsSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
unsigned char Lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c; }

int DigitValue(unsigned char c) {
  if (IsDigit(c)) return c - '0';
  c = Lower(c);
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : 99;
}

// The length modifiers a suppressed conversion may carry; they change nothing there.
size_t LengthModifier(const std::string& f, size_t i) {
  static const char* const kModifiers[] = {"I64", "I32", "hh", "ll", "h", "l", "L", "j", "z", "t", "q", "w", "I"};
  for (const char* m : kModifiers)
    if (f.compare(i, std::strlen(m), m) == 0) return std::strlen(m);
  return 0;
}

// The scan set after "%[": ']' first (after an optional '^') is a member; a '-' between
// two characters is a range.
bool ReadSet(const std::string& f, size_t& i, std::bitset<256>& set) {
  bool negate = false;
  if (i < f.size() && f[i] == '^') {
    negate = true;
    ++i;
  }
  const size_t first = i;
  for (;; ++i) {
    if (i >= f.size()) return false;
    const unsigned char c = static_cast<unsigned char>(f[i]);
    if (c == ']' && i > first) break;
    if (c == '-' && i > first && i + 1 < f.size() && f[i + 1] != ']') {
      const unsigned char from = static_cast<unsigned char>(f[i - 1]);
      const unsigned char to = static_cast<unsigned char>(f[i + 1]);
      for (unsigned v = std::min(from, to); v <= std::max(from, to); ++v) set.set(v);
      ++i;
      continue;
    }
    set.set(c);
  }
  ++i;
  if (negate) set.flip();
  set.reset(0);
  return true;
}

// One conversion after its '%'; false when it is refused.
bool ReadConversion(const std::string& f, size_t& i, ScanDirective& d) {
  if (i < f.size() && f[i] == '%') {
    d.type = Type::Percent;
    ++i;
    return true;
  }
  if (i < f.size() && f[i] == '*') {
    d.suppress = true;
    ++i;
  }
  bool widthGiven = false;
  for (; i < f.size() && IsDigit(static_cast<unsigned char>(f[i])); ++i) {
    widthGiven = true;
    d.width = std::min<size_t>(d.width * 10 + static_cast<size_t>(f[i] - '0'), 1u << 30);
  }
  if (widthGiven && d.width == 0) return false;
  const size_t modifier = LengthModifier(f, i);
  if (modifier && !d.suppress) return false;  // a wide or sized store into a text output
  i += modifier;
  if (i >= f.size()) return false;
  const char c = f[i++];
  switch (c) {
    case 's': d.type = Type::Text; return true;
    case 'c': d.type = Type::Chars; return true;
    // The wide forms would store wide characters into a narrow output.
    case 'S': d.type = Type::Text; return d.suppress;
    case 'C': d.type = Type::Chars; return d.suppress;
    case '[': d.type = Type::Set; return ReadSet(f, i, d.set);
    case 'd': case 'u': d.type = Type::Integer; d.base = 10; break;
    case 'i': d.type = Type::Integer; d.base = 0; break;
    case 'o': d.type = Type::Integer; d.base = 8; break;
    case 'x': case 'X': case 'p': d.type = Type::Integer; d.base = 16; break;
    case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A': d.type = Type::Real; break;
    default: return false;  // "%n" among them
  }
  return d.suppress;  // a number is never stored into a text output
}

class Cursor {
 public:
  explicit Cursor(const char* text) : p_(reinterpret_cast<const unsigned char*>(text)) {}
  // Callers look no further than the first NUL: every loop stops there.
  unsigned char Peek(size_t k = 0) const { return p_[k]; }
  bool AtEnd() const { return *p_ == 0; }
  void Skip(size_t n) { p_ += n; }
  void SkipSpace() {
    while (IsSpace(*p_)) ++p_;
  }
  const char* Here() const { return reinterpret_cast<const char*>(p_); }

 private:
  const unsigned char* p_;
};

// The length of an integer field of at most max characters at the cursor; 0 when there
// is none.
size_t IntegerLength(const Cursor& in, size_t max, int base) {
  size_t n = 0;
  if (n < max && (in.Peek(n) == '+' || in.Peek(n) == '-')) ++n;
  // A "0x" prefix counts only when a hex digit follows within the width.
  if ((base == 16 || base == 0) && n + 2 < max && in.Peek(n) == '0' && Lower(in.Peek(n + 1)) == 'x' &&
      DigitValue(in.Peek(n + 2)) < 16) {
    n += 2;
    base = 16;
  } else if (base == 0) {
    base = in.Peek(n) == '0' ? 8 : 10;
  }
  const size_t digits = n;
  while (n < max && DigitValue(in.Peek(n)) < base) ++n;
  return n > digits ? n : 0;
}

size_t DigitRun(const Cursor& in, size_t n, size_t max, int base) {
  while (n < max && DigitValue(in.Peek(n)) < base) ++n;
  return n;
}

// The length of a floating-point field of at most max characters; 0 when there is none.
size_t RealLength(const Cursor& in, size_t max) {
  size_t n = 0;
  if (n < max && (in.Peek(n) == '+' || in.Peek(n) == '-')) ++n;
  auto word = [&](const char* w) {
    const size_t len = std::strlen(w);
    if (n + len > max) return false;
    for (size_t j = 0; j < len; ++j)
      if (Lower(in.Peek(n + j)) != static_cast<unsigned char>(w[j])) return false;
    return true;
  };
  if (word("infinity")) return n + 8;
  if (word("inf")) return n + 3;
  if (word("nan")) return n + 3;
  int base = 10;
  char exponent = 'e';
  if (n + 2 < max && in.Peek(n) == '0' && Lower(in.Peek(n + 1)) == 'x') {
    base = 16;
    exponent = 'p';
    n += 2;
  }
  const size_t start = n;
  n = DigitRun(in, n, max, base);
  size_t digits = n - start;
  if (n < max && in.Peek(n) == '.') {
    const size_t after = DigitRun(in, n + 1, max, base);
    digits += after - (n + 1);
    n = after;
  }
  if (digits == 0) return base == 16 ? start - 1 : 0;  // "0x" alone reads as the 0
  if (n < max && Lower(in.Peek(n)) == static_cast<unsigned char>(exponent)) {
    size_t e = n + 1;
    if (e < max && (in.Peek(e) == '+' || in.Peek(e) == '-')) ++e;
    const size_t end = DigitRun(in, e, max, 10);
    if (end > e) n = end;
  }
  return n;
}

// Stores a field of at most out.room characters; returns 1, the field count.
size_t Store(const ScanOutput& out, const char* from, size_t length, bool terminate) {
  std::memcpy(out.buffer, from, length);
  if (terminate) out.buffer[length] = '\0';
  return 1;
}

}  // namespace

std::optional<ReplyFormat> ParseReplyFormat(const std::string& f, size_t outputs) {
  ReplyFormat format;
  size_t i = 0;
  while (i < f.size()) {
    ScanDirective d;
    const unsigned char c = static_cast<unsigned char>(f[i]);
    if (IsSpace(c)) {
      d.type = Type::Blank;
      while (i < f.size() && IsSpace(static_cast<unsigned char>(f[i]))) ++i;
    } else if (c != '%') {
      d.type = Type::Literal;
      d.literal = f[i++];
    } else {
      ++i;
      if (!ReadConversion(f, i, d)) return std::nullopt;
      const bool stores = !d.suppress && (d.type == Type::Text || d.type == Type::Chars || d.type == Type::Set);
      if (stores && ++format.storing > outputs) return std::nullopt;
    }
    format.directives.push_back(d);
  }
  return format;
}

size_t ScanReply(const ReplyFormat& format, const char* reply, std::span<const ScanOutput> outputs) {
  if (!reply) return 0;
  Cursor in(reply);
  size_t next = 0, stored = 0;
  for (const ScanDirective& d : format.directives) {
    const bool stores = !d.suppress && (d.type == Type::Text || d.type == Type::Chars || d.type == Type::Set);
    const ScanOutput* out = stores && next < outputs.size() ? &outputs[next] : nullptr;
    if (stores) ++next;
    // A field goes as far as its width, and a stored one no further than its output holds.
    const bool keeps = out && out->buffer && out->room > 0;
    size_t max = d.width ? d.width : SIZE_MAX;
    if (keeps) max = std::min(max, out->room);
    switch (d.type) {
      case Type::Blank:
        in.SkipSpace();
        break;
      case Type::Literal:
        if (in.Peek() != static_cast<unsigned char>(d.literal)) return stored;
        in.Skip(1);
        break;
      case Type::Percent:
        in.SkipSpace();
        if (in.Peek() != '%') return stored;
        in.Skip(1);
        break;
      case Type::Integer:
      case Type::Real: {
        in.SkipSpace();
        const size_t n = d.type == Type::Integer ? IntegerLength(in, max, d.base) : RealLength(in, max);
        if (n == 0) return stored;
        in.Skip(n);
        break;
      }
      case Type::Text: {
        in.SkipSpace();
        size_t n = 0;
        while (n < max && in.Peek(n) && !IsSpace(in.Peek(n))) ++n;
        if (n == 0) return stored;
        if (keeps) stored += Store(*out, in.Here(), n, true);
        in.Skip(n);
        break;
      }
      case Type::Chars: {
        const size_t want = d.width ? d.width : 1;
        const size_t n = keeps ? std::min(want, out->room) : want;
        for (size_t k = 0; k < n; ++k)
          if (!in.Peek(k)) return stored;
        if (keeps) stored += Store(*out, in.Here(), n, false);
        in.Skip(n);
        break;
      }
      case Type::Set: {
        size_t n = 0;
        while (n < max && in.Peek(n) && d.set.test(in.Peek(n))) ++n;
        if (n == 0) return stored;
        if (keeps) stored += Store(*out, in.Here(), n, true);
        in.Skip(n);
        break;
      }
    }
  }
  return stored;
}

}  // namespace zn::general
