// Turning an entry's WriteFmt into the commands to send: the channel and thermocouple
// placeholders, the formatter that fills the write arguments in, and the split at ';'.
// The format comes from a file anyone can edit and the arguments from the host, so the
// formatter knows only "%s" (with flags, width and precision) and "%%", and refuses
// everything else rather than read an argument the operation does not have.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zn::general {

// The longest command text a format may expand to (its buffer holds 2048 with the NUL).
inline constexpr size_t kMaxCommandChars = 2047;

// A format with the placeholders replaced; inserted[i] marks the characters that came
// from the channel or thermocouple text, which are never read as part of a conversion.
struct CommandTemplate {
  std::string text;
  std::vector<bool> inserted;
};

// Every "_CH_", left to right, becomes the channel text; then every "_TC_" of the
// result (inside the inserted channel text as well) the thermocouple text. Inserted
// text is not searched again.
CommandTemplate ExpandPlaceholders(std::string_view format, std::string_view channel, std::string_view tc);

// The template with the write arguments filled in. Nothing (refused) for a conversion
// other than "%s" and "%%", a '*' width or precision, a length modifier, more "%s" than
// arguments, or an expansion longer than kMaxCommandChars. A null argument prints
// "(null)"; the '0' flag pads with zeros.
std::optional<std::string> FormatCommand(const CommandTemplate& command, std::span<const char* const> args);

// The pieces between ';' in place, as strtok cuts them: each ';' becomes a NUL and every
// non-empty piece is handed to send as a terminated text, in order, while send is true.
template <typename Send>
void ForEachCommand(std::string& text, Send send) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    else text[end] = '\0';
    if (end > start && !send(text.c_str() + start)) return;
    start = end + 1;
  }
}

// The pause an initialization text asks for: "_DELAY_ " (any letter case, one blank)
// directly followed by a decimal number of milliseconds.
std::optional<uint32_t> DelayOf(std::string_view text);

}  // namespace zn::general
