#include "wrappers/km1800/keyword_maps.h"

#include "platform/shell_strings.h"

namespace zn::km1800 {

namespace {

template <typename Row>
bool Accepts(const Row& row, const char* text) {
  for (const char* name : row.names)
    if (name && StrCmpIA(text, name) == 0) return true;
  return false;
}

const LimitRow kLimits[] = {
    {{""}, "VOLT %s", "VOLT?", "CURR %s"},
    {{"MinLim", "LoLim", "LowLim", "MinLimit", "LoLimit", "LowLimit"},
     "VOLT:LIM:LOW %s", "VOLT:LIM:LOW?", "CURR:LIM:NEG %s"},
    {{"MaxLim", "HiLim", "MaxLimit", "HiLimit"}, "VOLT:LIM:HIGH %s", "VOLT:LIM:HIGH?", "CURR:LIM:POS %s"},
    {{"LIM", "Limit"}, "VOLT:LIM %s", "VOLT:LIM?", "CURR:LIM %s"},
    {{"MAX"}, "VOLT:LIM %s", nullptr, "CURR:LIM %s"},
    {{"LimHigh"}, nullptr, "VOLT:LIM?", nullptr},
    {{"OffVolt"}, "OFF:VOLT %s", "OFF:VOLT?", nullptr},
    {{"OffVoltage", "VOff"}, "OFF:VOLT %s", nullptr, nullptr},
    {{"OffV", "off"}, nullptr, "OFF:VOLT?", nullptr},
};

}  // namespace

const char* FindAlias(std::span<const Alias> rows, const char* text) {
  if (!text) return nullptr;
  for (const Alias& row : rows)
    if (Accepts(row, text)) return row.keyword;
  return nullptr;
}

const LimitRow* FindLimit(const char* name) {
  if (!name) return nullptr;
  for (const LimitRow& row : kLimits)
    if (Accepts(row, name)) return &row;
  return nullptr;
}

const std::array<Alias, 2> kPriorityKeywords = {{
    {{"0", "CC", "CURR"}, "CC"},
    {{"1", "CV", "VOLT"}, "CV"},
}};

const std::array<Alias, 4> kSourceFuncModes = {{
    {{"FIX", "FIXED"}, "FIX"},
    {{"LIST"}, "LIST"},
    {{"BAT", "BATT", "BATTERY"}, "BAT"},
    {{"TEST", "PROG", "PROGRAM"}, "TEST"},
}};

const std::array<Alias, 2> kTriggerSources = {{
    {{"BUS"}, "BUS"},
    {{"MAN", "MANU", "MANual"}, "MAN"},
}};

const std::array<Alias, 2> kTriggerKinds = {{
    {{"List"}, "TRIG:LIST:SOUR %s"},
    {{"BATT", "BATTERY"}, "TRIG:BATT:SOUR %s"},
}};

const std::array<Alias, 4> kListModes = {{
    {{"CV", "VOLT"}, "VOLT"},
    {{"CC", "CURR"}, "CURR"},
    {{"CP", "CW", "POW"}, "POW"},
    {{"CR", "RES"}, "RES"},
}};

const std::array<Alias, 4> kListRanges = {{
    {{"VMin", "VLow", "VoltMin", "VoltLow"}, "LIST:VOLT:LIM:LOW %s"},
    {{"VMax", "VHigh", "VoltMax", "VoltHigh"}, "LIST:VOLT:LIM:HIGH %s"},
    {{"IMin", "ILow", "CurrMin", "CurrLow"}, "LIST:CURR:LIM:NEG %s"},
    {{"IMax", "IHigh", "CurrMax", "CurrHigh"}, "LIST:CURR:LIM:POS %s"},
}};

const std::array<Alias, 2> kResistanceKinds = {{
    {{"SINK"}, "SINK:RES %s"},
    {{"STAT", "STATE"}, "SINK:RES:STAT %s"},
}};

const std::array<Alias, 3> kLimitNames = {{
    {{"LLim", "LLimit", "LoLim", "LoLimit", "LowLim", "LowLimit", "MinLim", "MinLimit"}, "LIM:NEG"},
    {{"HLim", "HLimit", "HiLim", "HiLimit", "HighLim", "HighLimit", "MaxLim", "MaxLimit"}, "LIM:POS"},
    {{"Lim", "Limit"}, "LIM"},
}};

const std::array<Alias, 1> kTraceStops = {{
    {{"NEV", "NEVer"}, "NEV"},
}};

const std::array<Alias, 3> kTraceFeeds = {{
    {{"VOLT", "VOLTage"}, "1"},
    {{"CURR", "CURRent"}, "2"},
    {{"BOTH"}, "3"},
}};

const std::array<Alias, 8> kLoadFunctions = {{
    {{"CV", "VOLT", "VOLTATE"}, "VOLT"},
    {{"CC", "CURR", "CURRENT"}, "CURR"},
    {{"CP", "POW", "POWER"}, "POW"},
    {{"CR", "RES", "RESISTANCE"}, "RES"},
    {{"CVCC", "CV+CC", "CCCV", "CC+CV"}, "CV+CC"},
    {{"CCCR", "CC+CR", "CRCC", "CR+CC"}, "CC+CR"},
    {{"CVCR", "CV+CR", "CRCV", "CR+CV"}, "CV+CR"},
    {{"CVCCCPCR", "CV+CC+CP+CR"}, "CV+CC+CP+CR"},
}};

const std::array<Alias, 4> kLoadFunctionCodes = {{
    {{"CV", "VOLT", "VOLTAGE"}, "CV"},
    {{"CC", "CURR", "CURRENT"}, "CC"},
    {{"CP", "POW", "POWER"}, "CP"},
    {{"CR", "RES", "RESISTANCE"}, "CR"},
}};

const std::array<Alias, 4> kLoadFuncModes = {{
    {{"FIX", "FIXED"}, "0"},
    {{"LIST"}, "1"},
    {{"BAT", "BATT", "BATTERY"}, "2"},
    {{"TEST", "PROG", "PROGRAM"}, "3"},
}};

const std::array<Alias, 2> kMeasurementResets = {{
    {{"AH", "AHO", "AHOur"}, "SENS:AHO:RES"},
    {{"WH", "WHO", "WHOur"}, "SENS:WHO:RES"},
}};

const std::array<Alias, 1> kDataLogKind = {{
    {{"DLOG"}, "DLOG"},
}};

}  // namespace zn::km1800
