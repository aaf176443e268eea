// The electronic load: input, protection, the load function, levels, list and the
// transient settings, each kept per channel. The transient settings belong to a function
// ("CURR:TRAN:ALEV"); the root form (":TRAN:ALEV") acts on the channel's function, as on
// loads whose transient commands follow the active mode. The readings are the rows of
// the power-source table, which every KM instrument answers in the same way.
#include "sim/km_models/km_models.h"
#include "sim/km_models/km_tables.h"

namespace znsim::km {

namespace {

using Row = CommandRow;
using Kind = CommandRow::Kind;

constexpr const char* kFunctions[] = {"VOLT", "CURR", "POW", "RES"};
constexpr const char* kTransientNodes[] = {"STAT", "MODE", "ALEV", "BLEV", "AWID", "BWID"};

// "curr", "CURRent" and "CC" all select "CURR"; a function of the instrument's own
// ("LED") is kept in its short upper-case form.
std::string FunctionKeyword(const std::string& text) {
  static const struct {
    const char *alias, *keyword;
  } kAliases[] = {{"CV", "VOLT"}, {"CC", "CURR"}, {"CP", "POW"}, {"CR", "RES"}};
  const std::string word = CanonicalHeader(text);
  for (const auto& a : kAliases)
    if (word == a.alias) return a.keyword;
  return word;
}

void SetFunction(ScpiInstrument& in, const Args& args) {
  if (args.empty() || args.front().empty()) {
    in.QueueError(-109, "Missing parameter");
    return;
  }
  in.State()[ChannelKey(in.Channel(), "FUNC")] = FunctionKeyword(args.front());
}

std::string Joined(const Args& args) {
  std::string text;
  for (const std::string& a : args) text += (text.empty() ? "" : ",") + a;
  return text;
}

// ":TRAN:<node>" as the same node of the channel's function.
Row RootTransient(const std::string& node) {
  return Row{.header = "TRAN:" + node,
             .query = [node](ScpiInstrument& in, const Args&) {
               return in.Setting(in.Setting("FUNC") + ":TRAN:" + node);
             },
             .command = [node](ScpiInstrument& in, const Args& args) {
               in.Write(in.Setting("FUNC") + ":TRAN:" + node + " " + Joined(args) + "\n");
             }};
}

CommandTable Build() {
  CommandTable table = {
      // input and protection
      {.header = "INP", .kind = Kind::Bool},
      {.header = "INP:DEL:RISE"},
      {.header = "INP:DEL:FALL"},
      {.header = "INP:SYNC", .kind = Kind::Bool},
      {.header = "PROT:CLE", .command = [](ScpiInstrument&, const Args&) {}},  // an event: nothing to keep
      // the load function: CURR, VOLT, POW, RES or one of the instrument's own
      {.header = "FUNC", .deflt = "CURR", .command = SetFunction},
      // levels, protection and slopes the power source does not have
      {.header = "VOLT:ON"},
      {.header = "VOLT:LATC", .kind = Kind::Bool},
      {.header = "CURR:PROT"},
      {.header = "CURR:PROT:STAT", .kind = Kind::Bool},
      {.header = "CURR:RISE"},
      {.header = "CURR:FALL"},
      {.header = "RES:RANG"},
      // list (arbitrary waveform)
      {.header = "ARB:FUNC", .deflt = "VOLT"},
      {.header = "ARB:SEQ:SEL", .deflt = "1"},
      {.header = "ARB:SEQ:END"},
  };
  for (const char* function : kFunctions)
    for (const char* node : kTransientNodes) {
      const std::string header = std::string(function) + ":TRAN:" + node;
      if (std::string(node) == "STAT")
        table.push_back({.header = header, .kind = Kind::Bool});
      else if (std::string(node) == "MODE")
        table.push_back({.header = header, .deflt = "CONT"});
      else
        table.push_back({.header = header});
    }
  for (const char* node : kTransientNodes) table.push_back(RootTransient(node));
  return table;
}

}  // namespace

const CommandTable& LoadTable() {
  static const CommandTable table = Build();
  return table;
}

}  // namespace znsim::km
