// FetchCache: the power source's five most frequent readings from one "FETC?" exchange
// over raw VISA, held under the driver's session lock, valid for 500 + 15 ms.
#pragma once
#include <cstdint>

#include "wrappers/km2100/kmc_driver_api.h"

namespace zn::km {

class FetchCache {
 public:
  FetchCache();
  void Bind(const KmcDriverApi* table, ViSession session);
  // Reads the interface type of the session's VISA session.
  void ReadInterfaceType();

  // 100 while the values are valid, 0 after an exchange, -201 without a session or
  // without the lock and I/O-session entries, and the failing status when the lock, the
  // write or the read failed (so stale values are never handed out as fresh). Never
  // touches the wrapper's status.
  int32_t FetchAll();
  // Stores the five values when all five convert.
  void ParseFetchReply(const char* reply);

  float volt = 0, curr = 0, pow = 0, ampHours = 0, wattHours = 0;

 private:
  const KmcDriverApi* table_ = nullptr;
  ViSession session_ = 0;
  uint16_t interfaceType_ = 0;
  int32_t expiryMs_ = 500;
  int64_t frequency_ = 0;
  int64_t lastRead_ = 0;
};

}  // namespace zn::km
