// The reading names of KorDMM_Measure and KorDMM_Fetch (power source and load): one row
// per group of names, with how each of the two operations takes the value.
#pragma once
#include <array>

namespace zn::km1800 {

enum class Route { Driver, Query, Cache };
enum class CacheField { None, Volt, Curr, Power, Capacity, AmpHours, WattHours };

struct ReadingWay {
  Route route;
  int type = 0;                 // Driver: the driver's measurement type
  const char* query = nullptr;  // Query: the query sent
  CacheField field = CacheField::None;  // Cache: the cached value
};

struct ReadingName {
  std::array<const char*, 4> names;
  ReadingWay measure;
  ReadingWay fetch;
};

// The row of the name, blanks around it ignored and letter case too; null when none.
const ReadingName* FindReading(const char* name);

}  // namespace zn::km1800
