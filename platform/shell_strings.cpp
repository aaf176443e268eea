#include "platform/shell_strings.h"

#include <cstdint>
#include <cstring>
#include <cwchar>

#include "platform/latin1_case.h"

namespace zn {
namespace {

template <typename Ch>
size_t Length(const Ch* s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

template <typename Ch>
bool InSet(Ch c, const Ch* set) {
  for (; *set; ++set)
    if (*set == c) return true;
  return false;
}

template <typename Ch>
BOOL Trim(Ch* text, const Ch* chars) {
  if (!text || !chars) return FALSE;
  const size_t size = Length(text);
  size_t first = 0;
  while (first < size && InSet(text[first], chars)) ++first;
  // Stopping at first keeps a text made up wholly of removable characters from being passed twice;
  // it ends with kept 0. For "  ab " and a blank, first is 2, last 4 and kept 2.
  size_t last = size;
  while (last > first && InSet(text[last - 1], chars)) --last;
  if (first == 0 && last == size) return FALSE;
  const size_t kept = last - first;
  // Source and target overlap, hence memmove. The terminator is not moved with them and is written
  // afterwards.
  if (first > 0) std::memmove(text, text + first, kept * sizeof(Ch));
  text[kept] = Ch(0);
  return TRUE;
}

template <typename Ch>
bool IsBlank(Ch c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

template <typename Ch>
int ToInt(const Ch* text) {
  if (!text) return 0;
  while (IsBlank(*text)) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  // Accumulate the magnitude, saturating just past the 32-bit range.
  constexpr int64_t kLimit = int64_t(INT32_MAX) + 1;
  int64_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    // Clamping at every digit keeps the next multiplication within 64 bits, however long the
    // number. The limit is 2147483648 so that "-2147483648" comes out exact; without the sign it
    // is lowered to 2147483647 below.
    if (value > kLimit) value = kLimit;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return INT32_MAX;
  return static_cast<int>(value);
}

template <typename Ch>
int CompareNoCase(const Ch* a, const Ch* b, int64_t count) {
  if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
  for (int64_t i = 0; i < count; ++i) {
    // CodeOf makes narrow characters unsigned, so bytes above 0x7F sort after ASCII. 0xC9 and 0xE9
    // compare equal.
    const uint32_t ca = Latin1Lower(CodeOf(a[i])), cb = Latin1Lower(CodeOf(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
    // Both texts end here. This stop is what lets the unbounded comparisons pass INT64_MAX as
    // count.
    if (ca == 0) break;
  }
  return 0;
}

template <typename Ch>
const Ch* LastOf(const Ch* start, const Ch* end, Ch ch) {
  if (!start) return nullptr;
  if (!end) end = start + Length(start);
  // The pointer steps back before it reads, so end itself is excluded and a search for NUL up to
  // the terminator finds nothing.
  for (const Ch* p = end; p > start;)
    if (*--p == ch) return p;
  return nullptr;
}

}  // namespace

BOOL StrTrimW(wchar_t* text, const wchar_t* chars) { return Trim(text, chars); }
BOOL StrTrimA(char* text, const char* chars) { return Trim(text, chars); }

int StrToIntW(const wchar_t* text) { return ToInt(text); }
int StrToIntA(const char* text) { return ToInt(text); }

int StrCmpIW(const wchar_t* a, const wchar_t* b) { return CompareNoCase(a, b, INT64_MAX); }
int StrCmpIA(const char* a, const char* b) { return CompareNoCase(a, b, INT64_MAX); }
// A negative count compares the whole texts, as the shell's own functions do.
int StrCmpNIW(const wchar_t* a, const wchar_t* b, int count) {
  return CompareNoCase(a, b, count < 0 ? INT64_MAX : count);
}
int StrCmpNIA(const char* a, const char* b, int count) {
  return CompareNoCase(a, b, count < 0 ? INT64_MAX : count);
}

const wchar_t* StrRChrW(const wchar_t* start, const wchar_t* end, wchar_t ch) {
  return LastOf(start, end, ch);
}
const char* StrRChrA(const char* start, const char* end, char ch) { return LastOf(start, end, ch); }

wchar_t* StrCpyW(wchar_t* dest, const wchar_t* src) {
  if (dest && src) std::wcscpy(dest, src);
  return dest;
}

wchar_t* StrCatW(wchar_t* dest, const wchar_t* src) {
  if (dest && src) std::wcscat(dest, src);
  return dest;
}

}  // namespace zn
