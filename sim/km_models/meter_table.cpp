// The meter and data logger: acquisition and log settings, the trigger groups ACQ, DLOG
// and ELOG, the log states and extremes, and the two log fetches (meter_logs.h). Its
// settings belong to the whole instrument, not to a channel.
//   INIT:<group> [arg]  arms the group (the argument kept as "INIT:<group>"),
//   TRIG:<group>        triggers it: "TRIG:<group>:STAT?" answers 1, and a triggered
//                       data or energy log reports itself full ("DLOG:STAT?" 1),
//   ABOR:<group>        disarms it.
#include "sim/km_models/km_tables.h"
#include "sim/km_models/meter_logs.h"

namespace znsim::km {

namespace {

using Row = CommandRow;
using Kind = CommandRow::Kind;
using Scope = CommandRow::Scope;

// A row without handlers of its own: it carries just the default and the kind, under a key shared
// by the whole instrument.
Row Setting(const std::string& header, const char* deflt, Kind kind = Kind::Text) {
  return Row{.header = header, .deflt = deflt, .kind = kind, .scope = Scope::Global};
}

Row Query(const std::string& header, std::function<std::string(ScpiInstrument&, const Args&)> query) {
  return Row{.header = header, .scope = Scope::Global, .query = std::move(query)};
}

Row Action(const std::string& header, std::function<void(ScpiInstrument&, const Args&)> command) {
  return Row{.header = header, .scope = Scope::Global, .command = std::move(command)};
}

// Adds the five rows of one trigger group, tied together through the key in state. For DLOG, INIT
// sets "TRIG:DLOG:STAT" to 0, TRIG sets it to 1 and ABOR returns it to 0. The handlers capture
// group and state by value because they run long after this function has returned.
void AddGroup(CommandTable& table, const std::string& group) {
  const std::string state = "TRIG:" + group + ":STAT";
  table.push_back(Setting("TRIG:" + group + ":MODE", "AUTO"));
  table.push_back(Action("INIT:" + group, [group, state](ScpiInstrument& in, const Args& args) {
    // Just the first argument is kept; a bare INIT stores "1".
    in.State()["INIT:" + group] = args.empty() ? "1" : args.front();
    in.State()[state] = "0";
  }));
  table.push_back(Action("TRIG:" + group, [group, state](ScpiInstrument& in, const Args&) {
    in.State()[state] = "1";
    // ACQ has no log, so only DLOG and ELOG get a full flag. The key must match the one that the
    // "DLOG:STAT" and "ELOG:STAT" queries in Build read.
    if (group != "ACQ") in.State()[group + ":STAT"] = "1";
  }));
  table.push_back(Action("ABOR:" + group, [group, state](ScpiInstrument& in, const Args&) {
    // Erasing a key that is not there does nothing, so ABOR may come without an earlier INIT.
    in.State().erase("INIT:" + group);
    in.State()[state] = "0";
  }));
  // Answers "0" as well when the group has never been armed or triggered.
  table.push_back(Query(state, [state](ScpiInstrument& in, const Args&) { return in.StateOr(state, "0"); }));
}

// Adds six queries per log, voltage and current each with mean, minimum and maximum: for DLOG,
// "DLOG:VOLT", "DLOG:VOLT:MIN" and so on. The value function is a plain pointer, so DataLogValue
// and EnergyLogValue must keep the same signature.
void AddLogValues(CommandTable& table, const std::string& log,
                  std::string (*value)(ScpiInstrument&, bool, Extreme)) {
  static const struct {
    const char* suffix;
    Extreme extreme;
  } kSuffixes[] = {{"", Extreme::kMean}, {":MIN", Extreme::kMin}, {":MAX", Extreme::kMax}};
  for (const bool voltage : {true, false})
    for (const auto& s : kSuffixes)
      table.push_back(Query(log + (voltage ? ":VOLT" : ":CURR") + s.suffix,
                            [value, voltage, extreme = s.extreme](ScpiInstrument& in, const Args&) {
                              return value(in, voltage, extreme);
                            }));
}

CommandTable Build() {
  // The two RES actions have empty handlers: the command is accepted and the state stays as it
  // was. The STAT queries fall back to "0" until a trigger has written their key.
  CommandTable table = {
      Setting("SENS:ACQ:POIN", "1000"),
      Setting("SENS:ACQ:OFFS:POIN", "0"),
      Setting("SENS:ACQ:TINT", "0.001"),
      Setting("SENS:DLOG:FUNC:VOLT", "1", Kind::Bool),
      Setting("SENS:DLOG:FUNC:CURR", "1", Kind::Bool),
      Setting("SENS:DLOG:FUNC:PEAK", "0", Kind::Bool),
      Setting("SENS:DLOG:PER", "1"),
      Setting("SENS:DLOG:TIME", "60"),
      Setting("SENS:ELOG:FUNC:VOLT", "1", Kind::Bool),
      Setting("SENS:ELOG:FUNC:CURR", "1", Kind::Bool),
      Setting("SENS:ELOG:FUNC:PEAK", "0", Kind::Bool),
      Setting("SENS:ELOG:PER", "1"),
      Setting("SENS:ELOG:TIME", "60"),
      Setting("SENS:ELOG:MEM", "0", Kind::Bool),
      Action("SENS:AHO:RES", [](ScpiInstrument&, const Args&) {}),
      Action("SENS:WHO:RES", [](ScpiInstrument&, const Args&) {}),
      Query("DLOG:STAT", [](ScpiInstrument& in, const Args&) { return in.StateOr("DLOG:STAT", "0"); }),
      Query("ELOG:STAT", [](ScpiInstrument& in, const Args&) { return in.StateOr("ELOG:STAT", "0"); }),
      Query("FETC:DLOG:DATA", [](ScpiInstrument& in, const Args& args) { return FetchDataLog(in, args); }),
      Query("FETC:ELOG:ARR:DATA", [](ScpiInstrument& in, const Args&) { return FetchEnergyLog(in); }),
  };
  // Sixteen separate settings, MARK0 to MARK15, with the number as part of the header rather than
  // as an index argument.
  for (int mark = 0; mark < 16; ++mark) table.push_back(Setting("SENS:ELOG:MARK" + std::to_string(mark), "0"));
  // The group name becomes part of both headers and state keys, so a new group needs its own log
  // state query in Build if it is to report itself full.
  for (const char* group : {"ACQ", "DLOG", "ELOG"}) AddGroup(table, group);
  AddLogValues(table, "DLOG", DataLogValue);
  AddLogValues(table, "ELOG", EnergyLogValue);
  return table;
}

}  // namespace

// Built once, on the first call, and then shared by all instruments. RegisterModels hands out the
// table's address, so it must outlive them, which the static ensures.
const CommandTable& MeterTable() {
  static const CommandTable table = Build();
  return table;
}

}  // namespace znsim::km
