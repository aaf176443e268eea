// The power source: its settings with their defaults, and the readings, which follow
// the selected channel's settings so that a test can predict them:
//   voltage = the set voltage, current = half the set current, power = their product,
//   ampere-hours = current / 10, watt-hours = power / 10, energy = watt-hours * 3600.
// "FETC?" and "MEAS?" answer all five as "volt,curr,pow,ampHours,wattHours".
#include "sim/km_models/km_tables.h"

namespace znsim::km {

namespace {

using Row = CommandRow;
using Kind = CommandRow::Kind;

// One snapshot of the five quantities. Energy is not held here; its row in kReadings derives it
// from wattHours.
struct Readings {
  double volt, curr, pow, ampHours, wattHours;
};

// Computes the readings from the stored VOLT and CURR of the selected channel, or their default 0
// when nothing was set. With VOLT 12 and CURR 4 it gives 12, 2, 24, 0.2 and 2.4. The output state,
// limits and ranges play no part.
Readings Read(ScpiInstrument& in) {
  Readings r{};
  r.volt = in.NumberSetting("VOLT");
  r.curr = in.NumberSetting("CURR") * 0.5;
  r.pow = r.volt * r.curr;
  r.ampHours = r.curr / 10;
  r.wattHours = r.pow / 10;
  return r;
}

std::string FiveReadings(ScpiInstrument& in) {
  Readings r = Read(in);
  return FormatNumber(r.volt) + "," + FormatNumber(r.curr) + "," + FormatNumber(r.pow) + "," +
         FormatNumber(r.ampHours) + "," + FormatNumber(r.wattHours);
}

// The quantity a reading query names after its MEAS or FETC node.
struct ReadingRow {
  const char* suffix;
  double (*value)(const Readings&);
};

// Suffixes are written as CanonicalHeader yields them, since they end up in row headers that Find
// compares exactly. MIN, MAX, LOW and HIGH give the plain reading, as do LOC and REM. The factor
// 3600 turns watt-hours into joules, so 2.4 becomes 8640. The lambdas capture nothing, which lets
// them convert to the plain function pointer in ReadingRow.
const ReadingRow kReadings[] = {
    {"VOLT", [](const Readings& r) { return r.volt; }},      {"VOLT:MIN", [](const Readings& r) { return r.volt; }},
    {"VOLT:MAX", [](const Readings& r) { return r.volt; }},  {"VOLT:LOW", [](const Readings& r) { return r.volt; }},
    {"VOLT:HIGH", [](const Readings& r) { return r.volt; }}, {"LOC:VOLT", [](const Readings& r) { return r.volt; }},
    {"REM:VOLT", [](const Readings& r) { return r.volt; }},  {"CURR", [](const Readings& r) { return r.curr; }},
    {"CURR:MIN", [](const Readings& r) { return r.curr; }},  {"CURR:MAX", [](const Readings& r) { return r.curr; }},
    {"CURR:LOW", [](const Readings& r) { return r.curr; }},  {"CURR:HIGH", [](const Readings& r) { return r.curr; }},
    {"POW", [](const Readings& r) { return r.pow; }},        {"POW:MIN", [](const Readings& r) { return r.pow; }},
    {"POW:MAX", [](const Readings& r) { return r.pow; }},    {"POW:LOW", [](const Readings& r) { return r.pow; }},
    {"POW:HIGH", [](const Readings& r) { return r.pow; }},   {"AHO", [](const Readings& r) { return r.ampHours; }},
    {"CAP", [](const Readings& r) { return r.ampHours; }},   {"WHO", [](const Readings& r) { return r.wattHours; }},
    {"ENER", [](const Readings& r) { return r.wattHours * 3600; }},
};

// Lists the settings first, then adds the reading rows. Headers must be in canonical short form:
// "SOUR:VOLT:LEV 5" arrives as "VOLT" and finds that row. A row without .deflt answers "0" until
// set, and an indexed one keeps a value per first argument, so steps 1 and 2 of ARB:UDEF:LEV do
// not overwrite each other.
CommandTable Build() {
  CommandTable table = {
      // output
      {.header = "OUTP", .kind = Kind::Bool},
      {.header = "OUTP:DEL:RISE"},
      {.header = "OUTP:DEL:FALL"},
      {.header = "OUTP:SYNC", .kind = Kind::Bool},
      {.header = "OUTP:PROT:WDOG", .kind = Kind::Bool},
      {.header = "OUTP:PROT:WDOG:DEL"},
      {.header = "SENS", .kind = Kind::Bool},  // remote sense
      {.header = "FUNC:MODE", .deflt = "FIX"},
      {.header = "PRI:TYPE", .deflt = "VOLT"},
      {.header = "VOLT:PRI"},
      {.header = "CURR:PRI"},
      // levels, limits and ranges
      {.header = "VOLT"},
      {.header = "VOLT:LIM"},
      {.header = "VOLT:LIM:POS"},
      {.header = "VOLT:LIM:NEG"},
      {.header = "VOLT:RANG", .deflt = "100"},
      {.header = "CURR"},
      {.header = "CURR:LIM", .deflt = "20"},  // the KM2100's current range
      {.header = "CURR:LIM:POS"},
      {.header = "CURR:LIM:NEG"},
      {.header = "CURR:RANG", .deflt = "20"},  // the KM3300's current range
      {.header = "POW"},
      {.header = "POW:LIM"},
      {.header = "POW:LIM:POS"},
      {.header = "POW:LIM:NEG"},
      {.header = "POW:RANG"},
      {.header = "RES"},
      {.header = "SINK:RES"},
      {.header = "SINK:RES:STAT", .kind = Kind::Bool},
      // protection and slopes
      {.header = "VOLT:PROT"},
      {.header = "VOLT:PROT:STAT", .kind = Kind::Bool},
      {.header = "VOLT:RISE"},
      {.header = "VOLT:FALL"},
      {.header = "VOLT:SLEW:POS"},
      {.header = "VOLT:SLEW:NEG"},
      {.header = "CURR:SLEW:POS"},
      {.header = "CURR:SLEW:NEG"},
      {.header = "POW:SLEW:POS"},
      {.header = "POW:SLEW:NEG"},
      // triggers
      {.header = "VOLT:TRIG"},
      {.header = "CURR:TRIG"},
      {.header = "POW:TRIG"},
      {.header = "RES:TRIG"},
      {.header = "TRIG:ACQ:SOUR", .deflt = "IMM"},
      {.header = "TRIG:ARB:SOUR", .deflt = "IMM"},
      {.header = "TRIG:DLOG:SOUR", .deflt = "IMM"},
      {.header = "TRIG:ELOG:SOUR", .deflt = "IMM"},
      // list (arbitrary waveform): steps by index
      {.header = "ARB:FUNC:SHAP", .deflt = "UDEF"},
      {.header = "ARB:FUNC:TYPE", .deflt = "VOLT"},
      {.header = "ARB:UDEF:TRI"},
      {.header = "ARB:UDEF:REP"},
      {.header = "ARB:UDEF:COUN", .deflt = "1"},
      {.header = "ARB:COUN", .deflt = "1"},
      {.header = "ARB:UDEF:LEV", .indexed = true},
      {.header = "ARB:UDEF:DWEL", .indexed = true},
      {.header = "ARB:UDEF:SLEW", .indexed = true},
      {.header = "ARB:TERM:LAST", .kind = Kind::Bool},
      {.header = "ARB:SAVE"},
      {.header = "ARB:REC"},
  };
  // MEAS and FETC get the same rows because a reading is computed on request; there is no earlier
  // acquisition for FETC to return.
  for (const char* prefix : {"MEAS", "FETC"}) {
    table.push_back({.header = prefix, .query = [](ScpiInstrument& in, const Args&) { return FiveReadings(in); }});
    // Each handler copies the function pointer, so it does not depend on the loop variable.
    for (const ReadingRow& row : kReadings)
      table.push_back({.header = std::string(prefix) + ":" + row.suffix,
                       .query = [value = row.value](ScpiInstrument& in, const Args&) {
                         // Read runs when the query arrives, so "VOLT 5;MEAS:VOLT?" already
                         // answers 5. Query arguments are ignored.
                         return FormatNumber(value(Read(in)));
                       }});
  }
  return table;
}

}  // namespace

// Built on the first call and then shared. Instruments keep a pointer to the table and Find
// returns pointers to its rows, so it must not change or move afterwards.
const CommandTable& PowerSourceTable() {
  static const CommandTable table = Build();
  return table;
}

}  // namespace znsim::km
