// Reading an instrument's reply with an entry's ReadFmt. The format comes from a file
// anyone can edit, so it is checked before anything is sent: it may match literals and
// white space, skip fields with assignment-suppressed conversions of any kind, and store
// text with "%s", "%c" and "%[...]" into the operation's outputs, each bounded to what
// that output can hold. Numbers are never stored into a text output, and "%n" is never
// accepted.
#pragma once
#include <bitset>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zn::general {

// One output of an operation: where text may be stored and how many characters it
// holds before the terminating zero. A null buffer or no room stores nothing.
struct ScanOutput {
  char* buffer = nullptr;
  size_t room = 0;
};

struct ScanDirective {
  enum class Type { Blank, Literal, Percent, Text, Chars, Set, Integer, Real };
  Type type = Type::Literal;
  bool suppress = false;
  size_t width = 0;  // 0: none given
  char literal = 0;
  int base = 10;     // Integer: 8, 10, 16, or 0 for the prefix to decide
  std::bitset<256> set;
};

struct ReplyFormat {
  std::vector<ScanDirective> directives;
  size_t storing = 0;  // conversions that store into an output
};

// Nothing when the format holds a conversion the scanner does not carry out, stores a
// number, holds "%n", or stores more fields than there are outputs.
std::optional<ReplyFormat> ParseReplyFormat(const std::string& format, size_t outputs);

// Applies the format to the reply as scanf would, storing each field into the next
// output. Stops at the first field that does not match; returns the fields stored.
size_t ScanReply(const ReplyFormat& format, const char* reply, std::span<const ScanOutput> outputs);

}  // namespace zn::general
