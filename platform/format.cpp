// MSVC printf rules on top of glibc: each conversion is read from the format, its
// argument taken with the type MSVC gives it, and the conversion printed on its own.
// Numbers go through snprintf in the C locale (always ASCII). Strings and characters
// are converted to the output's width here, as ISO-8859-1: glibc would convert them
// with the C locale's ASCII character set and fail on every byte above 0x7F.
#include "platform/format.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <sys/types.h>

#include "platform/locale_scope.h"
#include "platform/text.h"

namespace zn {
namespace {

enum class Len { kNone, kH, kHH, kLong, kLL, kSize, kMax, kPtrDiff, kLongDouble, kWide };

struct Conversion {
  std::string flags;
  int width = -1;
  int precision = -1;
  Len len = Len::kNone;
  char conv = 0;
};

template <typename T>
std::string Printf(const std::string& conversion, T value) {
  const int n = std::snprintf(nullptr, 0, conversion.c_str(), value);
  if (n <= 0) return {};
  std::string out(static_cast<size_t>(n), '\0');
  std::snprintf(out.data(), out.size() + 1, conversion.c_str(), value);
  return out;
}

// The conversion with glibc's length modifier for the argument type it is given.
std::string GlibcConversion(const Conversion& s, const char* length) {
  std::string out = "%" + s.flags;
  if (s.width >= 0) out += std::to_string(s.width);
  if (s.precision >= 0) out += "." + std::to_string(s.precision);
  out += length;
  out += s.conv;
  return out;
}

std::string Integer(const Conversion& s, va_list* ap) {
  const bool isSigned = s.conv == 'd' || s.conv == 'i';
  switch (s.len) {
    case Len::kLL:
      return isSigned ? Printf(GlibcConversion(s, "ll"), va_arg(*ap, long long))
                      : Printf(GlibcConversion(s, "ll"), va_arg(*ap, unsigned long long));
    case Len::kSize:
      return isSigned ? Printf(GlibcConversion(s, "z"), va_arg(*ap, ssize_t))
                      : Printf(GlibcConversion(s, "z"), va_arg(*ap, size_t));
    case Len::kMax:
      return isSigned ? Printf(GlibcConversion(s, "j"), va_arg(*ap, intmax_t))
                      : Printf(GlibcConversion(s, "j"), va_arg(*ap, uintmax_t));
    case Len::kPtrDiff:
      return Printf(GlibcConversion(s, "t"), va_arg(*ap, ptrdiff_t));
    case Len::kH:
      return isSigned ? Printf(GlibcConversion(s, "h"), va_arg(*ap, int))
                      : Printf(GlibcConversion(s, "h"), va_arg(*ap, unsigned));
    case Len::kHH:
      return isSigned ? Printf(GlibcConversion(s, "hh"), va_arg(*ap, int))
                      : Printf(GlibcConversion(s, "hh"), va_arg(*ap, unsigned));
    default:  // none, and 'l': Windows long is 32 bits
      return isSigned ? Printf(GlibcConversion(s, ""), va_arg(*ap, int32_t))
                      : Printf(GlibcConversion(s, ""), va_arg(*ap, uint32_t));
  }
}

template <typename Ch>
std::basic_string<Ch> Widen(const std::string& ascii) {
  return std::basic_string<Ch>(ascii.begin(), ascii.end());
}

template <typename Ch>
void AppendPadded(std::basic_string<Ch>& out, const Conversion& s, std::basic_string_view<Ch> text) {
  const size_t width = s.width > 0 ? static_cast<size_t>(s.width) : 0;
  const size_t pad = width > text.size() ? width - text.size() : 0;
  const bool left = s.flags.find('-') != std::string::npos;
  if (!left) out.append(pad, Ch(' '));
  out.append(text);
  if (left) out.append(pad, Ch(' '));
}

// Whether a string or character conversion takes a wide argument.
template <typename Ch>
bool TakesWide(const Conversion& s) {
  if (s.len == Len::kH) return false;
  if (s.len == Len::kLong || s.len == Len::kWide) return true;
  const bool upper = s.conv == 'S' || s.conv == 'C';
  return (sizeof(Ch) == sizeof(wchar_t)) != upper;
}

template <typename Ch>
std::basic_string<Ch> InOutputWidth(std::wstring_view wide) {
  if constexpr (sizeof(Ch) == sizeof(wchar_t)) return std::wstring(wide);
  else return AnsiFromWide(wide);
}

template <typename Ch>
std::basic_string<Ch> InOutputWidth(std::string_view narrow) {
  if constexpr (sizeof(Ch) == sizeof(wchar_t)) return WideFromAnsi(narrow);
  else return std::string(narrow);
}

template <typename Ch>
void AppendString(std::basic_string<Ch>& out, const Conversion& s, va_list* ap) {
  std::basic_string<Ch> text;
  if (TakesWide<Ch>(s)) {
    const wchar_t* arg = va_arg(*ap, const wchar_t*);
    text = InOutputWidth<Ch>(std::wstring_view(arg ? arg : L"(null)"));
  } else {
    const char* arg = va_arg(*ap, const char*);
    text = InOutputWidth<Ch>(std::string_view(arg ? arg : "(null)"));
  }
  if (s.precision >= 0 && text.size() > static_cast<size_t>(s.precision))
    text.resize(static_cast<size_t>(s.precision));
  AppendPadded<Ch>(out, s, text);
}

template <typename Ch>
void AppendChar(std::basic_string<Ch>& out, const Conversion& s, va_list* ap) {
  std::basic_string<Ch> text;
  if (TakesWide<Ch>(s)) {
    const wchar_t arg = static_cast<wchar_t>(va_arg(*ap, wint_t));
    text = InOutputWidth<Ch>(std::wstring_view(&arg, 1));
  } else {
    const char arg = static_cast<char>(va_arg(*ap, int));
    text = InOutputWidth<Ch>(std::string_view(&arg, 1));
  }
  AppendPadded<Ch>(out, s, text);
}

template <typename Ch>
bool IsDigit(Ch c) {
  return c >= '0' && c <= '9';
}

// Reads the conversion after a '%' at f; returns the position after it, or null when
// the format ends inside it.
template <typename Ch>
const Ch* ParseConversion(const Ch* f, Conversion& s, va_list* ap) {
  for (; *f == '-' || *f == '+' || *f == ' ' || *f == '#' || *f == '0'; ++f)
    s.flags += static_cast<char>(*f);
  if (*f == '*') {
    const int w = va_arg(*ap, int);
    if (w < 0) s.flags += '-';
    s.width = w < 0 ? (w == INT32_MIN ? INT32_MAX : -w) : w;
    ++f;
  } else if (IsDigit(*f)) {
    s.width = 0;
    for (; IsDigit(*f); ++f) s.width = s.width * 10 + (*f - '0');
  }
  if (*f == '.') {
    ++f;
    if (*f == '*') {
      const int p = va_arg(*ap, int);
      s.precision = p < 0 ? -1 : p;
      ++f;
    } else {
      s.precision = 0;
      for (; IsDigit(*f); ++f) s.precision = s.precision * 10 + (*f - '0');
    }
  }
  switch (*f) {
    case 'h':
      s.len = f[1] == 'h' ? Len::kHH : Len::kH;
      f += f[1] == 'h' ? 2 : 1;
      break;
    case 'l':
      s.len = f[1] == 'l' ? Len::kLL : Len::kLong;
      f += f[1] == 'l' ? 2 : 1;
      break;
    case 'I':
      if (f[1] == '6' && f[2] == '4') s.len = Len::kLL, f += 3;
      else if (f[1] == '3' && f[2] == '2') s.len = Len::kNone, f += 3;
      else s.len = Len::kSize, f += 1;
      break;
    case 'z': s.len = Len::kSize, ++f; break;
    case 'j': s.len = Len::kMax, ++f; break;
    case 't': s.len = Len::kPtrDiff, ++f; break;
    case 'L': s.len = Len::kLongDouble, ++f; break;
    case 'w': s.len = Len::kWide, ++f; break;
    default: break;
  }
  if (!*f) return nullptr;
  s.conv = static_cast<char>(*f);
  return f + 1;
}

template <typename Ch>
std::basic_string<Ch> FormatEngine(const Ch* format, va_list args) {
  std::basic_string<Ch> out;
  if (!format) return out;
  CLocaleScope cLocale;
  va_list ap;
  va_copy(ap, args);
  for (const Ch* f = format; *f;) {
    if (*f != '%') {
      out += *f++;
      continue;
    }
    const Ch* start = f;
    if (f[1] == '%') {
      out += Ch('%');
      f += 2;
      continue;
    }
    Conversion s;
    const Ch* next = ParseConversion(f + 1, s, &ap);
    if (!next) {  // a format that ends inside a conversion prints that rest as it is
      out.append(start);
      break;
    }
    f = next;
    switch (s.conv) {
      case 'd': case 'i': case 'u': case 'o': case 'x': case 'X':
        out += Widen<Ch>(Integer(s, &ap));
        break;
      case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A': {
        // MSVC's long double is double, so "L" takes a double as well.
        const double value = va_arg(ap, double);
        if (std::isnan(value) && std::signbit(value)) {
          // MSVC writes the negative (indeterminate) NaN of 0/0 so; glibc writes "-nan".
          const bool upper = s.conv == 'E' || s.conv == 'F' || s.conv == 'G' || s.conv == 'A';
          AppendPadded<Ch>(out, s, Widen<Ch>(upper ? "-NAN(IND)" : "-nan(ind)"));
        } else {
          out += Widen<Ch>(Printf(GlibcConversion(s, ""), value));
        }
        break;
      }
      case 'p':
        out += Widen<Ch>(Printf(GlibcConversion(s, ""), va_arg(ap, void*)));
        break;
      case 's': case 'S':
        AppendString(out, s, &ap);
        break;
      case 'c': case 'C':
        AppendChar(out, s, &ap);
        break;
      case 'n':  // never writes through the pointer (MSVC refuses %n too)
        (void)va_arg(ap, void*);
        break;
      case '%':
        out += Ch('%');
        break;
      default:  // not a conversion: printed as written, no argument taken
        out.append(start, f);
        break;
    }
  }
  va_end(ap);
  return out;
}

}  // namespace

std::wstring VFormatW(const wchar_t* format, va_list args) { return FormatEngine(format, args); }

std::string VFormatA(const char* format, va_list args) { return FormatEngine(format, args); }

std::wstring FormatW(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::wstring out = VFormatW(format, args);
  va_end(args);
  return out;
}

std::string FormatA(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out = VFormatA(format, args);
  va_end(args);
  return out;
}

}  // namespace zn
