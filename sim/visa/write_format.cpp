/*
 * Produces the text of a printf-like format by giving snprintf one conversion at a time.
 * FormatWrite copies literals and rebuilds each directive from its flags, width and precision,
 * then adds a length of its own that fits the type it draws from the va_list. The two must agree,
 * because the caller goes on reading the same list afterwards. When a conversion is refused, out
 * keeps the text made before it.
 */
#include "sim/visa/write_format.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "platform/visa.h"
#include "sim/visa/c_locale.h"

namespace znsim::visa {

namespace {

template <typename T>
void Append(std::string& out, const std::string& directive, T value) {
  // The first pass only measures. For "42" n is 2, so the buffer gets 3 bytes, the last for
  // snprintf's nul, which is removed again. Empty results and errors add nothing.
  int n = std::snprintf(nullptr, 0, directive.c_str(), value);
  if (n <= 0) return;
  std::string text(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(text.data(), text.size(), directive.c_str(), value);
  text.pop_back();
  out += text;
}

}  // namespace

int32_t FormatWrite(const char* format, va_list* ap, std::string& out) {
  CLocaleScope c;
  out.clear();
  for (const char* p = format; *p;) {
    if (*p != '%') {
      out.push_back(*p++);
      continue;
    }
    if (p[1] == '%') {
      out.push_back('%');
      p += 2;
      continue;
    }
    std::string directive = "%";
    ++p;
    while (*p && std::strchr("-+ #0", *p)) directive.push_back(*p++);
    auto number = [&] {
      if (*p == '*') {
        // Append passes a single value to snprintf, so the star is replaced by its number: "%*d"
        // with 6 and 42 becomes "%6d" with 42.
        directive += std::to_string(va_arg(*ap, int));
        ++p;
      }
      while (*p >= '0' && *p <= '9') directive.push_back(*p++);
    };
    number();
    if (*p == '.') {
      directive.push_back(*p++);
      number();
    }
    std::string length;
    while (*p && std::strchr("hlLzjt", *p)) length.push_back(*p++);
    const char conversion = *p;
    // A format that ends inside a directive, such as "%5", is refused before p could step past the
    // terminating nul.
    if (!conversion) return VI_ERROR_NSUP_FMT;
    ++p;
    switch (conversion) {
      case 'd':
      case 'i':
        if (length == "ll") Append(out, directive + "lld", va_arg(*ap, long long));
        else if (length == "z" || length == "j" || length == "t") Append(out, directive + "ld", va_arg(*ap, long));
        else Append(out, directive + "d", va_arg(*ap, int));  // h, hh and VISA's l (32-bit)
        break;
      case 'u':
      case 'o':
      case 'x':
      case 'X':
        if (length == "ll") Append(out, directive + "ll" + conversion, va_arg(*ap, unsigned long long));
        else if (length == "z" || length == "j" || length == "t")
          Append(out, directive + "l" + conversion, va_arg(*ap, unsigned long));
        else Append(out, directive + conversion, va_arg(*ap, unsigned));
        break;
      case 'c':
        Append(out, directive + "c", va_arg(*ap, int));
        break;
      case 's':
        Append(out, directive + "s", va_arg(*ap, const char*));
        break;
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'a':
      case 'A':
        // Only L changes the argument's type. An l is dropped, so "%8.3lf" runs as "%8.3f", which
        // means the same to printf.
        if (length == "L") Append(out, directive + "L" + conversion, va_arg(*ap, long double));
        else Append(out, directive + conversion, va_arg(*ap, double));
        break;
      case 'p':
        Append(out, directive + "p", va_arg(*ap, void*));
        break;
      default:
        return VI_ERROR_NSUP_FMT;
    }
  }
  return VI_SUCCESS;
}

}  // namespace znsim::visa
