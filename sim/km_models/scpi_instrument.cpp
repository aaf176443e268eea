/*
 * Executes SCPI lines against a list of row tables and a string map of settings. Command splits a
 * line and gives each part to Run, which looks up the row with Find and then calls its handler or
 * reads or writes the map. Storing and reading a setting both build the key with Key, so they meet
 * on the same entry. Handlers get the instrument itself and work on the same map, selected channel
 * and error queue.
 */
#include "sim/km_models/scpi_instrument.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <locale.h>

#include "sim/km_models/km_models.h"

namespace znsim::km {

namespace {

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Separates settings from lower-case entries such as "arb_file_stat", which Reset leaves in place.
bool IsSettingKey(const std::string& key) {
  return !key.empty() && (std::isupper(static_cast<unsigned char>(key[0])) || key[0] == '*');
}

}  // namespace

// to_chars picks the shorter of fixed and scientific notation, so 5.0 gives "5" but 100000 gives
// "1e+05".
std::string FormatNumber(double value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : "0";
}

double ParseNumber(const std::string& text) {
  // A fixed C locale keeps "12.5" from being read as 12 when the process uses a decimal comma.
  static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
  return strtod_l(text.c_str(), nullptr, c);
}

ScpiInstrument::ScpiInstrument(std::string resource, ModelInfo info, std::vector<const CommandTable*> tables)
    : Instrument(std::move(resource)), info_(std::move(info)), tables_(std::move(tables)) {}

bool ScpiInstrument::SelectChannel(int channel) {
  if (channel < 1 || channel > info_.channels) {
    QueueError(-222, "Data out of range");
    return false;
  }
  channel_ = channel;
  return true;
}

std::string ScpiInstrument::StateOr(const std::string& key, const std::string& deflt) {
  auto it = State().find(key);
  return it == State().end() ? deflt : it->second;
}

// Reads the map and falls back to the default, without calling a row's query handler.
std::string ScpiInstrument::Setting(const std::string& header, const std::string& index) {
  const CommandRow* row = Find(header);
  return StateOr(Key(row, header, row && row->indexed ? index : ""), row ? row->deflt : "0");
}

double ScpiInstrument::NumberSetting(const std::string& header) { return ParseNumber(Setting(header)); }

void ScpiInstrument::QueueError(int code, const std::string& text) {
  errors_.push_back(std::to_string(code) + ",\"" + text + "\"");
}

std::string ScpiInstrument::NextError() {
  if (errors_.empty()) return "0,\"No error\"";
  std::string error = errors_.front();
  errors_.pop_front();
  return error;
}

void ScpiInstrument::Reset() {
  std::erase_if(State(), [](const auto& entry) { return IsSettingKey(entry.first); });
  channel_ = 1;
}

// The first match wins, so a row in an earlier table hides one with the same header in a later
// table.
const CommandRow* ScpiInstrument::Find(const std::string& header) const {
  for (const CommandTable* table : tables_)
    for (const CommandRow& row : *table)
      if (row.header == header) return &row;
  return nullptr;
}

std::string ScpiInstrument::Key(const CommandRow* row, const std::string& header, const std::string& index) const {
  std::string key = row && row->scope == CommandRow::Scope::Global ? header : ChannelKey(channel_, header);
  return index.empty() ? key : key + " " + index;
}

std::optional<std::string> ScpiInstrument::Run(const ScpiCommand& command) {
  const CommandRow* row = Find(command.header);
  Args args = SplitArgs(command.args);
  if (command.query) {
    if (row && row->query) return row->query(*this, args);
    return Setting(command.header, args.empty() ? "" : args.front());
  }
  if (row && row->command) {
    row->command(*this, args);
    return std::nullopt;
  }
  if (args.empty()) {
    if (row) QueueError(-109, "Missing parameter");
    return std::nullopt;  // an event such as "SYST:REM" or "INIT:ARB": nothing to keep
  }
  std::string index;
  std::string value = command.args;
  if (row && row->indexed) {
    if (args.size() < 2) {
      QueueError(-109, "Missing parameter");
      return std::nullopt;
    }
    index = args.front();
    // Takes all text after the first comma, so "3, 12.5" stores "12.5" under index 3 and a value
    // with further commas stays whole.
    value = command.args.substr(command.args.find(',') + 1);
    value.erase(0, value.find_first_not_of(" \t"));
  }
  // Numbers count as zero or not zero: "2" stores "1" and "0.0" stores "0". A word such as "YES"
  // queues -224 and leaves the old value.
  if (row && row->kind == CommandRow::Kind::Bool) {
    const std::string word = Upper(value);
    if (word == "ON" || word == "OFF") value = word == "ON" ? "1" : "0";
    else if (!word.empty() && (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '+' || word[0] == '-'))
      value = ParseNumber(word) != 0 ? "1" : "0";
    else {
      QueueError(-224, "Illegal parameter value");
      return std::nullopt;
    }
  }
  State()[Key(row, command.header, index)] = value;
  return std::nullopt;
}

// Runs the commands in order, so "VOLT 5;VOLT?" answers "5". When no command replies, the result
// is nullopt, not an empty text.
std::optional<std::string> ScpiInstrument::Command(const std::string& line) {
  std::optional<std::string> replies;
  for (const ScpiCommand& command : SplitLine(line)) {
    std::optional<std::string> reply = Run(command);
    if (!reply) continue;
    replies = replies ? *replies + ";" + *reply : *reply;
  }
  return replies;
}

}  // namespace znsim::km
