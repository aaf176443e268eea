// Number parsing in the C locale, whatever locale the host has set.
#pragma once
#include <cstdarg>

namespace zn {

double StrToDoubleC(const char* text, char** end);  // strtod rules, '.' as the point
double AtofC(const char* text);                      // atof rules; 0.0 for null
int ScanA(const char* text, const char* format, ...);  // sscanf rules; EOF for null text

}  // namespace zn
