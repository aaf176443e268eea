/*
 * Turns the text of a program message into commands that the row tables can be searched with.
 * SplitLine cuts the line at semicolons and hands each part to ParseCommand, which separates
 * header, question mark and arguments and lets CanonicalHeader reduce the header node by node.
 * SplitArgs is a later step, applied by the instrument to the argument text. No state is kept
 * between calls, so the path inherited by a relative command lasts for one line only.
 */
#include "sim/km_models/scpi_header.h"

#include <algorithm>
#include <cctype>

namespace znsim::km {

namespace {

// Keywords whose long form the wrappers or their users may send; the upper-case
// letters are the short form. A node not listed is kept as sent, in upper case.
constexpr std::string_view kKeywords[] = {
    "ABORt",     "ACCEss",    "ACQuire",    "AHOur",      "AMPLitude", "ARBitrary", "ARRay",     "BEGin",
    "CAPacity",  "CLEar",     "CONDition",  "COUNt",      "CURRent",   "DATA",      "DELay",     "DIREction",
    "DUTY",      "DWELl",     "ENABle",     "ENERgy",     "ERRor",     "EVENt",     "FALL",      "FETCh",
    "FILE",      "FORMat",    "FREQuency",  "FRONt",      "FUNCtion",  "HIGH",      "IMMediate", "INITiate",
    "INPut",     "INSTrument", "LAST",      "LATCh",      "LEVel",     "LIMit",     "LOCal",     "LOW",
    "MACHine",   "MARKer",    "MAXimum",    "MEASure",    "MEMory",    "MINimum",   "MODE",      "NEGative",
    "NSELect",   "NUMber",    "OFFSet",     "OPERation",  "OUTPut",    "PARallel",  "PEAK",      "PERiod",
    "POINts",    "POSitive",  "POWer",      "PRIority",   "PRODuct",   "PROTection", "PULSe",    "QUEStionable",
    "RANGe",     "RECall",    "REMote",     "REPeat",     "RESistance", "REVErse",  "RISE",      "ROLE",
    "SAVE",      "SELect",    "SENSe",      "SEQuence",   "SHAPe",     "SLAVe",     "SLEW",      "SOURce",
    "STATe",     "STATus",    "SYNChronize", "SYSTem",    "TERMinate", "TIME",      "TINTerval", "TRANsient",
    "TRIGger",   "TYPE",      "VOLTage",    "WHOur",      "WIDTh",     "ZOOM",
};

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Returns a view into the caller's text, so that text must outlive the result; all-blank text
// gives an empty view.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// Strips trailing digits, matches the rest against the short or the whole long form, and puts the
// digits back: "voltage2" becomes "VOLT2". Lengths in between do not match, so "VOLTA" stays
// "VOLTA".
std::string ShortNode(std::string_view node) {
  size_t end = node.size();
  while (end > 0 && std::isdigit(static_cast<unsigned char>(node[end - 1]))) --end;
  if (end == 0) return std::string(node);
  const std::string word = Upper(node.substr(0, end));
  for (std::string_view keyword : kKeywords) {
    // The short form is the run of capitals at the start, so an entry written wholly in capitals,
    // such as "DATA", has no shorter form.
    size_t shortLength = 0;
    while (shortLength < keyword.size() && std::isupper(static_cast<unsigned char>(keyword[shortLength])))
      ++shortLength;
    if (word == Upper(keyword) || word == keyword.substr(0, shortLength))
      return std::string(keyword.substr(0, shortLength)) + std::string(node.substr(end));
  }
  return word + std::string(node.substr(end));
}

// Splits at sep outside double quotes.
std::vector<std::string_view> SplitOutsideQuotes(std::string_view text, char sep) {
  // Each quote mark flips the state, so a doubled quote inside a string leaves it unchanged, and
  // an unclosed quote keeps the rest in one part. Empty text gives one empty part.
  std::vector<std::string_view> parts;
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    else if (text[i] == sep && !quoted) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

std::string CanonicalHeader(std::string_view header) {
  if (!header.empty() && header.front() == ':') header.remove_prefix(1);
  if (!header.empty() && header.front() == '*') return Upper(header);
  std::vector<std::string> nodes;
  for (std::string_view node : SplitOutsideQuotes(header, ':'))
    if (!node.empty()) nodes.push_back(ShortNode(node));
  // A lone SOUR is kept, so the header does not become empty. ":SOURce:VOLTage:LEVel:IMMediate"
  // loses SOUR here, then LEV and IMM below, and ends as "VOLT".
  if (nodes.size() > 1 && nodes.front() == "SOUR") nodes.erase(nodes.begin());
  if (!nodes.empty() && (nodes[0] == "VOLT" || nodes[0] == "CURR" || nodes[0] == "POW" || nodes[0] == "RES"))
    while (nodes.size() > 1 && (nodes[1] == "LEV" || nodes[1] == "IMM")) nodes.erase(nodes.begin() + 1);
  std::string out;
  for (const std::string& node : nodes) out += (out.empty() ? "" : ":") + node;
  return out;
}

ScpiCommand ParseCommand(std::string_view text) {
  text = Trim(text);
  size_t end = 0;
  while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
  std::string_view header = text.substr(0, end);
  ScpiCommand command;
  if (!header.empty() && header.back() == '?') {
    command.query = true;
    header.remove_suffix(1);
  }
  command.header = CanonicalHeader(header);
  command.args = std::string(Trim(text.substr(end)));
  return command;
}

std::vector<ScpiCommand> SplitLine(std::string_view line) {
  std::vector<ScpiCommand> commands;
  std::string path;  // the nodes before the last one of the previous command
  for (std::string_view part : SplitOutsideQuotes(line, ';')) {
    part = Trim(part);
    if (part.empty()) continue;
    ScpiCommand command = ParseCommand(part);
    // A part such as "?" has no header; skipping it keeps the front() calls on the header below
    // valid.
    if (command.header.empty()) continue;
    const bool absolute = part.front() == ':' || part.front() == '*';
    if (!absolute && !path.empty()) command.header = path + ":" + command.header;
    // Common commands leave the path alone: after "VOLT:PROT 5;*CLS" a following "STAT 1" still
    // means VOLT:STAT.
    if (command.header.front() != '*') {
      size_t last = command.header.rfind(':');
      path = last == std::string::npos ? "" : command.header.substr(0, last);
    }
    commands.push_back(std::move(command));
  }
  return commands;
}

std::vector<std::string> SplitArgs(std::string_view args) {
  std::vector<std::string> out;
  // Without this test, blank text would come back as one empty argument and Run would not notice a
  // missing parameter. Empty fields between commas are kept: "1,,3" gives three.
  if (Trim(args).empty()) return out;
  for (std::string_view arg : SplitOutsideQuotes(args, ',')) out.emplace_back(Trim(arg));
  return out;
}

}  // namespace znsim::km
