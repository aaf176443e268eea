/*
 * Matches an instrument's reply against a scanf-like format while fetching the reply piece by
 * piece. ReplyReader is a growing buffer with a cursor: Peek and Take fetch when the buffer runs
 * out, Get and Take move the cursor. ScanReply walks the format once and lets the helpers below
 * consume the matching bytes, taking target pointers from the va_list in format order. There is no
 * way back: consumed bytes are not returned, and targets stored before a failing directive keep
 * their new values.
 */
#include "sim/visa/read_format.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/visa.h"
#include "sim/hub/hub.h"
#include "sim/visa/c_locale.h"

namespace znsim::visa {

// True means at least one byte came, perhaps fewer than n. With a budget of 5 and 3 bytes taken, a
// request for 10 is cut to 2. The inner min keeps the subtraction from wrapping, and a used-up
// budget looks to the callers like the end of the reply.
bool ReplyReader::Fetch(size_t n) {
  if (budget_) n = std::min(n, *budget_ - std::min(*budget_, taken_.size()));
  if (n == 0) return false;
  std::string got;
  if (Hub::Get().ReadFrom(session_, n, false, '\0', got) != 0) return false;
  taken_ += got;
  return !got.empty();
}

// Fetches a single byte at a time, so little is taken beyond what the format uses. The cast to
// unsigned char makes 0xFF read as 255, distinct from the -1 for the end.
int ReplyReader::Peek() {
  if (pos_ == taken_.size() && !Fetch(1)) return -1;
  return static_cast<unsigned char>(taken_[pos_]);
}

int ReplyReader::Get() {
  int c = Peek();
  if (c >= 0) ++pos_;
  return c;
}

// Loops because Fetch may bring less than asked for. On failure the cursor stays where it was and
// the fetched bytes remain in the buffer.
bool ReplyReader::Take(size_t n, std::string& out) {
  while (taken_.size() - pos_ < n)
    if (!Fetch(n - (taken_.size() - pos_))) return false;
  out.assign(taken_, pos_, n);
  pos_ += n;
  return true;
}

namespace {

bool Blank(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
bool Digit(int c) { return c >= '0' && c <= '9'; }

void SkipBlanks(ReplyReader& r) {
  while (Blank(r.Peek())) r.Get();
}

// A number's characters; status when there are none.
int32_t NumberText(ReplyReader& r, bool real, std::string& text) {
  SkipBlanks(r);
  if (r.Peek() < 0) return VI_ERROR_TMO;
  if (r.Peek() == '+' || r.Peek() == '-') text.push_back(static_cast<char>(r.Get()));
  // Set once a digit is seen before or after the point, so "5." and ".5" are numbers while "-" or
  // "." alone ends in VI_ERROR_INV_FMT.
  bool digits = false;
  while (Digit(r.Peek())) text.push_back(static_cast<char>(r.Get())), digits = true;
  if (real) {
    if (r.Peek() == '.') {
      text.push_back(static_cast<char>(r.Get()));
      while (Digit(r.Peek())) text.push_back(static_cast<char>(r.Get())), digits = true;
    }
    // The letter counts as an exponent only after a digit. It is consumed even if no exponent
    // digits follow: "12EX" gives the text "12E", which strtod_l reads as 12, and X is next.
    if (digits && (r.Peek() == 'e' || r.Peek() == 'E')) {
      text.push_back(static_cast<char>(r.Get()));
      if (r.Peek() == '+' || r.Peek() == '-') text.push_back(static_cast<char>(r.Get()));
      while (Digit(r.Peek())) text.push_back(static_cast<char>(r.Get()));
    }
  }
  return digits ? VI_SUCCESS : VI_ERROR_INV_FMT;
}

// Stores text into a char* argument: bounded by a width, or by an int32_t* capacity
// (which receives the length stored) with '#'.
void StoreText(const std::string& text, bool counted, int width, va_list* ap) {
  // With '#' the count pointer comes before the buffer in the argument list, so it must be drawn
  // first.
  int32_t* count = counted ? va_arg(*ap, int32_t*) : nullptr;
  char* dest = va_arg(*ap, char*);
  size_t n = text.size();
  if (count) n = std::min(n, static_cast<size_t>(std::max(*count, int32_t{1}) - 1));
  // The width does not count the nul: "%5s" stores up to 5 characters and needs 6 bytes. With
  // neither width nor '#', the caller's buffer must hold the whole text.
  if (width > 0) n = std::min(n, static_cast<size_t>(width));
  if (dest) {
    std::memcpy(dest, text.data(), n);
    dest[n] = '\0';
  }
  if (count) *count = static_cast<int32_t>(n);
}

int32_t ScanBlock(ReplyReader& r, bool counted, int width, va_list* ap) {
  int32_t* count = counted ? va_arg(*ap, int32_t*) : nullptr;
  unsigned char* dest = va_arg(*ap, unsigned char*);
  size_t capacity = count ? static_cast<size_t>(std::max(*count, int32_t{0})) : static_cast<size_t>(width);
  int c = r.Get();
  if (c < 0) return VI_ERROR_TMO;
  if (c != '#') return VI_ERROR_INV_FMT;
  // This digit tells how many length digits follow. In "#210" the 2 announces two digits, "10" is
  // the length, and the next 10 bytes are the payload, line feeds included.
  int digits = r.Get();
  if (digits < 0) return VI_ERROR_TMO;
  if (!Digit(digits)) return VI_ERROR_INV_FMT;
  std::string payload;
  if (digits == '0') {
    while (r.Peek() >= 0 && r.Peek() != '\n') payload.push_back(static_cast<char>(r.Get()));
  } else {
    std::string lengthText;
    if (!r.Take(static_cast<size_t>(digits - '0'), lengthText)) return VI_ERROR_TMO;
    if (!std::all_of(lengthText.begin(), lengthText.end(), [](char d) { return Digit(d); })) return VI_ERROR_INV_FMT;
    if (!r.Take(std::strtoul(lengthText.c_str(), nullptr, 10), payload)) return VI_ERROR_TMO;
  }
  size_t n = std::min(capacity, payload.size());
  if (dest && n) std::memcpy(dest, payload.data(), n);
  // The caller learns the bytes stored, not the declared length: a 100-byte block read into a
  // capacity of 40 reports 40.
  if (count) *count = static_cast<int32_t>(n);
  if (r.Peek() == '\n') r.Get();
  return VI_SUCCESS;
}

}  // namespace

int32_t ScanReply(ReplyReader& r, const char* format, char termChar, va_list* ap) {
  for (const char* p = format; *p;) {
    if (Blank(*p)) {
      SkipBlanks(r);
      ++p;
      continue;
    }
    if (*p != '%' || p[1] == '%') {
      // p moves past the literal before the comparison, so p[-1] is the character to match; for
      // "%%" it is the second percent sign.
      p += *p == '%' ? 2 : 1;
      int c = r.Get();
      if (c < 0) return VI_ERROR_TMO;
      if (c != p[-1]) return VI_ERROR_INV_FMT;
      continue;
    }
    ++p;
    const bool counted = *p == '#';
    if (counted) ++p;
    int width = 0;
    while (Digit(*p)) width = width * 10 + (*p++ - '0');
    std::string length;
    while (*p == 'h' || *p == 'l') length.push_back(*p++);
    const char conversion = *p ? *p++ : '\0';
    int32_t status = VI_SUCCESS;
    std::string text;
    switch (conversion) {
      case 'd':
      case 'i': {
        if ((status = NumberText(r, false, text)) != VI_SUCCESS) return status;
        long long value = std::strtoll(text.c_str(), nullptr, 10);
        if (length == "ll") *va_arg(*ap, int64_t*) = value;
        else if (length == "h") *va_arg(*ap, int16_t*) = static_cast<int16_t>(value);
        else *va_arg(*ap, int32_t*) = static_cast<int32_t>(value);
        break;
      }
      case 'f':
      case 'e':
      case 'g': {
        if ((status = NumberText(r, true, text)) != VI_SUCCESS) return status;
        // Parsed in the C locale, since under a host locale with a decimal comma plain strtod
        // would stop at the point in "1.5".
        double value = strtod_l(text.c_str(), nullptr, CLocale());
        if (length == "l") *va_arg(*ap, double*) = value;
        else *va_arg(*ap, float*) = static_cast<float>(value);
        break;
      }
      case 's':
        SkipBlanks(r);
        if (r.Peek() < 0) return VI_ERROR_TMO;
        while (r.Peek() >= 0 && !Blank(r.Peek())) text.push_back(static_cast<char>(r.Get()));
        StoreText(text, counted, width, ap);
        break;
      case 't':
      case 'T':
        // Unlike %s, blanks are kept here. The text ends after termChar or, with no error, where
        // the reply runs out.
        if (r.Peek() < 0) return VI_ERROR_TMO;
        while (r.Peek() >= 0) {
          text.push_back(static_cast<char>(r.Get()));
          if (text.back() == termChar) break;
        }
        StoreText(text, counted, width, ap);
        break;
      case 'c': {
        int c = r.Get();
        if (c < 0) return VI_ERROR_TMO;
        *va_arg(*ap, char*) = static_cast<char>(c);
        break;
      }
      case 'b':
        // A block can have any length, so a form that gives no capacity is refused before anything
        // is read.
        if (!length.empty() || (!counted && width == 0)) return VI_ERROR_NSUP_FMT;
        if ((status = ScanBlock(r, counted, width, ap)) != VI_SUCCESS) return status;
        break;
      default:
        return VI_ERROR_NSUP_FMT;
    }
  }
  // The rest of the reply's line is not left behind for the next read.
  if (r.Taken().empty() || r.Taken().back() != '\n')
    for (int c = r.Get(); c >= 0 && c != '\n'; c = r.Get()) {
    }
  // Read with "%d", the reply "12,7\n" loses ",7\n" in the loop above. For "12\n" the line feed
  // was already fetched while looking for more digits, so no further read is tried.
  return VI_SUCCESS;
}

}  // namespace znsim::visa
