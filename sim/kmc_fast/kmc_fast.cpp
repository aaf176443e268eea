// Every KMC entry with nothing behind it: sessions open as number 1, writes succeed,
// queries answer 0 or an empty text. No hub, no journal.
#include <cstring>

#include "sim/kmc_driver/kmc_driver.h"

extern "C" {

ViStatus KMC_InitWithOptions(const char*, ViBoolean, ViBoolean, const char*, ViSession* vi) {
  if (vi) *vi = 1;
  return 0;
}
ViStatus KMC_close(ViSession) { return 0; }
ViStatus KMC_SetAttributeViString(ViSession, const char*, ViAttr, const char*) { return 0; }
ViStatus KMC_GetAttributeViString(ViSession, const char*, ViAttr, ViInt32 size, char* value) {
  if (value && size > 0) value[0] = '\0';
  return 0;
}
ViStatus KMC_GetAttributeViSession(ViSession, const char*, ViAttr, ViSession* value) {
  if (value) *value = 0;
  return 0;
}
ViStatus KMC_SetAttributeViInt32(ViSession, const char*, ViAttr, ViInt32) { return 0; }
ViStatus KMC_GetAttributeViInt32(ViSession, const char*, ViAttr, ViInt32* value) {
  if (value) *value = 0;
  return 0;
}
ViStatus KMC_SetAttributeViReal64(ViSession, const char*, ViAttr, ViReal64) { return 0; }
ViStatus KMC_GetAttributeViReal64(ViSession, const char*, ViAttr, ViReal64* value) {
  if (value) *value = 0;
  return 0;
}
ViStatus KMC_SetAttributeViBoolean(ViSession, const char*, ViAttr, ViBoolean) { return 0; }
ViStatus KMC_GetAttributeViBoolean(ViSession, const char*, ViAttr, ViBoolean* value) {
  if (value) *value = 0;
  return 0;
}
ViStatus KMC_error_query(ViSession, ViInt32* code, char* message) {
  if (code) *code = 0;
  if (message) std::strcpy(message, "No error");
  return 0;
}
ViStatus KMC_Lock(ViSession) { return 0; }
ViStatus KMC_Unlock(ViSession) { return 0; }
ViStatus KMC_SetIOAttribute(ViSession, ViAttr, ViAttrState) { return 0; }
ViStatus KMC_GetIOAttribute(ViSession, ViAttr, ViAttrState* value) {
  if (value) *value = 0;
  return 0;
}
ViStatus KMC_IsSerialSession(ViSession) { return 0; }
ViStatus KMC_IsUsbSession(ViSession) { return 0; }
ViStatus KMC_IsGpibSession(ViSession) { return 0; }
ViStatus KMC_IsLanSession(ViSession) { return 1; }
ViStatus KMC_ClearIoBuffer(ViSession) { return 0; }
ViSession KMC_GetIOSession(ViSession) { return 0; }
ViStatus KMC_ConfigureScpiCommandTermination(ViSession, int32_t, int32_t) { return 0; }
ViStatus KMC_WriteBuf(ViSession, const void*, ViInt64 count, ViInt64* written) {
  if (written) *written = count;
  return 0;
}
ViStatus KMC_ReadBuf(ViSession, ViInt64, void*, ViInt64* countRead) {
  if (countRead) *countRead = 0;
  return 0;
}
ViStatus KMC_ReadInstrData(ViSession, ViInt32, char*, ViInt32* countRead) {
  if (countRead) *countRead = 0;
  return 0;
}
ViStatus KMC_WriteString(ViSession, const char*) { return 0; }
ViStatus KMC_viWrite(ViSession, const char*, ViInt64 count, ViInt64* written) {
  if (written) *written = count;
  return 0;
}
ViStatus KMC_viRead(ViSession, ViInt64, char*, ViInt64* countRead) {
  if (countRead) *countRead = 0;
  return 0;
}
ViStatus KMC_QueryString(ViSession, const char*, char* reply) {
  if (reply) reply[0] = '\0';
  return 0;
}
ViStatus KMC_QueryBool(ViSession, const char*, ViBoolean* value) {
  if (value) *value = 0;
  return 0;
}
ViStatus KMC_QueryLong(ViSession, const char*, ViInt32* value) {
  if (value) *value = 0;
  return 0;
}
ViStatus KMC_QuerySingle(ViSession, const char*, float* value) {
  if (value) *value = 0;
  return 0;
}
ViStatus KMC_QueryDouble(ViSession, const char*, ViReal64* value) {
  if (value) *value = 0;
  return 0;
}

}  // extern "C"
