// The general wrapper's formats: the input is a format, a NUL and a reply. The format is
// used as a WriteFmt (with channel and thermocouple texts that hold conversions, and two
// arguments) and as a ReadFmt scanning the reply into two outputs sized exactly to what
// they may hold, so that any write past them is an error of the sanitizer build.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "wrappers/general/command_text.h"
#include "wrappers/general/reply_scan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t nul = input.find('\0');
  const std::string format = input.substr(0, nul);
  const std::string reply = nul == std::string::npos ? "" : input.substr(nul + 1);

  const char* args[] = {"12.5", "%n%s"};
  const auto text = zn::general::FormatCommand(zn::general::ExpandPlaceholders(format, "%s_TC_", "%n"), args);
  if (text && text->size() > zn::general::kMaxCommandChars) __builtin_trap();
  if (text) {
    std::string pieces = *text;
    zn::general::ForEachCommand(pieces, [](const char* piece) { return *piece != '\0'; });
  }

  if (const auto scan = zn::general::ParseReplyFormat(format, 2)) {
    std::vector<char> first(8), second(1);
    const zn::general::ScanOutput outputs[] = {{first.data(), first.size() - 1}, {second.data(), 0}};
    zn::general::ScanReply(*scan, reply.c_str(), outputs);
  }
  return 0;
}
