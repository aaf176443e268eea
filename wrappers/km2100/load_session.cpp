#include "wrappers/km2100/load.h"

#include "platform/shell_strings.h"

namespace zn::km {

int32_t KmLoad::ZnSetDeviceFunction(int function) {
  if (!m_kmc.module) return StatusNotReady;
  return Write("SYST:FUNC %s", function == 2 ? "LOAD" : "SOUR");
}

int32_t KmLoad::ZnGetProductType(int* type) {
  if (!Ready()) return StatusNotReady;
  char reply[kReplySize] = {};
  const int32_t status = QueryText("PROD:TYPE?", reply);
  if (status >= 0 && type) *type = StrToIntA(reply);
  return status;
}

// The load's own preset comes with the load's commands; until then the base answer.
int32_t KmLoad::ZnPreConfig() { return KmWrapper::ZnPreConfig(); }

}  // namespace zn::km
