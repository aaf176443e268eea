#include "wrappers/km1800/reading_names.h"

#include <string>

#include "platform/shell_strings.h"
#include "platform/text.h"

namespace zn::km1800 {

namespace {

constexpr ReadingWay Driver(int type) { return {Route::Driver, type}; }
constexpr ReadingWay Query(const char* query) { return {Route::Query, 0, query}; }
constexpr ReadingWay Cache(CacheField field) { return {Route::Cache, 0, nullptr, field}; }

const ReadingName kReadings[] = {
    {{"Volt", "VRMS", "VOLTAGE"}, Driver(1), Cache(CacheField::Volt)},
    {{"Curr", "IRMS", "CURRENT"}, Driver(0), Cache(CacheField::Curr)},
    {{"POW", "POWER"}, Driver(2), Cache(CacheField::Power)},
    {{"CAP", "CAPA", "CAPACITY"}, Driver(4), Cache(CacheField::Capacity)},
    {{"AH", "AHO", "AHOUR"}, Query("MEAS:AHO?"), Cache(CacheField::AmpHours)},
    {{"WH", "WHO", "WHOUR"}, Query("MEAS:WHO?"), Cache(CacheField::WattHours)},
    {{"TEMP", "TEMPER", "TEMPERATURE", "UUTTEMP"}, Query("MEAS:TEMP?"), Query("FETC:TEMP?")},
    {{"ACVRMS"}, Driver(5), Driver(5)},
    {{"ACIRMS"}, Driver(6), Driver(6)},
    {{"ENER", "ENERNGY"}, Driver(8), Driver(8)},
    {{"VLOC", "VOLTLOC", "LOCV", "LOCVOLT"}, Query("SERV:MEAS:LOC:VOLT?"), Query("SERV:FETC:LOC:VOLT?")},
    {{"VREM", "VOLTREM", "REMV", "REMVOLT"}, Query("SERV:MEAS:REM:VOLT?"), Query("SERV:FETC:REM:VOLT?")},
    {{"RENER", "RECENER", "REENER"}, Query("MEAS:REC:ENER?"), Query("FETC:REC:ENER?")},
};

}  // namespace

const ReadingName* FindReading(const char* name) {
  if (!name) return nullptr;
  const std::string trimmed = TrimmedWhiteSpace(name);
  for (const ReadingName& row : kReadings)
    for (const char* candidate : row.names)
      if (candidate && StrCmpIA(trimmed.c_str(), candidate) == 0) return &row;
  return nullptr;
}

}  // namespace zn::km1800
