// The name and alias tables of the KM1800 wrappers, as data. Every table compares the
// caller's text with each accepted form without regard to letter case and without
// trimming; the first row that matches decides.
#pragma once
#include <array>
#include <span>

namespace zn::km1800 {

struct Alias {
  std::array<const char*, 8> names;  // unused places stay null
  const char* keyword;
};

// The keyword of the first row that accepts text, or null (also for a null text).
const char* FindAlias(std::span<const Alias> rows, const char* text);

// Limit names of SetVoltage, GetVoltage and SetCurrent: the command of each operation;
// a null set form means the form of a name outside the table, a null query no query.
struct LimitRow {
  std::array<const char*, 8> names;
  const char* setVoltage;  // "VOLT:LIM:LOW %s"
  const char* getVoltage;  // "VOLT:LIM:LOW?"
  const char* setCurrent;  // "CURR:LIM:NEG %s"
};
inline constexpr const char* kOtherSetVoltage = "VOLT:%s %s";  // name, value
inline constexpr const char* kOtherSetCurrent = "CURR:%s %s";
// The row that accepts the name, or null.
const LimitRow* FindLimit(const char* name);

// The power source and the load.
extern const std::array<Alias, 2> kPriorityKeywords;    // "CC", "CV"; else the empty keyword
extern const std::array<Alias, 4> kSourceFuncModes;     // FIX, LIST, BAT, TEST; else the empty keyword
extern const std::array<Alias, 2> kTriggerSources;      // BUS, MAN; else the text unchanged
extern const std::array<Alias, 2> kTriggerKinds;        // the command by kind; else "TRIG:SOUR %s"
extern const std::array<Alias, 4> kListModes;           // VOLT, CURR, POW, RES; else unchanged
extern const std::array<Alias, 4> kListRanges;          // the command by name; else refused
extern const std::array<Alias, 2> kResistanceKinds;     // the command by kind; else "RES %s"
extern const std::array<Alias, 3> kLimitNames;          // the KM2100 limit aliases; else unchanged
extern const std::array<Alias, 1> kTraceStops;          // "NEV", "NEVer": the peers are told
extern const std::array<Alias, 3> kTraceFeeds;          // "1" voltage, "2" current, "3" both
inline constexpr const char* kDefaultTriggerKind = "TRIG:SOUR %s";
inline constexpr const char* kDefaultResistance = "RES %s";

// The load.
extern const std::array<Alias, 8> kLoadFunctions;       // SetFunction; else the text as given
extern const std::array<Alias, 4> kLoadFunctionCodes;   // GetFunction; else the reply as read
extern const std::array<Alias, 4> kLoadFuncModes;       // SetFuncMode codes "0".."3"; else "0"

// The meter.
extern const std::array<Alias, 2> kMeasurementResets;   // ResetMeasurement; else nothing sent
extern const std::array<Alias, 1> kDataLogKind;         // Initiate: "DLOG" takes the value

}  // namespace zn::km1800
