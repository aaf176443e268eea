// The digital I/O unit's session-side operations and the helpers its commands share.
#include "platform/shell_strings.h"
#include "wrappers/km2100/digital_io.h"

namespace zn::km {

int32_t KmDigitalIo::ZnPreConfig() { return StatusSuccess; }

int KmDigitalIo::KorIO_RemoteMode() {
  if (!Ready()) return StatusNotReady;
  return Write("SYST:REM");
}

int KmDigitalIo::KorIO_SystemError(char* answer) {
  if (!Ready()) return StatusNotReady;
  return QuerySystemError(answer);
}

int KmDigitalIo::Reserved(int) { return StatusNotReady; }

int KmDigitalIo::Unchanged() const { return Ready() ? m_status : StatusNotReady; }

int32_t KmDigitalIo::QueryShort(const std::string& query, char (&reply)[kReplySize]) {
  const int32_t status = QueryText(query, reply);
  // The I/O commands read their replies into 100 characters.
  reply[kCommandSize - 1] = '\0';
  return status;
}

int KmDigitalIo::LevelOf(const char* reply) {
  if (StrCmpNIA(reply, "HIGH", 4) == 0) return 1;
  if (StrCmpNIA(reply, "LOW", 3) == 0) return 0;
  return StrToIntA(reply);
}

}  // namespace zn::km
