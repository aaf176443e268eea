// CSubPower's operations: the rows of power_rows.def, and its instrument information,
// which asks "*IDN?" itself; every other operation of the power-source interface keeps
// its default, whatever the device file holds.
#include <cstring>

#include "wrappers/general/operation_rows.h"
#include "wrappers/general/sub_classes.h"

namespace zn::general {

#define ZN_ROWS_CLASS CSubPower
#define ZN_ROWS_FILE "wrappers/general/power_rows.def"
#define ZN_ROWS_LIST PowerRows
#include "wrappers/general/class_rows.inc"

// A fixed "*IDN?" into a 256-byte reply; the description plays no part.
int32_t CSubPower::ZnGetInstrInfo(char* info) {
  if (!Ready() || !m_kmc.QueryString) return StatusNotReady;
  char reply[kQueryReplySize + 1] = {};
  m_status = m_kmc.QueryString(m_vi, "*IDN?", reply);
  reply[kQueryReplySize - 1] = '\0';
  // The caller's buffer holds 256 bytes; on a failure it keeps what it had.
  if (m_status >= 0 && info) std::memcpy(info, reply, std::strlen(reply) + 1);
  return m_status;
}

}  // namespace zn::general
