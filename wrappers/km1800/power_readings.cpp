// The power source's readings: condition registers and the status word, the single
// measurements, the named measurements and fetches, the trace points and trace text.
#include "wrappers/km1800/power_source.h"

using namespace zn;
using namespace zn::km1800;

int CWrapperKM1800::KorPow_GetStatQuesCond(char* answer) {
  return ConditionRegister("KM1800PI_QueryStatusQuestionableCondition", answer);
}
int CWrapperKM1800::KorPow_GetStatOperCond(char* answer) {
  return ConditionRegister("KM1800PI_QueryStationOperCOND", answer);
}
int CWrapperKM1800::KorPow_QueryStatus(int operationMask, int questionableMask, int* out) {
  return StatusWord(operationMask, questionableMask, out);
}

int CWrapperKM1800::KorPow_GetProtTriggered(intptr_t) { return StatusNotReady; }
int CWrapperKM1800::KorPow_MeasureVoltage(const char*, char* answer) { return DriverReading(1, answer); }
int CWrapperKM1800::KorPow_MeasureCurrent(const char*, char* answer) { return DriverReading(0, answer); }
int CWrapperKM1800::KorPow_MeasurePower(const char*, char* answer) { return DriverReading(2, answer); }
int CWrapperKM1800::KorPow_MeasureTemperature(const char*, char* answer) { return DriverReading(3, answer); }

int CWrapperKM1800::KorDMM_Measure(const char* name, char* answer) { return TakeReading(name, answer, false); }
int CWrapperKM1800::KorDMM_Fetch(const char* name, char* answer) { return TakeReading(name, answer, true); }
int CWrapperKM1800::KorDMM_ClearCapacity() { return StatusNotReady; }
int CWrapperKM1800::KorDMM_GetChargeCapacity(char*) { return StatusNotReady; }
int CWrapperKM1800::KorDMM_GetDischargeCapacity(char*) { return StatusNotReady; }

int CWrapperKM1800::KorDMM_GetTracePoints(const char*, char* answer) {
  if (!Ready()) return StatusNotReady;
  return TracePointsAnswer("TRAC:POIN?\n", answer);
}
int CWrapperKM1800::KorDMM_GetTraceActualPoints(char* answer) {
  if (!Ready()) return StatusNotReady;
  return TracePointsAnswer("TRAC:POIN:ACT?\n", answer);
}
int CWrapperKM1800::KorDMM_GetTraceData(TraceBuffers* buffers) { return HandOutTraceText(buffers); }
