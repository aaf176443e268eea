// The arbitrary-waveform commands: trigger, function and type, zoom, end state, repeat
// count, memories and the waveform-file transfer.
#include "wrappers/km2100/km_text.h"
#include "wrappers/km2100/signal_source.h"

namespace zn::km {


// Turns each arbitrary-waveform call into one text command or one query, after the
// ZN_READY_OR_REFUSE guard. Arguments are placed in the command as the caller wrote them, with no
// range check here, and the status of the write or query is handed straight back. No state is kept
// between calls.
int KmSignalSource::KorSig_Trigger() { ZN_READY_OR_REFUSE; return Write("TRIG:ARB"); }

int KmSignalSource::KorSig_SetTriggerSource(const char* source) {
  ZN_READY_OR_REFUSE;
  return Write("TRIG:ARB:SOUR %s", source);
}

int KmSignalSource::KorSig_GetArbState(char* answer) {
  ZN_READY_OR_REFUSE;
  ViBoolean state = 0;
  const int32_t status = QueryBool("ARB?", &state);
  // The flag is handed over as decimal text, so a state of 1 becomes "1"; after a failed query the
  // answer is not written.
  if (status >= 0) AnswerFormat(answer, "%hd", static_cast<int>(state));
  return status;
}

int KmSignalSource::KorSig_SetArbFunction(const char* function) {
  ZN_READY_OR_REFUSE;
  // The model row supplies the whole format string, here and in KorSig_SetArbType, so each row's
  // text must take exactly one string argument.
  return Write(Model().arbFunction, function);
}

int KmSignalSource::KorSig_SetArbType(const char* type) {
  ZN_READY_OR_REFUSE;
  return Write(Model().arbType, type);
}

int KmSignalSource::KorSig_SetArbZoomCofficient(const char* coefficient) {
  ZN_READY_OR_REFUSE;
  return Write("ARB:ZOOM:COF %s", coefficient);
}

int KmSignalSource::KorSig_SetArbTermStatus(const char* state) {
  ZN_READY_OR_REFUSE;
  return Write("ARB:TERM %s", state);
}

int KmSignalSource::KorSig_SetArbRepeat(const char* count) { ZN_READY_OR_REFUSE; return Write("ARB:COUN %s", count); }
int KmSignalSource::KorSig_SetArbSave(const char* memory) { ZN_READY_OR_REFUSE; return Write("ARB:SAVE %s", memory); }
int KmSignalSource::KorSig_SetArbRecall(const char* memory) { ZN_READY_OR_REFUSE; return Write("ARB:REC %s", memory); }

int KmSignalSource::KorSig_BeginSendingArbFile(intptr_t, const char* name) {
  ZN_READY_OR_REFUSE;
  return Write("ARB:BEGIN %s", name);
}

// Asks once; there is no waiting.
int KmSignalSource::KorSig_WaitForArbFileSending(intptr_t, intptr_t) {
  ZN_READY_OR_REFUSE;
  ViBoolean done = 0;
  return QueryBool("ARB:FILE:STAT?", &done);
}

int KmSignalSource::KorSig_BeginRestoringArbFile() { return StatusNotReady; }

}  // namespace zn::km
