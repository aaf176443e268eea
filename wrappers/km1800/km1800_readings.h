// Km1800Readings<Base>: the readings the power source and the load share: the cached
// five-value "FETC?" exchange over raw VISA under the IVI engine's session lock, the
// named measurements and fetches, the single driver measurements, the condition
// registers and the status word of QueryStatus.
#pragma once
#include <cstdint>

#include "wrappers/km1800/km1800_channel.h"
#include "wrappers/km1800/ivi_engine.h"
#include "wrappers/km1800/reading_names.h"

namespace zn::km1800 {

template <class Base>
class Km1800Readings : public Km1800Channel<Base> {
 public:
  Km1800Readings(const wchar_t* type, const wchar_t* driver);

 protected:
  // Milliseconds added to the fetch expiry (attribute 601) for the validity of the cache.
  virtual int FetchMarginMs() const = 0;

  // 100 while the cached values are valid; otherwise one exchange: 0, or the first
  // negative status of the lock, write or read (also the last status then); -201 without
  // driver module or session (the last status unchanged), or without the IVI engine.
  int FetchAll();
  // The five values when the reply holds exactly five, else nothing changes.
  void ParseFetchReply(const char* reply);

  // KorDMM_Measure and KorDMM_Fetch by the reading-name table.
  int TakeReading(const char* name, char* out, bool fetch);
  // KM1800PI_Measure of one type as "%g".
  int DriverReading(int type, char* out);
  // A condition register through the driver function of that name, as "%ld".
  int ConditionRegister(const char* function, char* out);
  // The status word pair: operation bits, questionable bits, each under its mask.
  int StatusWord(int operationMask, int questionableMask, int* out);

  int64_t m_liCounterFreq = 0;
  int64_t m_liLastFetch = 0;
  float m_fVolt = 0, m_fCurr = 0, m_fPower = 0, m_fCapacity = 0, m_fAmpHours = 0, m_fWattHours = 0;

 private:
  int Exchange(const IviEngine& engine);
  float Cached(CacheField field) const;
};

}  // namespace zn::km1800
