// NumberList: a list of numbers written into a caller's buffer of known capacity, each
// value as the C library's printf writes it (number_format.h), with a separator after
// every value ("%g;%g;") or between values ("%f;%f"). The list is written at a running
// offset after the text already in the buffer; it holds only whole values (each with its
// separator), stops at the first value that does not fit, and is always terminated.
//
//   NumberList list(io, capacity, {'f', 5}, ';', NumberList::Separators::kBetween);
//   list.AddAll(std::span<const float>(values));
#pragma once
#include <concepts>
#include <cstddef>
#include <span>

#include "platform/number_format.h"

namespace zn {

class NumberList {
 public:
  enum class Separators { kAfterEach, kBetween };

  // Writes after the text already in buffer (up to its first NUL within capacity); clear
  // buffer[0] for a list of its own. A null buffer, no capacity, or a text that fills the
  // capacity without a NUL: nothing is ever written. A separator of '\0' writes none.
  NumberList(char* buffer, size_t capacity, FloatFormat format = {}, char separator = ';',
             Separators placement = Separators::kAfterEach);

  // Appends one value, whole with its separator and the NUL, or nothing; after the first
  // value that does not fit (or under a format FormatNumber refuses) nothing more is
  // written. Floating-point values take the list's format, integers are written as "%d"
  // (signed types) or "%u" (unsigned types) would write them.
  bool Add(double value);
  template <std::integral T>
  bool Add(T value) {
    char* at = Open();
    return at && Close(at, FormatNumber(at, Limit(), value));
  }

  // Appends the values in order until one does not fit; returns how many were written.
  size_t AddAll(std::span<const float> values);
  size_t AddAll(std::span<const double> values);
  template <std::integral T>
  size_t AddAll(std::span<const T> values) {
    return AddIntegers(values);
  }

  size_t Length() const { return m_length; }  // bytes in the buffer's text, NUL not counted
  size_t Count() const { return m_count; }    // values written by this list
  bool Stopped() const { return m_stopped; }  // a value did not fit: the list is closed

 private:
  template <typename T>
  size_t AddFloats(std::span<const T> values);
  template <typename T>
  size_t AddIntegers(std::span<const T> values);  // instantiated for the standard types
  template <typename T, typename Run>
  size_t Bulk(std::span<const T> values, Run run);
  // Where the next value goes (after its leading separator), null when the list is
  // closed; and where it must end to leave room for its trailing separator and the NUL.
  char* Open();
  char* Limit() const { return m_buffer + m_capacity - 1 - (m_after ? 1 : 0); }
  // Adds the separators and the NUL around [at, end), or closes the list when end is null.
  bool Close(char* at, char* end);

  char* m_buffer;
  size_t m_capacity;
  size_t m_length = 0;
  size_t m_count = 0;
  bool m_stopped = false;
  bool m_general = true;  // the format resolved once: "%g" or "%f" form and its precision
  int m_precision = 6;
  char m_separator;
  bool m_between;  // the separator goes between values
  bool m_after;    // the separator follows every value
};

}  // namespace zn
