// The power source's session: attributes, device function, presets, channel selection,
// and the system, identity and factory-data operations.
#include "framework/shared_library_client.h"
#include "wrappers/km1800/power_source.h"

using namespace zn;
using namespace zn::km1800;

namespace {
constexpr int kAttrClearProtection = 610;
}  // namespace

CWrapperKM1800::CWrapperKM1800(const wchar_t* type, const wchar_t* driver) : Km1800Settings(type, driver) {}

int CWrapperKM1800::ZnSetAttribute(int id, void* value) {
  newer::CDriverWrapperBase::ZnSetAttribute(id, value);
  if (id == kAttrClearProtection && Ready()) return ClearProtection();
  return 0;
}

int CWrapperKM1800::ZnGetDeviceFunction() { return DeviceFunction(1); }

int32_t CWrapperKM1800::ZnPreConfig() {
  return Preset(KorPow_RemoteMode(), L"PowOutpEna", [this](const char* state) { return KorPow_SetOutputState(state); });
}

int32_t CWrapperKM1800::ZnSwitchChannel(const char* channel, intptr_t) { return SetChannelNumber(channel); }
int CWrapperKM1800::KorPow_SetChannelNum(const char* channel) { return SetChannelNumber(channel); }

int CWrapperKM1800::KorPow_Cls() {
  if (!Ready()) return StatusNotReady;
  return WriteText("*CLS\n", 5);
}

int CWrapperKM1800::KorPow_Rst() {
  if (!Ready()) return StatusNotReady;
  return WriteText("*RST\n", 5);
}

int CWrapperKM1800::KorPow_RemoteMode() {
  if (!Ready()) return StatusNotReady;
  return WriteText("SYST:REM\n");
}

int CWrapperKM1800::KorPow_LocalMode() {
  if (!Ready()) return StatusNotReady;
  return WriteText("SYST:LOC\n");
}

int CWrapperKM1800::KorPow_SystemError(char* answer) { return ErrorText(answer, true); }
int CWrapperKM1800::KorPow_GetFactSn(char* answer) { return FactoryText(SharedGetFacSN, answer); }
int CWrapperKM1800::KorPow_GetFactMac(char* answer) { return FactoryText(SharedGetFacMac, answer); }
int CWrapperKM1800::KorPow_GetChanFactSn(char* answer) { return FactoryText(SharedGetChanFacSN, answer); }

int CWrapperKM1800::ClearProtection() {
  if (!Ready()) return StatusNotReady;
  return WriteText("PROT:CLE");
}
