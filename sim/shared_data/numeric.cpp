// IsNumericString: a decimal number in the C locale, blanks allowed around it.
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include "sim/shared_data/call.h"

using namespace znsim;
using namespace znsim::shared_data;

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

bool IsDecimal(const char* text) {
  const char* first = text;
  while (Blank(*first)) ++first;
  const char* last = first + std::strlen(first);
  while (last > first && Blank(last[-1])) --last;
  if (first == last) return false;
  // strtod also takes "inf", "nan" and hexadecimal numbers; none of them is decimal.
  for (const char* p = first; p < last; ++p)
    if (!std::strchr("0123456789+-.eE", *p)) return false;
  static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
  char* end = nullptr;
  strtod_l(first, &end, c);
  return end == last;
}

}  // namespace

extern "C" int IsNumericString(const char* text) {
  return Shield(0, [&] {
    JournalEntry e = Entry("IsNumericString");
    if (!text) {
      e.args = "null";
      return Finish(e, 0);
    }
    e.data = text;
    e.length = static_cast<int64_t>(e.data.size());
    return Finish(e, IsDecimal(text) ? 1 : 0);
  });
}
