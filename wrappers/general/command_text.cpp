#include "wrappers/general/command_text.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace zn::general {

namespace {

void Replace(CommandTemplate& t, std::string_view what, std::string_view with) {
  if (t.text.find(what) == std::string::npos) return;
  CommandTemplate out;
  out.text.reserve(t.text.size());
  out.inserted.reserve(t.text.size());
  size_t i = 0;
  while (i < t.text.size()) {
    if (t.text.compare(i, what.size(), what) == 0) {
      out.text.append(with);
      out.inserted.insert(out.inserted.end(), with.size(), true);
      i += what.size();
    } else {
      out.text.push_back(t.text[i]);
      out.inserted.push_back(t.inserted[i]);
      ++i;
    }
  }
  t = std::move(out);
}

struct Conversion {
  bool left = false;
  bool zeros = false;
  size_t width = 0;
  std::optional<size_t> precision;
  char conversion = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Reads the conversion after the '%' at i; every character of it must come from the
// format itself. Nothing when it is not one the formatter carries out.
std::optional<Conversion> ReadConversion(const CommandTemplate& t, size_t& i) {
  Conversion conv;
  auto at = [&](size_t k) -> std::optional<char> {
    if (k >= t.text.size() || t.inserted[k]) return std::nullopt;
    return t.text[k];
  };
  size_t k = i + 1;
  for (;; ++k) {
    const auto c = at(k);
    if (!c) return std::nullopt;
    if (*c == '-') conv.left = true;
    else if (*c == '0') conv.zeros = true;
    else if (*c != '+' && *c != ' ' && *c != '#') break;
  }
  // Widths beyond the command buffer can never fit: they are refused as they are read.
  auto number = [&](size_t& value) {
    value = 0;
    for (auto c = at(k); c && IsDigit(*c); c = at(++k))
      value = std::min(value * 10 + static_cast<size_t>(*c - '0'), kMaxCommandChars + 1);
  };
  number(conv.width);
  if (conv.width > kMaxCommandChars) return std::nullopt;
  if (at(k) == '.') {
    ++k;
    size_t precision = 0;
    number(precision);
    conv.precision = precision;
  }
  const auto c = at(k);
  if (!c) return std::nullopt;
  conv.conversion = *c;
  const bool plainPercent = *c == '%' && k == i + 1;
  if (*c != 's' && !plainPercent) return std::nullopt;
  i = k + 1;
  return conv;
}

}  // namespace

CommandTemplate ExpandPlaceholders(std::string_view format, std::string_view channel, std::string_view tc) {
  CommandTemplate t{std::string(format), std::vector<bool>(format.size(), false)};
  Replace(t, "_CH_", channel);
  Replace(t, "_TC_", tc);
  return t;
}

std::optional<std::string> FormatCommand(const CommandTemplate& t, std::span<const char* const> args) {
  std::string out;
  size_t next = 0;
  size_t i = 0;
  while (i < t.text.size()) {
    if (t.inserted[i] || t.text[i] != '%') {
      out.push_back(t.text[i++]);
    } else {
      const std::optional<Conversion> conv = ReadConversion(t, i);
      if (!conv) return std::nullopt;
      if (conv->conversion == '%') {
        out.push_back('%');
      } else {
        if (next >= args.size()) return std::nullopt;
        const char* arg = args[next++];
        if (!arg) arg = "(null)";
        // Never read further than what could still fit.
        const size_t limit = conv->precision ? std::min(*conv->precision, kMaxCommandChars + 1) : kMaxCommandChars + 1;
        const size_t length = strnlen(arg, limit);
        const size_t pad = conv->width > length ? conv->width - length : 0;
        if (out.size() + pad + length > kMaxCommandChars) return std::nullopt;
        if (!conv->left) out.append(pad, conv->zeros ? '0' : ' ');
        out.append(arg, length);
        if (conv->left) out.append(pad, ' ');
      }
    }
    if (out.size() > kMaxCommandChars) return std::nullopt;
  }
  return out;
}

std::optional<uint32_t> DelayOf(std::string_view text) {
  static constexpr std::string_view kWord = "_DELAY_ ";
  if (text.size() <= kWord.size()) return std::nullopt;
  for (size_t i = 0; i < kWord.size(); ++i)
    if (AsciiUpper(text[i]) != kWord[i]) return std::nullopt;
  uint64_t ms = 0;
  size_t i = kWord.size();
  if (!IsDigit(text[i])) return std::nullopt;
  for (; i < text.size() && IsDigit(text[i]); ++i) ms = std::min<uint64_t>(ms * 10 + static_cast<uint64_t>(text[i] - '0'), INT32_MAX);
  return static_cast<uint32_t>(ms);
}

}  // namespace zn::general
