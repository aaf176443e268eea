// The arbitrary-waveform source. Its trigger source, function, shape, repeat count and
// memories are the list rows of the power source (TRIG:ARB:SOUR, ARB:FUNC:TYPE,
// ARB:FUNC:SHAP, ARB:COUN, ARB:SAVE, ARB:REC) and, for the KM3300's "ARB:FUNC", the
// load's row; the KM3300's "ARB:TYPE" is another name of ARB:FUNC:SHAP. Added here: the
// run state ("ARB?", 1 after "TRIG:ARB"), zoom, end state and the waveform-file
// transfer: "ARB:BEGIN <name>" keeps the name as "ARB:FILE" and the transfer is done at
// once, so "ARB:FILE:STAT?" answers 1 after it and 0 before (a test may set the
// lower-case key "arb_file_stat" instead).
#include "sim/km_models/km_models.h"
#include "sim/km_models/km_tables.h"

namespace znsim::km {

namespace {

using Row = CommandRow;
using Scope = CommandRow::Scope;

// A row that keeps its setting under another header of the selected channel.
Row Alias(const char* header, const char* target) {
  return Row{.header = header,
             .query = [target](ScpiInstrument& in, const Args&) { return in.Setting(target); },
             .command = [target](ScpiInstrument& in, const Args& args) {
               if (args.empty()) in.QueueError(-109, "Missing parameter");
               else in.State()[ChannelKey(in.Channel(), target)] = args.front();
             }};
}

}  // namespace

const CommandTable& WaveformTable() {
  static const CommandTable table = {
      {.header = "TRIG:ARB",
       .command = [](ScpiInstrument& in, const Args&) { in.State()[ChannelKey(in.Channel(), "ARB")] = "1"; }},
      {.header = "ARB", .query = [](ScpiInstrument& in, const Args&) {
         return in.StateOr(ChannelKey(in.Channel(), "ARB"), "0");
       }},
      Alias("ARB:TYPE", "ARB:FUNC:SHAP"),
      {.header = "ARB:ZOOM:COF", .deflt = "1"},
      {.header = "ARB:TERM", .deflt = "NORM"},
      {.header = "ARB:BEG",
       .command = [](ScpiInstrument& in, const Args& args) {
         if (args.empty()) in.QueueError(-109, "Missing parameter");
         else in.State()[ChannelKey(in.Channel(), "ARB:FILE")] = args.front();
       }},
      {.header = "ARB:FILE:STAT", .query = [](ScpiInstrument& in, const Args&) {
         const bool sent = in.State().count(ChannelKey(in.Channel(), "ARB:FILE")) != 0;
         return in.StateOr("arb_file_stat", sent ? "1" : "0");
       }},
  };
  return table;
}

}  // namespace znsim::km
