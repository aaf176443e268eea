// Splitting a script line into tokens and decoding its quoted texts.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zn::host {

// Tokens are separated by blanks; a quoted part ("...", with backslash escapes) may sit
// inside a token (buf[16]="a b") and keeps its blanks. '#' outside quotes ends the line.
// Returns false with a message for an unterminated string.
bool SplitLine(std::string_view line, std::vector<std::string>& tokens, std::string& error);

// A quoted text in both forms a call may need: narrow keeps the bytes as written (\xHH is
// that byte), wide decodes the UTF-8 of the script (\xHH is U+00HH).
struct ScriptText {
  bool null = false;
  std::string narrow;
  std::wstring wide;
};

// Decodes a token that is wholly one quoted text, or the word null.
// Escapes: \" \\ \n \r \t \xHH.
bool DecodeText(std::string_view token, ScriptText& out, std::string& error);

bool IsQuoted(std::string_view token);

}  // namespace zn::host
