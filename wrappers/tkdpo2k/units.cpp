#include "wrappers/tkdpo2k/units.h"

#include <cctype>
#include <string>

#include "platform/c_locale.h"
#include "platform/shell_strings.h"

namespace zn::tk {

namespace {

struct Suffix {
  UnitKind kind;
  const char* word;
  double factor;
};

constexpr Suffix kSuffixes[] = {
    {UnitKind::Time, "ps", 1e-12},    {UnitKind::Time, "ns", 1e-9},     {UnitKind::Time, "us", 1e-6},
    {UnitKind::Time, "ms", 1e-3},     {UnitKind::Time, "s", 1},
    {UnitKind::Voltage, "nv", 1e-9},  {UnitKind::Voltage, "na", 1e-9},  {UnitKind::Voltage, "uv", 1e-6},
    {UnitKind::Voltage, "ua", 1e-6},  {UnitKind::Voltage, "mv", 1e-3},  {UnitKind::Voltage, "ma", 1e-3},
    {UnitKind::Voltage, "v", 1},      {UnitKind::Voltage, "a", 1},      {UnitKind::Voltage, "kv", 1e3},
    {UnitKind::Voltage, "ka", 1e3},
};

bool Blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

double ScanWithUnit(const char* text, UnitKind kind) {
  if (!text) return 0;
  // As "%lf%s" reads it: the number, then the next word after any blanks.
  char* end = nullptr;
  const double value = StrToDoubleC(text, &end);
  if (!end || end == text) return 0;
  const char* word = end;
  while (*word && Blank(*word)) ++word;
  const char* wordEnd = word;
  while (*wordEnd && !Blank(*wordEnd)) ++wordEnd;
  const std::string suffix(word, wordEnd);
  for (const Suffix& s : kSuffixes)
    if (s.kind == kind && StrCmpIA(suffix.c_str(), s.word) == 0) return value * s.factor;
  return value;
}

}  // namespace zn::tk
