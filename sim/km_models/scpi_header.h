// SCPI program messages: splitting a line into commands, a header into its canonical
// short form ("SYSTem:ANTI:ACCEss?" and "syst:anti:acce?" both become "SYST:ANTI:ACCE"),
// and arguments into fields.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace znsim::km {

struct ScpiCommand {
  std::string header;  // canonical, without '?'
  bool query = false;
  std::string args;    // the text after the header, blanks trimmed
};

// One command of a message unit; an empty header when the text holds none.
ScpiCommand ParseCommand(std::string_view text);

// The commands of a line, split at ';' outside quotes. A command that starts neither
// with ':' nor '*' continues the path of the one before it ("VOLT:PROT 5;STAT 1"
// holds "VOLT:PROT" and "VOLT:STAT"), as SCPI says.
std::vector<ScpiCommand> SplitLine(std::string_view line);

// Each node in its short form, upper case, numeric suffix kept; a leading SOUR node and
// the optional LEV and IMM nodes after VOLT, CURR, POW or RES are dropped.
std::string CanonicalHeader(std::string_view header);

// Arguments split at ',' outside quotes, each trimmed.
std::vector<std::string> SplitArgs(std::string_view args);

}  // namespace znsim::km
