// What the simulated meter has logged, and its replies to the log queries. The logs
// follow a fixed pattern, record i holding
//   voltage = 12 + 0.25 * (i % 4), current = 2 + 0.125 * (i % 4), power = their product,
// the energy log the same voltage and current. State keys (lower case, kept by *RST):
#pragma once
#include <string>
#include <vector>

#include "sim/km_models/log_replies.h"
#include "sim/km_models/scpi_instrument.h"

namespace znsim::km {

inline constexpr const char* kDataLogPointsKey = "dlog_points";    // records of the data log, default 10
inline constexpr const char* kEnergyLogPointsKey = "elog_points";  // records of the energy log, default 8

std::vector<DataLogRecord> DataLogOf(ScpiInstrument& in);
std::vector<EnergyLogRecord> EnergyLogOf(ScpiInstrument& in);

// "FETC:DLOG:DATA? <start>,<count>": count records from start ("MAX" or none: all).
std::string FetchDataLog(ScpiInstrument& in, const Args& args);
// "FETC:ELOG:ARR:DATA?": the whole energy log as a block (the line feed follows as
// after every reply).
std::string FetchEnergyLog(ScpiInstrument& in);

// "DLOG:VOLT?", "ELOG:CURR:MAX?" and the like: the mean, minimum or maximum of one
// quantity of a log; "0" for an empty log.
enum class Extreme { kMean, kMin, kMax };
std::string DataLogValue(ScpiInstrument& in, bool voltage, Extreme extreme);
std::string EnergyLogValue(ScpiInstrument& in, bool voltage, Extreme extreme);

}  // namespace znsim::km
