// The driver entries every wrapper binds and the raw pair, with nothing behind them:
// sessions open as number 1, settings are taken, getters answer 0 or an empty text. No
// hub, no journal.
#include <cstring>

#include "sim/tkdpo2k_driver/tkdpo2k_driver.h"

extern "C" {

ViStatus tkdpo2k_InitWithOptions(const char*, ViBoolean, ViBoolean, const char*, ViSession* vi) {
  if (vi) *vi = 1;
  return 0;
}
ViStatus tkdpo2k_close(ViSession) { return 0; }
ViStatus tkdpo2k_error_query(ViSession, ViInt32* code, char* message) {
  if (code) *code = 0;
  if (message) std::strcpy(message, "No error");
  return 0;
}
ViStatus tkdpo2k_SetAttributeViString(ViSession, const char*, ViAttr, const char*) { return 0; }
ViStatus tkdpo2k_GetAttributeViString(ViSession, const char*, ViAttr, ViInt32 size, char* value) {
  if (value && size > 0) value[0] = '\0';
  return 0;
}
ViStatus tkdpo2k_GetAttributeViSession(ViSession, const char*, ViAttr, ViSession* value) {
  if (value) *value = 0;
  return 0;
}
ViStatus tkdpo2k_SetAttributeViInt32(ViSession, const char*, ViAttr, ViInt32) { return 0; }
ViStatus tkdpo2k_GetAttributeViInt32(ViSession, const char*, ViAttr, ViInt32* value) {
  if (value) *value = 0;
  return 0;
}
ViStatus tkdpo2k_SetAttributeViReal64(ViSession, const char*, ViAttr, ViReal64) { return 0; }
ViStatus tkdpo2k_GetAttributeViReal64(ViSession, const char*, ViAttr, ViReal64* value) {
  if (value) *value = 0;
  return 0;
}
ViStatus tkdpo2k_SetAttributeViBoolean(ViSession, const char*, ViAttr, ViBoolean) { return 0; }
ViStatus tkdpo2k_GetAttributeViBoolean(ViSession, const char*, ViAttr, ViBoolean* value) {
  if (value) *value = 0;
  return 0;
}
ViStatus tkdpo2k_viWrite(ViSession, const char*, ViInt64 length, ViInt64* written) {
  if (written) *written = length;
  return 0;
}
ViStatus tkdpo2k_viRead(ViSession, ViInt64, char*, ViInt64* countRead) {
  if (countRead) *countRead = 0;
  return 0;
}

}  // extern "C"
