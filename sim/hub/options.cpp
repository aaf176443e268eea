// Option strings of the driver stand-ins.
#include <cctype>
#include <string_view>

#include "sim/hub/call.h"

namespace znsim {

namespace {

// The result is a view into the caller's text and lives no longer than that text. The casts matter
// because isspace is undefined for negative char values.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

std::optional<std::string> OptionValue(const char* options, const char* key) {
  std::string_view rest = options ? options : "";
  while (!rest.empty()) {
    const size_t end = rest.find_first_of(",;");
    const std::string_view option = Trim(rest.substr(0, end));
    // The last option needs its own case: npos + 1 wraps to 0, which would hand back the same text
    // and loop forever.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const size_t eq = option.find('=');
    // Only the first '=' splits, so "Model=a=b" yields "a=b". "Model=" yields an empty string, not
    // nothing, and the first matching key wins.
    if (eq != std::string_view::npos && SameNoCase(Trim(option.substr(0, eq)), key))
      return std::string(Trim(option.substr(eq + 1)));
  }
  return std::nullopt;
}

}  // namespace znsim
