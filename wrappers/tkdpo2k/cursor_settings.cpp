// The cursors and the acquisition read-back, as SCPI through the shared library.
#include "wrappers/tkdpo2k/scope.h"

namespace zn::tk {

namespace {

std::string Text(const char* text) { return text ? text : ""; }

}  // namespace

int Tkdpo2kScope::KorDSO_SetCursorFunction(const char* function) {
  if (!Ready()) return StatusNotReady;
  return function ? SharedCommand("CURS:FUNC " + Text(function) + "\n") : Refuse();
}

int Tkdpo2kScope::KorDSO_GetCursorFunction(char* function) {
  if (!Ready()) return StatusNotReady;
  return CursorQuery("CURS:FUNC?\n", function);
}

int Tkdpo2kScope::KorDSO_SetCursorMode(const char* mode) {
  if (!Ready()) return StatusNotReady;
  return mode ? SharedCommand("CURS:MOD " + Text(mode) + "\n") : Refuse();
}

int Tkdpo2kScope::KorDSO_GetCursorMode(char* mode) {
  if (!Ready()) return StatusNotReady;
  return CursorQuery("CURS:MOD?\n", mode);
}

int Tkdpo2kScope::KorDSO_SetCursorSource(const char* source) {
  if (!Ready()) return StatusNotReady;
  return source ? SharedCommand("CURS:SEL:SOU " + Text(source) + "\n") : Refuse();
}

int Tkdpo2kScope::KorDSO_GetVCursorDifference(char* difference) {
  if (!Ready()) return StatusNotReady;
  return CursorQuery("CURS:VBA:DELT?\n", difference);
}

int Tkdpo2kScope::KorDSO_GetVCursorHPos(const char* number, char* position) {
  if (!Ready()) return StatusNotReady;
  return number ? CursorQuery("CURS:VBA:HPOS" + Text(number) + "?\n", position) : Refuse();
}

int Tkdpo2kScope::KorDSO_SetVCursorUnit(const char* unit) {
  if (!Ready()) return StatusNotReady;
  return unit ? SharedCommand("CURS:VBA:UNI " + Text(unit) + "\n") : Refuse();
}

int Tkdpo2kScope::KorDSO_GetVCursorUnit(char* unit) {
  if (!Ready()) return StatusNotReady;
  return CursorQuery("CURS:VBA:UNI?\n", unit);
}

int Tkdpo2kScope::KorDSO_SetVCursorPosition(const char* number, const char* position) {
  if (!Ready()) return StatusNotReady;
  if (!number || !position) return Refuse();
  return SharedCommand("CURS:VBA:POSITION" + Text(number) + " " + Text(position) + "\n");
}

int Tkdpo2kScope::KorDSO_GetVCursorPosition(const char* number, char* position) {
  if (!Ready()) return StatusNotReady;
  return number ? CursorQuery("CURS:VBA:POSITION" + Text(number) + "?\n", position) : Refuse();
}

int Tkdpo2kScope::KorDSO_GetHCursorDifference(char* difference) {
  if (!Ready()) return StatusNotReady;
  return CursorQuery("CURS:HBA:DELT?\n", difference);
}

int Tkdpo2kScope::KorDSO_SetHCursorUnit(const char* unit) {
  if (!Ready()) return StatusNotReady;
  return unit ? SharedCommand("CURS:HBA:UNI " + Text(unit) + "\n") : Refuse();
}

int Tkdpo2kScope::KorDSO_GetHCursorUnit(char* unit) {
  if (!Ready()) return StatusNotReady;
  return CursorQuery("CURS:HBA:UNI?\n", unit);
}

int Tkdpo2kScope::KorDSO_SetHCursorPosition(const char* number, const char* position) {
  if (!Ready()) return StatusNotReady;
  if (!number || !position) return Refuse();
  return SharedCommand("CURS:HBA:POSITION" + Text(number) + " " + Text(position) + "\n");
}

int Tkdpo2kScope::KorDSO_GetHCursorPosition(const char* number, char* position) {
  if (!Ready()) return StatusNotReady;
  return number ? CursorQuery("CURS:HBA:POSITION" + Text(number) + "?\n", position) : Refuse();
}

int Tkdpo2kScope::KorDSO_GetAcqurie(char* state, char* mode, char* averages) {
  if (!Ready()) return StatusNotReady;
  if (!state || !mode || !averages) return Refuse();
  std::string replies[3];
  const char* const queries[3] = {"ACQ:STATE?\n", "ACQ:MOD?\n", "ACQ:NUMAV?\n"};
  for (int i = 0; i < 3; ++i)
    if (int32_t status = SharedQuery(queries[i], replies[i]); IsFailure(status)) return status;
  Answer(state, replies[0]);
  Answer(mode, replies[1]);
  Answer(averages, replies[2]);
  return m_status;
}

}  // namespace zn::tk
