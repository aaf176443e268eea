/*
 * Turns a script line into tokens and a quoted token into text, in two passes. SplitLine only
 * finds where tokens end and leaves quotes and escapes in them as written, so the raw spelling can
 * still be echoed; DecodeText later takes one such token and resolves its escapes. Neither keeps
 * state between calls, and both answer bad input with false and a message.
 */
#include "host/script_lexer.h"

#include "host/text_codec.h"

namespace zn::host {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool SplitLine(std::string_view line, std::vector<std::string>& tokens, std::string& error) {
  tokens.clear();
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i >= line.size() || line[i] == '#') break;
    std::string token;
    bool quoted = false;
    for (; i < line.size(); ++i) {
      const char c = line[i];
      if (quoted) {
        token += c;
        // Takes the character after a backslash unseen, so \" does not close the quoted part.
        if (c == '\\' && i + 1 < line.size()) {
          token += line[++i];
        } else if (c == '"') {
          quoted = false;
        }
      } else if (IsBlank(c) || c == '#') {
        // A '#' is left for the outer loop, which ends the line there: abc#x gives the one token
        // abc.
        break;
      } else {
        token += c;
        if (c == '"') quoted = true;
      }
    }
    if (quoted) {
      error = "unterminated string";
      return false;
    }
    tokens.push_back(std::move(token));
  }
  return true;
}

bool IsQuoted(std::string_view token) { return !token.empty() && token.front() == '"'; }

bool DecodeText(std::string_view token, ScriptText& out, std::string& error) {
  out = ScriptText{};
  if (token == "null") {
    out.null = true;
    return true;
  }
  if (!IsQuoted(token)) {
    error = "expected a quoted text or null, got '" + std::string(token) + "'";
    return false;
  }
  // Literal runs are decoded as UTF-8 for the wide form when an escape or the end is reached.
  std::string run;
  auto flush = [&] {
    out.wide += WideFromUtf8(run);
    run.clear();
  };
  size_t i = 1;
  for (; i < token.size() && token[i] != '"'; ++i) {
    const char c = token[i];
    if (c != '\\') {
      out.narrow += c;
      run += c;
      continue;
    }
    // A backslash as the last character falls through to the unterminated check below.
    if (++i >= token.size()) break;
    char decoded = 0;
    switch (token[i]) {
      case '"': decoded = '"'; break;
      case '\\': decoded = '\\'; break;
      case 'n': decoded = '\n'; break;
      case 'r': decoded = '\r'; break;
      case 't': decoded = '\t'; break;
      case 'x': {
        const int hi = i + 1 < token.size() ? HexDigit(token[i + 1]) : -1;
        const int lo = i + 2 < token.size() ? HexDigit(token[i + 2]) : -1;
        if (hi < 0 || lo < 0) {
          error = "\\x needs two hex digits";
          return false;
        }
        i += 2;
        const auto byte = static_cast<unsigned char>(hi * 16 + lo);
        // The pending run must reach wide before this character to keep the order, and the byte
        // must stay out of the run, where it would be read as UTF-8: \xE9 gives the byte 233 in
        // narrow and U+00E9 in wide.
        flush();
        out.narrow += static_cast<char>(byte);
        out.wide += static_cast<wchar_t>(byte);
        continue;
      }
      default:
        error = std::string("unknown escape \\") + token[i];
        return false;
    }
    out.narrow += decoded;
    run += decoded;
  }
  if (i >= token.size()) {
    error = "unterminated string";
    return false;
  }
  // Only the first character was checked before; this rejects "a"b, where the closing quote is not
  // the last character.
  if (i + 1 != token.size()) {
    error = "unexpected text after the closing quote in " + std::string(token);
    return false;
  }
  flush();
  return true;
}

}  // namespace zn::host
