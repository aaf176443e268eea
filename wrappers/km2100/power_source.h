// KmPowerSource: the KM2100 / KM3300 power source (kind 1). Session and presets, the
// KorPow_ commands and the readings, with the differences of the model row.
#pragma once
#include "framework/bases/power_wrapper_base.h"
#include "wrappers/km2100/fetch_cache.h"
#include "wrappers/km2100/km_wrapper.h"

namespace zn::km {

// Drives the power source with text commands, on top of the session code in KmWrapper and the
// interface of newer::CPowerWrapperBase. Callers pass settings as strings and receive answers in a
// char buffer they supply, with the return value telling how the call went. ZnInitWithOptions
// opens the session and binds m_fetch to it, ZnPreConfig then sends the class's own remote and
// output commands, and ZnClose ends the session.
class KmPowerSource : public KmWrapper<newer::CPowerWrapperBase> {
 public:
  KmPowerSource(const wchar_t* type, const wchar_t* driver);

  // Session and presets.
  int ZnSetAttribute(int id, void* value) override;
  // 1 means source and 2 means load. 1 is also the answer in simulation, without a driver module
  // and after a failed query, so it does not prove that the instrument was asked.
  int ZnGetDeviceFunction() override;
  // Takes the numbers that ZnGetDeviceFunction returns: 2 selects the load, and every other value
  // selects the source.
  int32_t ZnSetDeviceFunction(int function) override;
  // Overriding one overload hides the base's others, which is why the using line below brings them
  // back.
  void SetChannel(const wchar_t* channel) override;
  using KmWrapper::SetChannel;
  // Returns StatusNotReady when no driver is loaded or the driver has no init entry; the reserved
  // argument is ignored.
  int32_t ZnInitWithOptions(const wchar_t* resource, unsigned short idQuery, unsigned short reset,
                            const wchar_t* options, const wchar_t* reserved) override;
  int32_t ZnClose() override;
  // Needs an open session. Remote mode goes out before the output state, and without a settings
  // path the output is not touched.
  int32_t ZnPreConfig() override;
  int32_t ZnGetInstrInfo(char* answer) override;
  // A failed query leaves the caller's buffer as it was, so check the status before reading it.
  int32_t ZnGetInstrFuncMode(char* mode) override;
  // A null type is accepted: outside simulation the query is still sent and its status returned.
  int32_t ZnGetProductType(int* type) override;
  // Forwards to KorPow_SetChannelNum and ignores value.
  int32_t ZnSwitchChannel(const char* channel, intptr_t value) override;
  // Success is 1 and failure 0, the reverse of ReadStatusWords, where 0 is success; not being
  // ready also gives 0.
  int KorPow_QueryStatus(int lowMask, int highMask, int* out) override;

  // System, output, trigger.
  int KorPow_Cls() override;
  int KorPow_Rst() override;
  // Also the first step of ZnPreConfig, so a change here alters the preset too.
  int KorPow_RemoteMode() override;
  int KorPow_LocalMode() override;
  int KorPow_SystemError(char* answer) override;
  int KorPow_SetChannelNum(const char* channel) override;
  // ZnPreConfig passes "1" for on and "0" for off, so both spellings must stay accepted.
  int KorPow_SetOutputState(const char* state) override;
  int KorPow_GetOutputState(char* answer) override;
  int KorPow_SetOutputDelay(const char* edge, const char* delay) override;
  int KorPow_SetOutputSync(const char* state) override;
  int KorPow_SetOutputProtectionWatchdog(const char* state, const char* delay) override;
  int KorPow_GetOutputReverse(char* answer) override;
  int KorPow_SetPriorityObject(const char* object) override;
  int KorPow_SetPriorityLevel(const char* object, const char* level) override;
  int KorPow_SetRemoteSense(const char* state) override;
  int KorPow_SetFuncMode(const char* mode) override;
  int KorPow_SetMasterSlaveMode(const char* role, const char* number) override;
  int KorPow_GetMasterSlaveMode(char* role, char* number) override;
  int KorPow_SetTrigger() override;
  int KorPow_SetTrigSource(const char* kind, const char* source) override;
  // The first argument here and in the three calls below only keeps the interface's signature; the
  // level comes in value.
  int KorPow_SetTrigCurrent(const char* unused, const char* value) override;
  int KorPow_SetTrigVoltage(const char* unused, const char* value) override;
  int KorPow_SetTrigPower(const char* unused, const char* value) override;
  int KorPow_SetTrigResistance(const char* unused, const char* value) override;

  // Levels, ranges, protection and slews.
  int KorPow_SetVoltage(const char* limit, const char* value) override;
  int KorPow_SetVoltRange(const char* range) override;
  int KorPow_GetVoltRange(const char* argument, char* answer) override;
  int KorPow_SetVoltProtect(const char* value) override;
  int KorPow_SetVoltProtState(const char* state) override;
  int KorPow_SetVoltRiseTime(const char* time) override;
  int KorPow_SetVoltFallTime(const char* time) override;
  int KorPow_SetVoltSlewPositive(const char* value) override;
  int KorPow_SetVoltSlewNegative(const char* value) override;
  int KorPow_SetCurrent(const char* limit, const char* value) override;
  int KorPow_SetCurrRange(const char* value) override;
  int KorPow_GetCurrRange(const char* argument, char* answer) override;
  int KorPow_SetCurrSlewPositive(const char* value) override;
  int KorPow_SetCurrSlewNegative(const char* value) override;
  int KorPow_SetPower(const char* limit, const char* value) override;
  int KorPow_SetPowRange(const char* value) override;
  int KorPow_SetPowSlewPositive(const char* value) override;
  int KorPow_SetPowSlewNegative(const char* value) override;
  int KorPow_SetResistance(const char* mode, const char* value) override;
  int KorPow_SetFrequency(const char* value) override;

  // List (arbitrary waveform) and status words.
  int KorPow_SetListStart(intptr_t unused) override;
  int KorPow_SetListEnd(intptr_t unused) override;
  int KorPow_SetListState(const char* state) override;
  int KorPow_GetListState(char* answer) override;
  int KorPow_SetListMode(const char* type) override;
  // The text arrives as an intptr_t, unlike the strings of the neighbouring setters, because an
  // override must match the base signature.
  int KorPow_SetListEdit(intptr_t text) override;
  int KorPow_SetListRepeat(const char* count) override;
  int KorPow_SetListStep(const char* count) override;
  int KorPow_SetListVolt(const char* step, const char* level) override;
  int KorPow_SetListWidth(const char* step, const char* width) override;
  int KorPow_SetListSlope(const char* step, const char* slope) override;
  int KorPow_SetListTermStatus(const char* state) override;
  int KorPow_SetListSave(const char* slot) override;
  int KorPow_SetListRecall(const char* slot) override;
  int KorPow_GetStatQuesCond(char* answer) override;
  int KorPow_GetStatOperCond(char* answer) override;

  // Readings.
  int KorDMM_Fetch(const char* name, char* answer) override;
  int KorDMM_Measure(const char* name, char* answer) override;
  int KorPow_MeasureVoltage(const char* name, char* answer) override;
  int KorPow_MeasureCurrent(const char* name, char* answer) override;
  int KorPow_MeasurePower(const char* name, char* answer) override;

  // Limit-name aliases: "LowLimit" -> "LIM:NEG" and the like; other names unchanged.
  static std::string MapLimitName(const char* name);

 private:
  int SetLevel(const char* head, const char* limit, const char* value);
  // The 4 is not enforced, since an array parameter becomes a pointer; the caller must make sure
  // that four suffixes exist.
  int MeasureOne(const char* head, const char* name, const char* const suffixes[4], double low, double high,
                 char* answer);

  // Bound to the address of m_kmc and to m_vi during initialisation, so each newly opened session
  // must bind it again. m_kmc belongs to a base class and therefore outlives this member.
  FetchCache m_fetch;
};

}  // namespace zn::km
