/*
 * Reduces SCPI command text to one canonical spelling and converts numbers to and from text
 * whatever the process locale's number format is. ParseScpiLine cuts a line into header and
 * arguments, then passes each header node through MatchKeyword against kNodes, whose mixed-case
 * spelling carries both forms: the capitals are the short one, the whole word the long one. A node
 * that is not in the table is kept in upper case rather than refused, so rejecting an unknown
 * header is left to the caller. Nothing here touches instrument state.
 */
#include "sim/dpo_scope/scpi_text.h"

#include <cctype>
#include <cmath>
#include <charconv>
#include <cstdlib>
#include <locale.h>

#include "sim/dpo_scope/dpo_scope.h"

namespace znsim::dpo {

namespace {

// Header nodes; the upper-case part is the short form.
const std::vector<const char*> kNodes = {
    "HORizontal", "SCAle",  "DELay",   "TIMe",     "RECOrdlength", "CH",      "INVert",   "POSition",
    "OFFSet",     "COUPling", "BANdwidth", "TERmination", "SELect", "LOCk",    "ACQuire",  "STATE",
    "MODe",       "NUMAVg", "CURSor",  "FUNCtion", "SOUrce",       "VBArs",   "HBArs",    "DELTa",
    "UNIts",      "HPOS",   "HEADer",  "SAVe",     "IMAGe",        "FILEFormat", "HARDCopy", "LAYout",
    "AUTOSet",    "ALLEv",  "EVMsg",   "TRIGger",  "A",            "TYPe",    "LEVel",    "VERBose"};

// Counts up to the first lower-case letter: 3 for "HORizontal". "STATE" has none, so its short and
// long forms are the same 5 letters.
size_t ShortLength(const char* form) {
  size_t n = 0;
  while (form[n] && !std::islower(static_cast<unsigned char>(form[n]))) ++n;
  return n;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string LongForm(const char* form) { return Upper(form); }

int MatchKeyword(std::string_view text, const std::vector<const char*>& forms) {
  const std::string upper = Upper(Trim(text));
  for (size_t i = 0; i < forms.size(); ++i) {
    const std::string full = LongForm(forms[i]);
    // For "SCAle", "SCA" and "scal" match, "SC" is shorter than the short form and "SCAX" is no
    // prefix of "SCALE".
    if (upper.size() >= ShortLength(forms[i]) && upper.size() <= full.size() && full.compare(0, upper.size(), upper) == 0)
      return static_cast<int>(i);
  }
  return -1;
}

ScpiLine ParseScpiLine(std::string_view line) {
  ScpiLine out;
  line = Trim(line);
  size_t end = 0;
  while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
  std::string_view head = line.substr(0, end);
  out.args = std::string(Trim(line.substr(end)));
  if (!head.empty() && head.back() == '?') {
    out.query = true;
    head.remove_suffix(1);
  }
  if (!head.empty() && head.front() == ':') head.remove_prefix(1);
  // Common commands such as "*IDN" skip the node table and are not split into word and suffix.
  if (!head.empty() && head.front() == '*') {
    out.header = out.pattern = Upper(head);
    return out;
  }
  while (!head.empty()) {
    const size_t colon = head.find(':');
    std::string_view node = head.substr(0, colon);
    head = colon == std::string_view::npos ? std::string_view() : head.substr(colon + 1);
    // The suffix number comes off before matching, since the table holds bare words: "ch1:scal"
    // gives header "CH1:SCA", pattern "CH#:SCA" and suffixes {1}.
    size_t digits = node.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(node[digits - 1]))) --digits;
    const std::string_view word = node.substr(0, digits);
    const std::string_view number = node.substr(digits);
    const int match = MatchKeyword(word, kNodes);
    std::string canonical = match >= 0 ? std::string(kNodes[match], ShortLength(kNodes[match])) : Upper(word);
    if (!out.header.empty()) {
      out.header += ':';
      out.pattern += ':';
    }
    out.header += canonical + std::string(number);
    out.pattern += canonical + (number.empty() ? "" : "#");
    if (!number.empty()) out.suffixes.push_back(std::atoi(std::string(number).c_str()));
  }
  return out;
}

double ParseNumber(std::string_view text, bool* ok) {
  static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
  const std::string s(Trim(text));
  char* end = nullptr;
  const double value = strtod_l(s.c_str(), &end, c);
  // Trailing text, as in "1.5V", and "nan" or "inf" are refused: the result is then 0, which a
  // caller passing no ok cannot tell from a real zero.
  const bool whole = !s.empty() && end == s.c_str() + s.size() && std::isfinite(value);
  if (ok) *ok = whole;
  return whole ? value : 0.0;
}

std::string Nr3(double value) {
  char text[40];
  const auto [last, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 4);
  if (ec != std::errc()) return "0";
  // "1.0000e-03" -> "1.0000E-3", "2.5000e+00" -> "2.5000E+0", as the instrument writes its exponents.
  std::string s = Upper(std::string_view(text, static_cast<size_t>(last - text)));
  const size_t e = s.find('E');
  if (e == std::string::npos || e + 2 >= s.size()) return s;
  // Starts after the exponent's sign and keeps the last digit, so "E+00" ends as "E+0".
  size_t digit = e + 2;
  while (digit + 1 < s.size() && s[digit] == '0') s.erase(digit, 1);
  return s;
}

}  // namespace znsim::dpo
