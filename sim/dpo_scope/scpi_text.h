// SCPI text as the DPO2000 reads it: headers in any abbreviation between the short and
// the long form ("HOR:SCAL", "horizontal:scale" and "HOR:SCA" are one header), keyword
// arguments the same way, numbers in the C locale and replies in NR3 form.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace znsim::dpo {

struct ScpiLine {
  std::string header;        // canonical: short forms, upper case, suffix numbers kept ("CH1:SCA")
  std::string pattern;       // the header with each suffix number as '#' ("CH#:SCA")
  std::vector<int> suffixes;  // the suffix numbers in order
  bool query = false;
  std::string args;  // the text after the header, blanks trimmed
};

// Splits "HEADER[?] args"; an empty header when the line holds none.
ScpiLine ParseScpiLine(std::string_view line);

// The index of the keyword in forms ("SAMple", "PEAKdetect": upper-case part is the
// short form) that text abbreviates, or -1.
int MatchKeyword(std::string_view text, const std::vector<const char*>& forms);
// The long form in upper case ("SAMple" -> "SAMPLE").
std::string LongForm(const char* form);

double ParseNumber(std::string_view text, bool* ok = nullptr);  // C locale, whole text
std::string Upper(std::string_view text);

}  // namespace znsim::dpo
