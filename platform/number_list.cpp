#include "platform/number_list.h"

#include <cstring>
#include <type_traits>

#include "platform/number_digits.h"

namespace zn {

NumberList::NumberList(char* buffer, size_t capacity, FloatFormat format, char separator, Separators placement)
    : m_buffer(buffer),
      m_capacity(buffer ? capacity : 0),
      m_separator(separator),
      m_between(separator != '\0' && placement == Separators::kBetween),
      m_after(separator != '\0' && placement == Separators::kAfterEach) {
  m_general = format.conversion == 'g';
  m_precision = format.precision < 0 ? 6 : format.precision;
  if (m_general && m_precision == 0) m_precision = 1;
  const bool valid = (m_general || format.conversion == 'f') && format.precision >= -1 &&
                     format.precision <= kMaxFloatPrecision;
  if (!valid) m_precision = -1;  // refused at the first floating-point value
  if (m_capacity == 0) {
    m_stopped = true;
    return;
  }
  m_length = strnlen(m_buffer, m_capacity);
  if (m_length >= m_capacity) m_stopped = true;  // no NUL: not ours to end
}

// While the list is open m_length < m_capacity, so the NUL always has its byte; a value
// is formatted straight into the buffer, which the formatter leaves alone unless it fits.
char* NumberList::Open() {
  if (m_stopped) return nullptr;
  const bool before = m_between && m_count > 0;
  const size_t reserved = (before ? 1 : 0) + (m_after ? 1 : 0) + 1;
  if (m_capacity - m_length <= reserved) {
    m_stopped = true;
    return nullptr;
  }
  return m_buffer + m_length + (before ? 1 : 0);
}

bool NumberList::Close(char* at, char* end) {
  if (!end) {
    m_stopped = true;
    return false;
  }
  if (m_between && m_count > 0) at[-1] = m_separator;
  if (m_after) *end++ = m_separator;
  *end = '\0';
  m_length = static_cast<size_t>(end - m_buffer);
  ++m_count;
  return true;
}

bool NumberList::Add(double value) {
  char* at = Open();
  if (!at) return false;
  if (m_precision < 0) return Close(at, nullptr);
  return Close(at, digits::FormatFloat(at, Limit(), value, m_general, m_precision));
}

namespace {

// The loop of a bulk hand-out: the state lives in locals (the character stores could
// alias the members) and the formatter, inlined into it, is given the format as
// constants where it is a usual one, so its digit loops unroll.
template <typename T, typename Format>
[[gnu::always_inline]] inline size_t Append(std::span<const T> values, char*& p, char* limit, size_t& count,
                                            bool between, bool after, char separator, Format format) {
  size_t n = 0;
  for (; n < values.size(); ++n) {
    const bool before = between && count > 0;
    char* at = p + (before ? 1 : 0);
    char* end = at < limit ? format(at, limit, values[n]) : nullptr;
    if (!end) break;
    if (before) *p = separator;
    if (after) *end++ = separator;
    p = end;
    ++count;
  }
  return n;
}

template <bool General, int Precision>
struct Constant {
  [[gnu::always_inline]] char* operator()(char* at, char* limit, double value) const {
    return digits::FormatFloat(at, limit, value, General, Precision);
  }
};

struct Variable {
  bool general;
  int precision;
  [[gnu::always_inline]] char* operator()(char* at, char* limit, double value) const {
    return digits::FormatFloat(at, limit, value, general, precision);
  }
};

template <typename T>
struct Integer {
  [[gnu::always_inline]] char* operator()(char* at, char* limit, T value) const {
    if constexpr (std::is_signed_v<T>) {
      const auto wide = static_cast<long long>(value);
      // The magnitude in unsigned arithmetic, so that the most negative value has one too.
      const auto magnitude =
          wide < 0 ? 0ull - static_cast<unsigned long long>(wide) : static_cast<unsigned long long>(wide);
      return digits::FormatInteger(at, limit, wide < 0, magnitude);
    } else {
      return digits::FormatInteger(at, limit, false, static_cast<unsigned long long>(value));
    }
  }
};

}  // namespace

// Runs a bulk append through run(append), append taking the value formatter; the list's
// state is copied in and out once.
template <typename T, typename Run>
size_t NumberList::Bulk(std::span<const T> values, Run run) {
  char* p = m_buffer + m_length;  // the NUL
  size_t count = m_count;
  const auto append = [&](auto format) {
    return Append(values, p, Limit(), count, m_between, m_after, m_separator, format);
  };
  const size_t n = run(append);
  if (n < values.size()) m_stopped = true;
  *p = '\0';
  m_length = static_cast<size_t>(p - m_buffer);
  m_count = count;
  return n;
}

template <typename T>
size_t NumberList::AddFloats(std::span<const T> values) {
  if (m_stopped || values.empty()) return 0;
  if (m_precision < 0) {
    m_stopped = true;
    return 0;
  }
  return Bulk(values, [&](auto append) {
    if (m_general && m_precision == 6) return append(Constant<true, 6>());
    if (!m_general && m_precision == 6) return append(Constant<false, 6>());
    if (!m_general && m_precision == 5) return append(Constant<false, 5>());
    return append(Variable{m_general, m_precision});
  });
}

template <typename T>
size_t NumberList::AddIntegers(std::span<const T> values) {
  if (m_stopped || values.empty()) return 0;
  return Bulk(values, [](auto append) { return append(Integer<T>()); });
}

#define ZN_INTEGER_LIST(T) template size_t NumberList::AddIntegers<T>(std::span<const T>);
ZN_INTEGER_LIST(bool)
ZN_INTEGER_LIST(char)
ZN_INTEGER_LIST(signed char)
ZN_INTEGER_LIST(unsigned char)
ZN_INTEGER_LIST(short)
ZN_INTEGER_LIST(unsigned short)
ZN_INTEGER_LIST(int)
ZN_INTEGER_LIST(unsigned)
ZN_INTEGER_LIST(long)
ZN_INTEGER_LIST(unsigned long)
ZN_INTEGER_LIST(long long)
ZN_INTEGER_LIST(unsigned long long)
#undef ZN_INTEGER_LIST

size_t NumberList::AddAll(std::span<const float> values) { return AddFloats(values); }
size_t NumberList::AddAll(std::span<const double> values) { return AddFloats(values); }

}  // namespace zn
