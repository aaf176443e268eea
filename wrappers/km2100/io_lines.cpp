// The digital I/O lines: output and input levels, slave units, type, direction,
// inversion, pulse width and trigger settings.
#include "platform/format.h"
#include "platform/shell_strings.h"
#include "wrappers/km2100/km_text.h"
#include "wrappers/km2100/digital_io.h"

namespace zn::km {


// The model row chooses the command. For channel 3 and level 5 a model with level words gets
// "IO:OUTPut:LEVel 3,HIGH", since any nonzero level is HIGH; the others get "IO:STAT 3,5" with the
// number as passed.
int KmDigitalIo::KorIO_WriteSignalOutput(int channel, int level) {
  ZN_READY_OR_REFUSE;
  if (Model().ioLevelWords) return Write("IO:OUTPut:LEVel %d,%s", channel, level != 0 ? "HIGH" : "LOW");
  return Write("IO:STAT %d,%d", channel, level);
}

int KmDigitalIo::KorIO_ReadSignalOutput(int channel, int* level) {
  // The model is checked before the session, so a model without level read-back gets the base
  // class's answer whether or not the session is ready.
  if (!Model().ioLevelReads) return CIoWrapperBase::KorIO_ReadSignalOutput(channel, level);
  ZN_READY_OR_REFUSE;
  // QueryShort takes the array by reference, so it must have exactly kReplySize elements.
  char reply[kReplySize] = {};
  const int32_t status = QueryShort(FormatA("IO:OUTPut:LEVel? %d", channel), reply);
  // A failed query leaves the caller's level as it was, and a null pointer only discards the
  // result.
  if (status >= 0 && level) *level = LevelOf(reply);
  return status;
}

int KmDigitalIo::KorIO_ReadSignalInput(int channel, int* level) {
  if (!Model().ioLevelReads) return CIoWrapperBase::KorIO_ReadSignalInput(channel, level);
  ZN_READY_OR_REFUSE;
  char reply[kReplySize] = {};
  const int32_t status = QueryShort(FormatA("IO:INPut:LEVel? %d", channel), reply);
  if (status >= 0 && level) *level = StrToIntA(reply);
  return status;
}

int KmDigitalIo::KorIO_GetSlaveCount(int* count) {
  // A model without slave units sends nothing, leaves count untouched and returns the status of
  // the operation before.
  if (!Model().ioSlaveQueries) return Unchanged();
  ZN_READY_OR_REFUSE;
  // Read into our own value: a null pointer still sends the query and gets nothing.
  ViInt32 value = 0;
  const int32_t status = QueryLong("IO:SLAVe:FRONt:COUNt?", &value);
  if (status >= 0 && count) *count = value;
  return status;
}

int KmDigitalIo::KorIO_GetSlaveSignalInput(int slave, int channel, char* answer) {
  if (!Model().ioSlaveQueries) return Unchanged();
  ZN_READY_OR_REFUSE;
  // Slave 2 and channel 5 give "IO:SLAVe:FRONt:INPut? 2,5"; the slave comes first.
  return QueryIntoCaller(FormatA("IO:SLAVe:FRONt:INPut? %d,%d", slave, channel), answer);
}

int KmDigitalIo::KorIO_SetIoType(int channel, const char* type) {
  ZN_READY_OR_REFUSE;
  return Write("IO:TYPE %d,%s", channel, type);
}

int KmDigitalIo::KorIO_GetIoType(int channel, char* answer) {
  ZN_READY_OR_REFUSE;
  char reply[kReplySize] = {};
  const int32_t status = QueryShort(FormatA("IO:TYPE? %d", channel), reply);
  // The reply is read into a local buffer first, so the caller's text changes only when the query
  // succeeded.
  if (status >= 0) Answer(answer, reply);
  return status;
}

int KmDigitalIo::KorIO_SetIoDirction(int channel, const char* direction) {
  ZN_READY_OR_REFUSE;
  return Write("IO:DIRE %d,%s", channel, direction);
}

int KmDigitalIo::KorIO_GetIoDirction(int channel, char* answer) {
  ZN_READY_OR_REFUSE;
  char reply[kReplySize] = {};
  const int32_t status = QueryShort(FormatA("IO:DIRE? %d", channel), reply);
  if (status >= 0) Answer(answer, reply);
  return status;
}

// Because of the 16-bit conversion a state of 65537 is sent as 1 and 40000 as -25536; 0 and 1 pass
// unchanged.
int KmDigitalIo::KorIO_SetReverseState(int channel, int state) {
  ZN_READY_OR_REFUSE;
  return Write("IO:REVE %d,%hd", channel, state);  // the state's low 16 bits, signed
}

int KmDigitalIo::KorIO_GetReverseState(int channel, int* state) {
  ZN_READY_OR_REFUSE;
  char reply[kReplySize] = {};
  const int32_t status = QueryShort(FormatA("IO:REVE? %d", channel), reply);
  if (status >= 0 && state) *state = StrToIntA(reply);
  return status;
}

// The width is sent as the caller's text, with no conversion or range check here.
int KmDigitalIo::KorIO_SetPulseWidth(int channel, const char* width) {
  ZN_READY_OR_REFUSE;
  return Write("IO:PULS:WIDT %d,%s", channel, width);
}

int KmDigitalIo::KorIO_SetTrigType(int channel, const char* type) {
  // Models without trigger settings take the base class's path before the session is looked at, as
  // with the level reads.
  if (!Model().ioTrigSettings) return CIoWrapperBase::KorIO_SetTrigType(channel, type);
  ZN_READY_OR_REFUSE;
  return Write("IO:TRIG:TYPE %d,%s", channel, type);
}

int KmDigitalIo::KorIO_SetTrigSource(int channel, const char* source) {
  if (!Model().ioTrigSettings) return CIoWrapperBase::KorIO_SetTrigSource(channel, source);
  ZN_READY_OR_REFUSE;
  return Write("IO:TRIG:SOUR %d,%s", channel, source);
}

}  // namespace zn::km
