/*
 * Parses numbers under the C locale, so a host locale with a decimal comma cannot change the
 * result.
 */
#include "platform/c_locale.h"

#include <cstdio>
#include <cstdlib>

#include "platform/locale_scope.h"

namespace zn {

// Created on first use and kept for the whole run.
locale_t CLocaleHandle() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

double StrToDoubleC(const char* text, char** end) {
  if (!text) {
    if (end) *end = nullptr;
    return 0.0;
  }
  return strtod_l(text, end, CLocaleHandle());
}

double AtofC(const char* text) { return text ? strtod_l(text, nullptr, CLocaleHandle()) : 0.0; }

int ScanA(const char* text, const char* format, ...) {
  if (!text || !format) return EOF;
  // vsscanf has no locale parameter, so this object must outlive the scan.
  CLocaleScope c;
  va_list args;
  va_start(args, format);
  const int n = vsscanf(text, format, args);
  va_end(args);
  return n;
}

}  // namespace zn
