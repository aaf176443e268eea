// NormalizeChannelName: every channel text becomes "CH<n>" before it reaches the driver
// or a command.
#include "platform/shell_strings.h"
#include "platform/text.h"
#include "wrappers/tkdpo2k/scope.h"

namespace zn::tk {

namespace {

// Upper case, C, H and blanks off both ends, then the leading number (0 when none).
int ChannelNumber(const std::string& text) {
  std::string upper = text;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const size_t first = upper.find_first_not_of("CH ");
  if (first == std::string::npos) return 0;
  const size_t last = upper.find_last_not_of("CH ");
  return StrToIntA(upper.substr(first, last - first + 1).c_str());
}

}  // namespace

std::string Tkdpo2kScope::NormalizeChannelName(const char* channel) const {
  int number = ChannelNumber(channel ? channel : "");
  if (number < 1) number = ChannelNumber(AnsiFromWide(m_strChannel));
  return "CH" + std::to_string(number);
}

}  // namespace zn::tk
