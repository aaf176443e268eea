// Wide and narrow CString: a small MFC-like string over std::basic_string.
#pragma once
#include <cstdarg>
#include <string>
#include <string_view>
#include "platform/format.h"

namespace zn {

// Owns its text by value, so copies are independent. Null pointers are taken as empty text by the
// constructor, assignment, += and ==. Lengths and positions are int, with -1 for a failed search.
template <typename Ch>
class CStringT {
 public:
  using string_type = std::basic_string<Ch>;
  using view_type = std::basic_string_view<Ch>;

  CStringT() = default;
  CStringT(const Ch* text) : s_(text ? text : string_type()) {}  // null gives empty
  // A view may contain embedded null characters; they are kept, but readers of GetString() stop at
  // the first one.
  CStringT(view_type text) : s_(text) {}
  CStringT(const string_type& text) : s_(text) {}
  CStringT(string_type&& text) : s_(std::move(text)) {}

  void Format(const Ch* format, ...);
  void FormatV(const Ch* format, va_list args);
  void AppendFormat(const Ch* format, ...);

  int GetLength() const { return static_cast<int>(s_.size()); }
  bool IsEmpty() const { return s_.empty(); }
  void Empty() { s_.clear(); }
  const Ch* GetString() const { return s_.c_str(); }
  // This conversion is not applied to variadic arguments, so pass GetString() to Format. The
  // pointer lasts only until the string is changed or destroyed.
  operator const Ch*() const { return s_.c_str(); }
  const string_type& str() const { return s_; }
  string_type& str() { return s_; }
  // An index outside the text throws std::out_of_range; a negative one becomes a huge size_t and
  // throws too.
  Ch GetAt(int i) const { return s_.at(static_cast<size_t>(i)); }

  CStringT& operator=(const Ch* text) { s_ = text ? text : string_type(); return *this; }
  CStringT& operator+=(const Ch* text) { if (text) s_ += text; return *this; }
  CStringT& operator+=(const CStringT& other) { s_ += other.s_; return *this; }
  CStringT& operator+=(Ch ch) { s_ += ch; return *this; }
  // The left operand is taken by value, so the append works on a copy and the caller's string
  // stays as it was.
  friend CStringT operator+(CStringT a, const CStringT& b) { a += b; return a; }
  friend bool operator==(const CStringT& a, const CStringT& b) { return a.s_ == b.s_; }
  friend bool operator==(const CStringT& a, const Ch* b) { return a.s_ == (b ? b : string_type()); }

  // White space (or the given characters) removed from the ends.
  CStringT& Trim();
  CStringT& TrimLeft();
  CStringT& TrimRight();
  CStringT& Trim(const Ch* chars);
  // Like the trims, changes this string and returns it, so calls can be chained.
  CStringT& MakeUpper();
  CStringT& MakeLower();
  int CompareNoCase(const Ch* other) const;
  int Find(const Ch* sub, int start = 0) const;  // -1 when absent
  int Find(Ch ch, int start = 0) const;
  int ReverseFind(Ch ch) const;
  // Left, Mid and Right leave this string alone and clamp counts outside the text instead of
  // failing.
  CStringT Left(int count) const;
  CStringT Mid(int first) const;
  CStringT Mid(int first, int count) const;
  CStringT Right(int count) const;
  int Replace(const Ch* from, const Ch* to);  // number of replacements
  int Remove(Ch ch);                          // number removed

 private:
  string_type s_;
};

using CStringW = CStringT<wchar_t>;
using CStringA = CStringT<char>;
using CString = CStringW;

// Stops each including source from instantiating the members itself; cstring.cpp supplies them.
// Another character type would have no definitions to link to.
extern template class CStringT<wchar_t>;
extern template class CStringT<char>;

}  // namespace zn
