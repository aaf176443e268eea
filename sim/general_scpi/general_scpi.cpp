// The general instrument's table: identification and errors from the KM family's system
// rows, and readings that follow the settings: a source or load reads back the level it
// was set to while its output or input is on.
#include "sim/general_scpi/general_scpi.h"

#include <mutex>

#include "sim/km_models/km_tables.h"

namespace znsim::general {

namespace {

using km::Args;
using km::CommandRow;
using km::CommandTable;
using km::ScpiInstrument;

bool Enabled(ScpiInstrument& in) { return in.NumberSetting("OUTP") != 0 || in.NumberSetting("INP") != 0; }

// A reading of the level set under header: that level while enabled, else 0.
CommandRow Reading(const char* header, const char* level) {
  return CommandRow{.header = header, .query = [level](ScpiInstrument& in, const Args&) {
                      return Enabled(in) ? km::FormatNumber(in.NumberSetting(level)) : std::string("0");
                    }};
}

CommandRow Power(const char* header) {
  return CommandRow{.header = header, .query = [](ScpiInstrument& in, const Args&) {
                      return Enabled(in) ? km::FormatNumber(in.NumberSetting("VOLT") * in.NumberSetting("CURR"))
                                         : std::string("0");
                    }};
}

const CommandTable& GeneralTable() {
  static const CommandTable table = {
      {.header = "*IDN", .query = [](ScpiInstrument&, const Args&) { return std::string(kIdentity); }},
      {.header = "OUTP", .kind = CommandRow::Kind::Bool},
      {.header = "INP", .kind = CommandRow::Kind::Bool},
      Reading("MEAS:VOLT", "VOLT"),
      Reading("MEAS:CURR", "CURR"),
      Power("MEAS:POW"),
      Reading("FETC:VOLT", "VOLT"),
      Reading("FETC:CURR", "CURR"),
      Power("FETC:POW"),
      // The meter's readings: what the test or the script put under the "SIM" headers.
      {.header = "READ", .query = [](ScpiInstrument& in, const Args&) { return in.Setting("SIM:READ"); }},
      {.header = "TRAC:DATA",
       .query = [](ScpiInstrument& in, const Args&) { return in.StateOr("trace", "1.5,1.6,1.7"); }},
  };
  return table;
}

// This library stays loaded (-z nodelete), as the KM models' does.
__attribute__((constructor)) void RegisterAtLoad() { RegisterModel(); }

}  // namespace

void RegisterModel() {
  static std::once_flag once;
  std::call_once(once, [] {
    const km::ModelInfo info{.name = kModel, .product = "GS1000", .serial = "GS000042", .firmware = "2.10",
                             .productType = "1000", .channels = 4};
    Hub::Get().RegisterModel(kModel, [info](const std::string& resource) -> std::unique_ptr<Instrument> {
      // The general table first: its rows take precedence over the system rows.
      return std::make_unique<ScpiInstrument>(resource, info,
                                              std::vector<const CommandTable*>{&GeneralTable(), &km::SystemTable()});
    });
  });
}

}  // namespace znsim::general
