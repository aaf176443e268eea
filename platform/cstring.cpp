#include "platform/cstring.h"

#include <algorithm>
#include <cstdint>

#include "platform/latin1_case.h"
#include "platform/shell_strings.h"
#include "platform/text.h"

namespace zn {
namespace {

std::wstring VFormat(const wchar_t* format, va_list args) { return VFormatW(format, args); }
std::string VFormat(const char* format, va_list args) { return VFormatA(format, args); }

int CompareNoCaseOf(const wchar_t* a, const wchar_t* b) { return StrCmpIW(a, b); }
int CompareNoCaseOf(const char* a, const char* b) { return StrCmpIA(a, b); }

template <typename Ch>
bool InSet(Ch c, const Ch* set) {
  for (; *set; ++set)
    if (*set == c) return true;
  return false;
}

// MFC's clamping: negative counts are 0, counts beyond the text take all of it.
size_t Clamp(int value, size_t size) {
  if (value < 0) return 0;
  return std::min(static_cast<size_t>(value), size);
}

}  // namespace

template <typename Ch>
void CStringT<Ch>::Format(const Ch* format, ...) {
  va_list args;
  va_start(args, format);
  // The result is built in full before it is assigned, so an argument may point into this same
  // string.
  s_ = VFormat(format, args);
  va_end(args);
}

template <typename Ch>
void CStringT<Ch>::FormatV(const Ch* format, va_list args) {
  s_ = VFormat(format, args);
}

template <typename Ch>
void CStringT<Ch>::AppendFormat(const Ch* format, ...) {
  va_list args;
  va_start(args, format);
  s_ += VFormat(format, args);
  va_end(args);
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::Trim() {
  // Trimming the right end first leaves fewer characters to shift when the left end is erased.
  return TrimRight().TrimLeft();
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::TrimLeft() {
  const auto first = std::find_if_not(s_.begin(), s_.end(), [](Ch c) { return IsWhiteSpace(c); });
  s_.erase(s_.begin(), first);
  return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::TrimRight() {
  const auto last = std::find_if_not(s_.rbegin(), s_.rend(), [](Ch c) { return IsWhiteSpace(c); });
  s_.erase(last.base(), s_.end());
  return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::Trim(const Ch* chars) {
  // A null set leaves the text unchanged, as does an empty one, since InSet then finds no match.
  if (!chars) return *this;
  auto in = [chars](Ch c) { return InSet(c, chars); };
  s_.erase(std::find_if_not(s_.rbegin(), s_.rend(), in).base(), s_.end());
  s_.erase(s_.begin(), std::find_if_not(s_.begin(), s_.end(), in));
  return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::MakeUpper() {
  for (Ch& c : s_) c = static_cast<Ch>(Latin1Upper(CodeOf(c)));
  return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::MakeLower() {
  for (Ch& c : s_) c = static_cast<Ch>(Latin1Lower(CodeOf(c)));
  return *this;
}

template <typename Ch>
int CStringT<Ch>::CompareNoCase(const Ch* other) const {
  return CompareNoCaseOf(s_.c_str(), other);
}

template <typename Ch>
int CStringT<Ch>::Find(const Ch* sub, int start) const {
  // A start equal to the length is still allowed, so an empty sub is found there; a negative start
  // searches from 0.
  if (!sub || start > GetLength()) return -1;
  const size_t at = s_.find(sub, static_cast<size_t>(std::max(start, 0)));
  return at == string_type::npos ? -1 : static_cast<int>(at);
}

template <typename Ch>
int CStringT<Ch>::Find(Ch ch, int start) const {
  if (start > GetLength()) return -1;
  const size_t at = s_.find(ch, static_cast<size_t>(std::max(start, 0)));
  return at == string_type::npos ? -1 : static_cast<int>(at);
}

template <typename Ch>
int CStringT<Ch>::ReverseFind(Ch ch) const {
  const size_t at = s_.rfind(ch);
  return at == string_type::npos ? -1 : static_cast<int>(at);
}

template <typename Ch>
CStringT<Ch> CStringT<Ch>::Left(int count) const {
  return CStringT(s_.substr(0, Clamp(count, s_.size())));
}

template <typename Ch>
CStringT<Ch> CStringT<Ch>::Mid(int first) const {
  return CStringT(s_.substr(Clamp(first, s_.size())));
}

template <typename Ch>
CStringT<Ch> CStringT<Ch>::Mid(int first, int count) const {
  const size_t from = Clamp(first, s_.size());
  // The count is clamped to what remains after from: on "abcde", Mid(3, 10) gives from 3 and count
  // 2, so "de".
  return CStringT(s_.substr(from, Clamp(count, s_.size() - from)));
}

template <typename Ch>
CStringT<Ch> CStringT<Ch>::Right(int count) const {
  const size_t n = Clamp(count, s_.size());
  // A count of 0 or less makes the start equal to the length, which substr accepts and answers
  // with an empty string.
  return CStringT(s_.substr(s_.size() - n));
}

template <typename Ch>
int CStringT<Ch>::Replace(const Ch* from, const Ch* to) {
  // An empty needle would match at every position, so the loop below could not end.
  if (!from || !*from) return 0;
  // Both texts are copied because they may point into s_, which the loop modifies.
  const string_type needle(from);
  const string_type replacement(to ? to : string_type());
  int count = 0;
  for (size_t at = s_.find(needle); at != string_type::npos; at = s_.find(needle, at)) {
    s_.replace(at, needle.size(), replacement);
    // Skipping the inserted text keeps it from being searched again: replacing "a" with "aa" in
    // "aa" gives "aaaa" and a count of 2.
    at += replacement.size();
    ++count;
  }
  return count;
}

template <typename Ch>
int CStringT<Ch>::Remove(Ch ch) {
  const auto end = std::remove(s_.begin(), s_.end(), ch);
  // std::remove only moves the kept characters forward; the leftover tail gives the count and must
  // be erased before returning.
  const int count = static_cast<int>(s_.end() - end);
  s_.erase(end, s_.end());
  return count;
}

// The member bodies are visible only here, so these two instantiations provide the code that other
// sources link to.
template class CStringT<wchar_t>;
template class CStringT<char>;

}  // namespace zn
