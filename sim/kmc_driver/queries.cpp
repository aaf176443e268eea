// Queries: the query's bytes, one reply line, the reply as text or as a number.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include "sim/kmc_driver/driver_call.h"

using namespace znsim;
using namespace znsim::kmc;

namespace {

// Writes the query and reads one line into e.reply; parse turns the line into the
// caller's value and says whether it could.
template <typename Parse>
int32_t Query(const char* function, ViSession vi, const char* query, bool outputNull, Parse parse) {
  // Has no Shield of its own: the entry points below wrap the whole call in one, parse included.
  JournalEntry e = Entry(function, vi);
  // Stored before any refusal, so the journal shows the text of a refused query too.
  if (query) e.data = query;
  std::optional<Fault> fault;
  // The fault is kept after Refusal lets the call pass, because it can still shape the read and
  // replace the final status.
  if (auto refused = Refusal(e, fault)) return Finish(e, *refused);
  if (!query || outputNull) return Finish(e, Hub::kBadBuffer);
  Hub& hub = Hub::Get();
  int32_t status = hub.WriteTo(vi, e.data);
  // Only a negative status is a failure. After a failed write nothing is read, and the reply stays
  // empty with length 0.
  if (status >= 0) status = ReadLine(vi, fault, e.reply);
  e.length = static_cast<int64_t>(e.reply.size());
  // A fault's status replaces the read's own and skips parse, so the caller's output stays
  // untouched while the journal still holds the line that was read.
  if (fault && fault->status) status = *fault->status;
  else if (status >= 0 && !parse(e.reply)) status = kUnexpectedResponse;
  return Finish(e, status);
}

[[maybe_unused]] locale_t CLocale() {
  // Created once, on first use, and kept for the life of the process. With the process locale
  // instead, a decimal comma would make strtod stop at the point and read "1.5" as 1.
  static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
  return c;
}

// The reply's leading decimal number (blanks skipped); false when it has none.
[[maybe_unused]] bool LeadingNumber(const std::string& reply, double& value) {
  const char* start = reply.c_str();
  // For a blank reply the search gives npos, and min turns that into the reply's size. So first
  // points at the closing NUL, which fails the digit test below.
  const char* first = start + std::min(reply.size(), reply.find_first_not_of(" \t"));
  if (*first == '+' || *first == '-') ++first;
  if (!std::isdigit(static_cast<unsigned char>(*first)) && *first != '.') return false;  // not "INF" or "NAN"
  char* end = nullptr;
  // Converts from start, not first, so that the sign counts; strtod skips the blanks itself and
  // stops at the first character that does not fit: "12.5 V" gives 12.5.
  value = strtod_l(start, &end, CLocale());
  // Catches a reply such as "." or "-.", which passes the test above but holds no digits, so
  // strtod leaves end at start.
  return end != start;
}

[[maybe_unused]] bool LeadingWord(const std::string& reply, const char* word) {
  size_t i = reply.find_first_not_of(" \t");
  if (i == std::string::npos) return false;
  size_t n = std::strlen(word);
  if (reply.size() - i < n || strncasecmp(reply.c_str() + i, word, n) != 0) return false;
  // The word must end here: "ON\n" and "on" match "ON", but "ONE" does not, because a letter
  // follows.
  return i + n == reply.size() || !std::isalnum(static_cast<unsigned char>(reply[i + n]));
}

}  // namespace

extern "C" ViStatus KMC_QueryString(ViSession vi, const char* query, char* reply) {
  return Shield(Hub::kBadBuffer, [&] {
    return Query("KMC_QueryString", vi, query, !reply, [&](const std::string& line) {
      std::string text = line;
      if (!text.empty() && text.back() == '\n') text.pop_back();
      if (!text.empty() && text.back() == '\r') text.pop_back();
      text.resize(std::min(text.size(), kReplySize - 1));
      std::memcpy(reply, text.c_str(), text.size() + 1);
      return true;
    });
  });
}

extern "C" ViStatus KMC_QueryBool(ViSession vi, const char* query, ViBoolean* value) {
  return Shield(Hub::kBadBuffer, [&] {
    return Query("KMC_QueryBool", vi, query, !value, [&](const std::string& line) {
      double number = 0;
      if (LeadingWord(line, "ON") || LeadingWord(line, "OFF")) number = LeadingWord(line, "ON") ? 1 : 0;
      else if (!LeadingNumber(line, number)) return false;
      *value = number != 0 ? VI_TRUE : VI_FALSE;
      return true;
    });
  });
}

extern "C" ViStatus KMC_QueryLong(ViSession vi, const char* query, ViInt32* value) {
  return Shield(Hub::kBadBuffer, [&] {
    return Query("KMC_QueryLong", vi, query, !value, [&](const std::string& line) {
      double number = 0;
      // A number in any form ("+1.024E+03" as well as "1024"), within 32 bits.
      if (!LeadingNumber(line, number) || !std::isfinite(number) || number < INT32_MIN || number > INT32_MAX)
        return false;
      *value = static_cast<ViInt32>(number);
      return true;
    });
  });
}

extern "C" ViStatus KMC_QuerySingle(ViSession vi, const char* query, float* value) {
  return Shield(Hub::kBadBuffer, [&] {
    return Query("KMC_QuerySingle", vi, query, !value, [&](const std::string& line) {
      double number = 0;
      if (!LeadingNumber(line, number)) return false;
      *value = static_cast<float>(number);
      return true;
    });
  });
}

extern "C" ViStatus KMC_QueryDouble(ViSession vi, const char* query, ViReal64* value) {
  return Shield(Hub::kBadBuffer, [&] {
    return Query("KMC_QueryDouble", vi, query, !value, [&](const std::string& line) {
      double number = 0;
      if (!LeadingNumber(line, number)) return false;
      *value = number;
      return true;
    });
  });
}
