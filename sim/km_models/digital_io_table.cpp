// The digital I/O unit: eight lines, PWM on every line, and slave units at the front.
// Every line setting is kept under "IO:<header> <line>" ("IO:TYPE 3"); the output level
// of both models is "IO:STAT <line>" as 0 or 1 (the KM3300's "IO:OUTP:LEV" sets and
// answers it as HIGH or LOW). Lower-case keys a test may set:
//   "io_input <line>"      the input level of a line, else the line reads its own output;
//   "io_slaves"            the number of slave units (default 2);
//   "io_slave <s>,<line>"  the input state text of a slave's line (default "0").
#include <cctype>
#include <cstdlib>

#include "sim/km_models/km_tables.h"

namespace znsim::km {

namespace {

using Row = CommandRow;
using Kind = CommandRow::Kind;
using Scope = CommandRow::Scope;

constexpr int kLines = 8;

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The line an argument names; 0 (and an error queued) when it names none.
int LineOf(ScpiInstrument& in, const Args& args, size_t at = 0) {
  const int line = args.size() > at ? std::atoi(args[at].c_str()) : 0;
  if (line < 1 || line > kLines) {
    in.QueueError(-222, "Data out of range");
    return 0;
  }
  return line;
}

std::string LevelKey(int line) { return "IO:STAT " + std::to_string(line); }

void SetLevelWord(ScpiInstrument& in, const Args& args) {
  const int line = LineOf(in, args);
  if (line == 0) return;
  const std::string word = args.size() > 1 ? Upper(args[1]) : "";
  if (word == "HIGH" || word == "1" || word == "ON") in.State()[LevelKey(line)] = "1";
  else if (word == "LOW" || word == "0" || word == "OFF") in.State()[LevelKey(line)] = "0";
  else in.QueueError(-224, "Illegal parameter value");
}

std::string LevelWord(ScpiInstrument& in, const Args& args) {
  const int line = LineOf(in, args);
  return line && in.StateOr(LevelKey(line), "0") != "0" ? "HIGH" : "LOW";
}

std::string InputLevel(ScpiInstrument& in, const Args& args) {
  const int line = LineOf(in, args);
  if (line == 0) return "0";
  return in.StateOr("io_input " + std::to_string(line), in.StateOr(LevelKey(line), "0") != "0" ? "1" : "0");
}

std::string SlaveInput(ScpiInstrument& in, const Args& args) {
  const int slaves = std::atoi(in.StateOr("io_slaves", "2").c_str());
  const int slave = args.empty() ? 0 : std::atoi(args[0].c_str());
  if (slave < 1 || slave > slaves) {
    in.QueueError(-222, "Data out of range");
    return "0";
  }
  const int line = LineOf(in, args, 1);
  if (line == 0) return "0";
  return in.StateOr("io_slave " + std::to_string(slave) + "," + std::to_string(line), "0");
}

void Select(ScpiInstrument& in, const Args& args) {
  if (const int line = LineOf(in, args)) in.State()["IO:SEL"] = std::to_string(line);
}

Row Line(const char* header, const char* deflt, Kind kind = Kind::Text) {
  return Row{.header = header, .deflt = deflt, .kind = kind, .scope = Scope::Global, .indexed = true};
}

}  // namespace

const CommandTable& DigitalIoTable() {
  static const CommandTable table = {
      Line("IO:STAT", "0", Kind::Bool),
      {.header = "IO:OUTP:LEV", .query = LevelWord, .command = SetLevelWord},
      {.header = "IO:INP:LEV", .query = InputLevel},
      {.header = "IO:SEL", .deflt = "1", .scope = Scope::Global, .command = Select},
      Line("IO:TYPE", "DIG"),
      Line("IO:DIRE", "IN"),
      Line("IO:REVE", "0", Kind::Bool),
      Line("IO:PULS:WIDT", "0.001"),
      Line("IO:TRIG:TYPE", "RISE"),
      Line("IO:TRIG:SOUR", "BUS"),
      Line("IO:PWM", "0", Kind::Bool),
      Line("IO:PWM:FREQ", "1000"),
      Line("IO:PWM:DUTY", "0.5"),
      Line("IO:PWM:HIGH:TIME", "0.0005"),
      {.header = "IO:SLAV:FRON:COUN",
       .query = [](ScpiInstrument& in, const Args&) { return in.StateOr("io_slaves", "2"); }},
      {.header = "IO:SLAV:FRON:INP", .query = SlaveInput},
  };
  return table;
}

}  // namespace znsim::km
