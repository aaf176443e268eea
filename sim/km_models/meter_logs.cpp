/*
 * Makes up the meter's logs from the record index and turns them into query replies. Nothing is
 * stored but the two record counts in the instrument's state: each query builds its log afresh, so
 * a changed count shows in the next reply. The fetch functions pass the records to the formatters
 * of log_replies.h, while the value functions pull out one quantity and reduce it to a single
 * number.
 */
#include "sim/km_models/meter_logs.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <numeric>

namespace znsim::km {

namespace {

// Zero, a negative count or text that is not a number all give an empty log.
size_t Points(ScpiInstrument& in, const char* key, const char* deflt) {
  const long n = std::strtol(in.StateOr(key, deflt).c_str(), nullptr, 10);
  return n > 0 ? static_cast<size_t>(n) : 0;
}

// The steps of 0.25 here and 0.125 in Curr are exact in binary, so the energy log's floats hold
// the same values as the data log's doubles. Record 5 has 12.25 and 2.125.
double Volt(size_t i) { return 12.0 + 0.25 * static_cast<double>(i % 4); }
double Curr(size_t i) { return 2.0 + 0.125 * static_cast<double>(i % 4); }

bool IsMax(const std::string& text) {
  std::string upper = text;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper == "MAX" || upper == "MAXIMUM";
}

std::string Summary(std::vector<double> values, Extreme extreme) {
  // Without this, min_element and max_element would return an end iterator to dereference, and the
  // mean would divide by zero.
  if (values.empty()) return "0";
  switch (extreme) {
    case Extreme::kMin:
      return LogNumber(*std::min_element(values.begin(), values.end()));
    case Extreme::kMax:
      return LogNumber(*std::max_element(values.begin(), values.end()));
    case Extreme::kMean:
      break;
  }
  return LogNumber(std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size()));
}

}  // namespace

std::vector<DataLogRecord> DataLogOf(ScpiInstrument& in) {
  std::vector<DataLogRecord> log(Points(in, kDataLogPointsKey, "10"));
  for (size_t i = 0; i < log.size(); ++i) log[i] = {Volt(i), Curr(i), Volt(i) * Curr(i)};
  return log;
}

std::vector<EnergyLogRecord> EnergyLogOf(ScpiInstrument& in) {
  std::vector<EnergyLogRecord> log(Points(in, kEnergyLogPointsKey, "8"));
  for (size_t i = 0; i < log.size(); ++i) log[i] = {static_cast<float>(Volt(i)), static_cast<float>(Curr(i))};
  return log;
}

std::string FetchDataLog(ScpiInstrument& in, const Args& args) {
  std::vector<DataLogRecord> log = DataLogOf(in);
  // Limiting start to the log size keeps the subtraction below from wrapping; a start past the end
  // gives an empty reply. With 10 records, "8,5" leaves 2 after start, so records 8 and 9 are
  // returned.
  const size_t start = args.size() > 0 ? std::min<size_t>(std::strtoul(args[0].c_str(), nullptr, 10), log.size()) : 0;
  size_t count = log.size() - start;
  if (args.size() > 1 && !IsMax(args[1])) count = std::min<size_t>(count, std::strtoul(args[1].c_str(), nullptr, 10));
  return DataLogReply(std::vector<DataLogRecord>(log.begin() + static_cast<long>(start),
                                                 log.begin() + static_cast<long>(start + count)));
}

std::string FetchEnergyLog(ScpiInstrument& in) { return EnergyLogBlock(EnergyLogPayload(EnergyLogOf(in)), false); }

// The mean covers the whole log, partial cycles included: the default 10 records give a mean
// voltage of 12.325.
std::string DataLogValue(ScpiInstrument& in, bool voltage, Extreme extreme) {
  std::vector<double> values;
  for (const DataLogRecord& r : DataLogOf(in)) values.push_back(voltage ? r.volt : r.curr);
  return Summary(std::move(values), extreme);
}

std::string EnergyLogValue(ScpiInstrument& in, bool voltage, Extreme extreme) {
  std::vector<double> values;
  for (const EnergyLogRecord& r : EnergyLogOf(in)) values.push_back(voltage ? r.volt : r.curr);
  return Summary(std::move(values), extreme);
}

}  // namespace znsim::km
