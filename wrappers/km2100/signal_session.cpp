// The waveform source's session-side operations.
#include "wrappers/km2100/signal_source.h"

namespace zn::km {

// Needs no preset, so ZnPreConfig succeeds without sending anything or checking for a session,
// while remote mode and the error query require Ready() first.
int32_t KmSignalSource::ZnPreConfig() { return StatusSuccess; }

int KmSignalSource::KorSig_RemoteMode() {
  if (!Ready()) return StatusNotReady;
  return Write("SYST:REM");
}

int KmSignalSource::KorSig_SystemError(char* answer) {
  if (!Ready()) return StatusNotReady;
  return QuerySystemError(answer);
}

int KmSignalSource::Reserved(int) { return StatusNotReady; }

}  // namespace zn::km
