// Identification, the device function, status words, the error queue and channel
// selection: what every KM instrument answers.
#include <cctype>

#include "sim/km_models/km_models.h"
#include "sim/km_models/km_tables.h"

namespace znsim::km {

namespace {

using Row = CommandRow;
using Scope = CommandRow::Scope;

// A text stored under kIdnKey replaces the whole answer. Otherwise the four fields are joined, for
// a KM2100 with default fields "ZN,KM2100,SN000001,1.00".
std::string Identity(ScpiInstrument& in) {
  const ModelInfo& m = in.Info();
  return in.StateOr(kIdnKey, m.maker + "," + m.product + "," + m.serial + "," + m.firmware);
}

// "2", "CH2" or "ch2".
void SelectByName(ScpiInstrument& in, const Args& args) {
  // A missing argument becomes an empty name, which the digit test below turns into an error.
  std::string name = args.empty() ? "" : args.front();
  // The length test asks for a character after the prefix, so a bare "CH" is not stripped and
  // fails the digit test.
  if (name.size() > 2 && std::toupper(static_cast<unsigned char>(name[0])) == 'C' &&
      std::toupper(static_cast<unsigned char>(name[1])) == 'H')
    name.erase(0, 2);
  // Rejects names that do not start with a digit, such as "-1" or "ABC", before atoi sees them. A
  // number outside the model's channels is refused by SelectChannel instead, with -222.
  if (name.empty() || !std::isdigit(static_cast<unsigned char>(name[0]))) {
    in.QueueError(-224, "Illegal parameter value");
    return;
  }
  in.SelectChannel(std::atoi(name.c_str()));
}

// Answers the stored word without clearing it. The handler keeps the pointer, not the text, so key
// must last as long as the table.
Row StatusWord(const char* header, const char* key) {
  return Row{.header = header, .query = [key](ScpiInstrument& in, const Args&) { return in.StateOr(key, "0"); }};
}

}  // namespace

const CommandTable& SystemTable() {
  // *RST and *CLS do separate work: the first erases settings and returns to channel 1 but keeps
  // queued errors, the second only empties the queue. Rows of Global scope are stored without a
  // channel, so selecting another one does not change their answer.
  static const CommandTable table = {
      {.header = "*IDN", .query = [](ScpiInstrument& in, const Args&) { return Identity(in); }},
      {.header = "*RST", .command = [](ScpiInstrument& in, const Args&) { in.Reset(); }},
      {.header = "*CLS", .command = [](ScpiInstrument& in, const Args&) { in.ClearStatus(); }},
      {.header = "*OPC", .query = [](ScpiInstrument&, const Args&) { return std::string("1"); }},
      {.header = "SYST:ERR", .query = [](ScpiInstrument& in, const Args&) { return in.NextError(); }},
      StatusWord("STAT:QUES", kQuesKey),
      StatusWord("STAT:QUES:COND", kQuesKey),
      StatusWord("STAT:OPER", kOperKey),
      StatusWord("STAT:OPER:COND", kOperKey),
      {.header = "PROD:TYPE",
       .query = [](ScpiInstrument& in, const Args&) { return in.StateOr(kProductTypeKey, in.Info().productType); }},
      {.header = "SYST:ANTI:ACCE",
       .query = [](ScpiInstrument& in, const Args&) { return in.StateOr(kReverseKey, "0"); }},
      {.header = "SYST:FUNC", .deflt = "SOUR", .scope = Scope::Global},  // SOUR or LOAD
      {.header = "SYST:MACH:MODE", .deflt = "SOURCE_C", .scope = Scope::Global},
      {.header = "PAR:ROLE", .deflt = "SING", .scope = Scope::Global},
      {.header = "PAR:NUM", .deflt = "1", .scope = Scope::Global},
      {.header = "FORM", .deflt = "ASC", .scope = Scope::Global},
      {.header = "INST:NSEL",
       .query = [](ScpiInstrument& in, const Args&) { return std::to_string(in.Channel()); },
       .command = [](ScpiInstrument& in, const Args& args) { SelectByName(in, args); }},
      {.header = "INST",
       .query = [](ScpiInstrument& in, const Args&) { return "CH" + std::to_string(in.Channel()); },
       .command = [](ScpiInstrument& in, const Args& args) { SelectByName(in, args); }},
      {.header = "INST:SEL",
       .query = [](ScpiInstrument& in, const Args&) { return "CH" + std::to_string(in.Channel()); },
       .command = [](ScpiInstrument& in, const Args& args) { SelectByName(in, args); }},
  };
  return table;
}

}  // namespace znsim::km
