// The command tables of the simulated KM1800. Rows are only needed where a command does
// more than store its argument or a query answers more than the stored value (the
// ScpiInstrument rules); the rest is stored per channel as sent.
#include <cctype>
#include <cstdlib>

#include "sim/km1800_model/km1800_model.h"
#include "sim/km1800_model/km1800_tables.h"
#include "sim/km_models/km_models.h"

namespace znsim::km1800 {

namespace {

using km::Args;
using km::ScpiInstrument;
using Row = km::CommandRow;
using Kind = km::CommandRow::Kind;
using Scope = km::CommandRow::Scope;

// A value under kIdnKey replaces the whole reply; otherwise the four model texts are joined with
// commas in the order maker, product, serial, firmware.
std::string Identity(ScpiInstrument& in) {
  const km::ModelInfo& m = in.Info();
  return in.StateOr(kIdnKey, m.maker + "," + m.product + "," + m.serial + "," + m.firmware);
}

// "CHAN 2" or "CHAN CH2".
void SelectChannel(ScpiInstrument& in, const Args& args) {
  // A missing argument becomes an empty name, which the digit check below turns into an error.
  std::string name = args.empty() ? "" : args.front();
  // The length test requires something after the prefix: "ch2" becomes "2", while a bare "CH"
  // stays whole and fails the digit check. The casts matter because toupper and isdigit are
  // undefined for negative char values.
  if (name.size() > 2 && std::toupper(static_cast<unsigned char>(name[0])) == 'C' &&
      std::toupper(static_cast<unsigned char>(name[1])) == 'H')
    name.erase(0, 2);
  // Only the first character is checked, so "-1" and "x" are refused here, whereas "0" or "9" go
  // on to the instrument, which does the range check and queues its own error.
  if (name.empty() || !std::isdigit(static_cast<unsigned char>(name[0]))) {
    in.QueueError(-224, "Illegal parameter value");
    return;
  }
  in.SelectChannel(std::atoi(name.c_str()));
}

// A command without arguments that sets a flag, and the query that reads it back.
Row Flag(const std::string& header) {
  // The header is captured by value because the row outlives this call in a static table. Both
  // handlers must build the same key, for example "CH1:OUTP:SDS:SURG:SUPP", or the query would
  // miss what the command set.
  return Row{.header = header,
             .query = [header](ScpiInstrument& in, const Args&) {
               return in.StateOr(km::ChannelKey(in.Channel(), header), "0");
             },
             .command = [header](ScpiInstrument& in, const Args&) {
               in.State()[km::ChannelKey(in.Channel(), header)] = "1";
             }};
}

// An event: accepted without arguments, nothing kept but a count under a test key.
Row Event(const std::string& header, const std::string& countKey) {
  return Row{.header = header, .command = [countKey](ScpiInstrument& in, const Args&) {
               // A missing key counts as 0, so the first event stores "1" and the next "2". The
               // key has no channel prefix, so events on all channels add to one count.
               in.State()[countKey] = std::to_string(std::atoi(in.StateOr(countKey, "0").c_str()) + 1);
             }};
}

// The value argument is a plain function pointer, so only lambdas without captures can be passed;
// the channel is handed in for readings that depend on it.
Row ReadingRow(const std::string& header, double (*value)(const Readings&, int channel)) {
  return Row{.header = header, .query = [value](ScpiInstrument& in, const Args&) {
               return km::FormatNumber(value(ReadingsOf(in, in.Channel()), in.Channel()));
             }};
}

// The actual count, once stored, wins over the TRAC:POIN setting. With TRAC:POIN 25 and no stored
// count the result is 25; after TRAC:CLE it is 0, and a new TRAC:POIN does not change that while
// the key exists. The count is shared by the channels, but TRAC:POIN is kept per channel.
int TraceCount(ScpiInstrument& in) {
  return std::atoi(in.StateOr(kTraceActualKey, in.Setting("TRAC:POIN")).c_str());
}

// The setting is stored as sent, so it is put through the header rules here to give long and
// lower-case spellings one keyword, upper case and short.
std::string TraceFeed(ScpiInstrument& in) { return km::CanonicalHeader(in.Setting("TRAC:FEED:SEL")); }

Row TraceData(const std::string& header) {
  return Row{.header = header, .query = [](ScpiInstrument& in, const Args&) {
               // Channel, feed and count are read at each query, so a changed setting shows in the
               // next reply.
               return TraceText(in.Channel(), TraceFeed(in), TraceCount(in));
             }};
}

}  // namespace

// Built on the first call and kept for the life of the process, since instruments hold pointers to
// their tables rather than copies.
const km::CommandTable& SystemTable() {
  // The Global rows are stored under the bare header, so selecting another channel does not change
  // their answer; FUNC:MODE is kept per channel. SYST:REM and SYST:LOC write the same key, so the
  // later one wins.
  static const km::CommandTable table = {
      {.header = "*IDN", .query = [](ScpiInstrument& in, const Args&) { return Identity(in); }},
      {.header = "*RST", .command = [](ScpiInstrument& in, const Args&) { in.Reset(); }},
      {.header = "*CLS", .command = [](ScpiInstrument& in, const Args&) { in.ClearStatus(); }},
      Event("*TRG", "triggers"),
      {.header = "SYST:ERR", .query = [](ScpiInstrument& in, const Args&) { return in.NextError(); }},
      {.header = "CHAN",
       .query = [](ScpiInstrument& in, const Args&) { return std::to_string(in.Channel()); },
       .command = [](ScpiInstrument& in, const Args& args) { SelectChannel(in, args); }},
      {.header = "SYST:FUNC", .deflt = "SOUR", .scope = Scope::Global},
      {.header = "SYST:DEV:TYPE",
       .query = [](ScpiInstrument& in, const Args&) { return in.StateOr(kDeviceTypeKey, in.Info().productType); }},
      {.header = "SYST:REM", .command = [](ScpiInstrument& in, const Args&) { in.State()[kRemoteKey] = "1"; }},
      {.header = "SYST:LOC", .command = [](ScpiInstrument& in, const Args&) { in.State()[kRemoteKey] = "0"; }},
      {.header = "PAR:ROLE", .deflt = "SING", .scope = Scope::Global},
      Event("PROT:CLE", "protection_clears"),
      {.header = "FUNC:MODE", .deflt = "FIX"},
  };
  return table;
}

const km::CommandTable& SourceTable() {
  // The range rows exist for their defaults, as an unset query would otherwise answer "0".
  // Temperatures differ by channel, 26 on channel 1 and 27 on channel 2. The REC:ENER rows turn
  // watt-hours into joules: 1.5 Wh reads as 5400.
  static const km::CommandTable table = {
      {.header = "OUTP", .kind = Kind::Bool},
      {.header = "OUTP:REVE"},
      {.header = "OUTP:SDS"},
      {.header = "OUTP:SDS:ENAB", .kind = Kind::Bool},
      Flag("OUTP:SDS:SURG:SUPP"),
      {.header = "OUTP:PROT:WDOG", .kind = Kind::Bool},
      {.header = "SENS:REM", .kind = Kind::Bool},
      {.header = "VOLT:RANG", .deflt = "80"},
      {.header = "CURR:RANG", .deflt = "20"},
      {.header = "LIST:STAT", .kind = Kind::Bool},
      {.header = "FETC",
       .query =
           [](ScpiInstrument& in, const Args&) {
             // One call supplies all five fields, so they belong to the same set of readings.
             const Readings r = ReadingsOf(in, in.Channel());
             return km::FormatNumber(r.volt) + "," + km::FormatNumber(r.curr) + "," + km::FormatNumber(r.pow) + "," +
                    km::FormatNumber(r.ampHours) + "," + km::FormatNumber(r.wattHours);
           }},
      ReadingRow("MEAS:AHO", [](const Readings& r, int) { return r.ampHours; }),
      ReadingRow("MEAS:WHO", [](const Readings& r, int) { return r.wattHours; }),
      ReadingRow("MEAS:TEMP", [](const Readings&, int channel) { return 25.0 + channel; }),
      ReadingRow("FETC:TEMP", [](const Readings&, int channel) { return 25.0 + channel; }),
      ReadingRow("SERV:MEAS:LOC:VOLT", [](const Readings& r, int) { return r.volt; }),
      ReadingRow("SERV:FETC:LOC:VOLT", [](const Readings& r, int) { return r.volt; }),
      ReadingRow("SERV:MEAS:REM:VOLT", [](const Readings& r, int) { return r.volt; }),
      ReadingRow("SERV:FETC:REM:VOLT", [](const Readings& r, int) { return r.volt; }),
      ReadingRow("MEAS:REC:ENER", [](const Readings& r, int) { return r.wattHours * 3600; }),
      ReadingRow("FETC:REC:ENER", [](const Readings& r, int) { return r.wattHours * 3600; }),
  };
  return table;
}

const km::CommandTable& LoadTable() {
  // FUNC has no handler here, so its argument is answered as it was sent; the table of the same
  // name in znsim::km translates "CC" to "CURR" instead.
  static const km::CommandTable table = {
      {.header = "INP", .kind = Kind::Bool},
      {.header = "INP:SHOR", .kind = Kind::Bool},
      {.header = "INP:REV"},
      {.header = "INP:SDS"},
      {.header = "INP:SDS:ENAB", .kind = Kind::Bool},
      Flag("INP:SDS:SURG:SUPP"),
      {.header = "FUNC", .deflt = "CC"},
  };
  return table;
}

const km::CommandTable& TraceTable() {
  // TRAC:CLE stores a count of "0" rather than removing the key, because without the key
  // TraceCount would fall back to TRAC:POIN. Both DATA spellings give the same reply.
  static const km::CommandTable table = {
      {.header = "TRAC:POIN", .deflt = "10"},
      {.header = "TRAC:POIN:ACT",
       .query = [](ScpiInstrument& in, const Args&) { return std::to_string(TraceCount(in)); }},
      {.header = "TRAC:FEED:SEL", .deflt = "VOLT"},
      {.header = "TRAC:FEED:CONT", .deflt = "NEXT"},
      TraceData("TRAC:DATA"),
      TraceData("TRACE:DATA"),
      {.header = "TRAC:CLE", .command = [](ScpiInstrument& in, const Args&) { in.State()[kTraceActualKey] = "0"; }},
      Event("SENS:AHO:RES", "aho_resets"),
      Event("SENS:WHO:RES", "who_resets"),
  };
  return table;
}

}  // namespace znsim::km1800
