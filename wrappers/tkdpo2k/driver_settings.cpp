// Settings through the driver's IviScope attributes and functions: auto setup,
// acquisition, channels, timebase and trigger.
#include "framework/shared_library_client.h"
#include "platform/c_locale.h"
#include "platform/format.h"
#include "platform/shell_strings.h"
#include "wrappers/tkdpo2k/scope.h"
#include "wrappers/tkdpo2k/setting_maps.h"
#include "wrappers/tkdpo2k/units.h"

namespace zn::tk {

namespace {

double WordOr(std::span<const WordValue> table, const char* text, double otherwise) {
  const WordValue* row = FindWord(table, text);
  return row ? row->value : otherwise;
}

// The getters' texts are written only for the values their table knows.
void AnswerText(char* answer, std::span<const ValueText> table, int32_t value) {
  if (const char* text = FindText(table, value)) Answer(answer, text);
}

}  // namespace

int Tkdpo2kScope::KorDSO_Auto() {
  if (!Ready()) return StatusNotReady;
  auto autoSetup = DriverFunction<fn::NoArgs>("tkdpo2k_AutoSetup");
  if (!autoSetup) return Missing();
  return Store(autoSetup(m_vi));
}

int Tkdpo2kScope::KorDSO_SetAcqurieMode(const char* mode) {
  if (!Ready()) return StatusNotReady;
  auto configure = DriverFunction<fn::Int32Arg>("tkdpo2k_ConfigureAcquisitionType");
  if (!configure) return Missing();
  if (!mode) return Refuse();
  return Store(configure(m_vi, static_cast<ViInt32>(WordOr(kAcquisitionModes, mode, 0))));
}

int Tkdpo2kScope::KorDSO_SetNumOfAverages(const char* count) {
  if (!Ready()) return StatusNotReady;
  auto configure = DriverFunction<fn::Int32Arg>("tkdpo2k_ConfigureNumAverages");
  if (!configure) return Missing();
  if (!count) return Refuse();
  return Store(configure(m_vi, StrToIntA(count)));
}

int Tkdpo2kScope::KorDSO_SetChannelEnable(const char* channel, const char* state) {
  if (!Ready()) return StatusNotReady;
  if (!m_ivi.lpfSetAttributeViBoolean) return StatusSuccess;  // nothing done
  if (!state) return Refuse();
  // The leading integer is the boolean as it stands (0 off).
  const auto on = static_cast<ViBoolean>(StrToIntA(state));
  return Store(m_ivi.lpfSetAttributeViBoolean(m_vi, NormalizeChannelName(channel).c_str(), attr::kChannelEnabled, on));
}

int Tkdpo2kScope::KorDSO_GetYZero(const char* channel, char* offset) {
  if (!Ready()) return StatusNotReady;
  if (!m_ivi.lpfGetAttributeViReal64) return Missing();
  if (!offset) return Refuse();
  ViReal64 value = 0;
  const int32_t status =
      Store(m_ivi.lpfGetAttributeViReal64(m_vi, NormalizeChannelName(channel).c_str(), attr::kVerticalOffset, &value));
  if (status == 0) Answer(offset, FormatA("%.6f", value));
  return status;
}

int Tkdpo2kScope::KorDSO_SetChannelCharacteristic(const char* channel, const char* probe, const char* impedance) {
  if (!Ready()) return StatusNotReady;
  if (!m_ivi.lpfSetAttributeViReal64) return Missing();
  if (!probe || !impedance || !SharedIsNumericString(probe) || !SharedIsNumericString(impedance))
    return Store(StatusNotReady);
  const std::string name = NormalizeChannelName(channel);
  const int32_t status = Store(m_ivi.lpfSetAttributeViReal64(m_vi, name.c_str(), attr::kProbeAttenuation, AtofC(probe)));
  // The input is always 1 megohm, whatever impedance was asked for.
  if (!IsFailure(status)) Store(m_ivi.lpfSetAttributeViReal64(m_vi, name.c_str(), attr::kInputImpedance, 1e6));
  return m_status;
}

int Tkdpo2kScope::KorDSO_GetChannelCharacteristic(const char* channel, char* probe, char* impedance) {
  if (!Ready()) return StatusNotReady;
  if (!m_ivi.lpfGetAttributeViReal64) return Missing();
  if (!probe || !impedance) return Refuse();
  const std::string name = NormalizeChannelName(channel);
  ViReal64 attenuation = 0, ohms = 0;
  if (IsFailure(Store(m_ivi.lpfGetAttributeViReal64(m_vi, name.c_str(), attr::kProbeAttenuation, &attenuation))))
    attenuation = 0;
  else if (IsFailure(Store(m_ivi.lpfGetAttributeViReal64(m_vi, name.c_str(), attr::kInputImpedance, &ohms))))
    ohms = 0;
  Answer(probe, FormatA("%g", attenuation));
  Answer(impedance, FormatA("%g", ohms));
  return m_status;
}

int Tkdpo2kScope::KorDSO_SetBwl(const char* channel, const char* limit) {
  if (!Ready()) return StatusNotReady;
  if (!m_ivi.lpfSetAttributeViReal64) return Missing();
  if (!limit) return Refuse();
  const double hertz = WordOr(kBandwidthLimits, limit, static_cast<float>(AtofC(limit)));
  return Store(m_ivi.lpfSetAttributeViReal64(m_vi, NormalizeChannelName(channel).c_str(), attr::kMaxInputFrequency, hertz));
}

int Tkdpo2kScope::KorDSO_GetBwl(const char* channel, char* limit) {
  if (!Ready()) return StatusNotReady;
  if (!m_ivi.lpfGetAttributeViReal64) return Missing();
  if (!limit) return Refuse();
  ViReal64 hertz = 0;
  const int32_t status =
      Store(m_ivi.lpfGetAttributeViReal64(m_vi, NormalizeChannelName(channel).c_str(), attr::kMaxInputFrequency, &hertz));
  if (IsFailure(status)) hertz = 0;
  Answer(limit, FormatA("%lg", hertz));
  return status;
}

int Tkdpo2kScope::KorDSO_SetTimeParameter(const char* time) {
  if (!Ready()) return StatusNotReady;
  if (!m_ivi.lpfSetAttributeViReal64) return Missing();
  if (!time) return Refuse();
  return Store(m_ivi.lpfSetAttributeViReal64(m_vi, nullptr, attr::kHorzTimePerRecord, ScanWithUnit(time, UnitKind::Time)));
}

int Tkdpo2kScope::KorDSO_SetCouple(const char* channel, const char* coupling) {
  if (!Ready()) return StatusNotReady;
  if (!m_ivi.lpfSetAttributeViInt32) return Missing();
  if (!coupling) return Refuse();
  const auto value = static_cast<ViInt32>(WordOr(kVerticalCouplings, coupling, 2));
  return Store(m_ivi.lpfSetAttributeViInt32(m_vi, NormalizeChannelName(channel).c_str(), attr::kVerticalCoupling, value));
}

int Tkdpo2kScope::KorDSO_GetCouple(const char* channel, char* coupling) {
  if (!Ready()) return StatusNotReady;
  if (!m_ivi.lpfGetAttributeViInt32) return Missing();
  if (!coupling) return Refuse();
  ViInt32 value = 1;  // DC unless the driver says otherwise
  const int32_t status =
      Store(m_ivi.lpfGetAttributeViInt32(m_vi, NormalizeChannelName(channel).c_str(), attr::kVerticalCoupling, &value));
  AnswerText(coupling, kCouplingTexts, value);
  return status;
}

int Tkdpo2kScope::KorDSO_SetTrigType(const char* type) {
  if (!Ready()) return StatusNotReady;
  if (!m_ivi.lpfSetAttributeViInt32) return Missing();
  if (!type) return Refuse();
  const WordValue* row = FindWord(kTriggerTypes, type);
  const ViInt32 value = row ? static_cast<ViInt32>(row->value) : SharedIsNumericString(type) ? StrToIntA(type) : 1;
  return Store(m_ivi.lpfSetAttributeViInt32(m_vi, "", attr::kTriggerType, value));
}

int Tkdpo2kScope::KorDSO_SetTriggerTime(intptr_t, const char* holdoff) {
  if (!Ready()) return StatusNotReady;
  if (!m_ivi.lpfSetAttributeViReal64) return Missing();
  if (!holdoff) return Refuse();
  // Whole seconds: the text's leading integer.
  const double seconds = SharedIsNumericString(holdoff) ? StrToIntA(holdoff) : 0;
  return Store(m_ivi.lpfSetAttributeViReal64(m_vi, "", attr::kTriggerHoldoff, seconds));
}

int Tkdpo2kScope::KorDSO_SetTriggerMode(intptr_t, const char* mode) {
  if (!Ready()) return StatusNotReady;
  if (!m_ivi.lpfSetAttributeViInt32) return Missing();
  if (!mode) return Refuse();
  const auto value = static_cast<ViInt32>(WordOr(kTriggerModes, mode, 1));
  return Store(m_ivi.lpfSetAttributeViInt32(m_vi, "", attr::kTriggerModifier, value));
}

int Tkdpo2kScope::KorDSO_GetTriggerMode(intptr_t, char* mode) {
  if (!Ready()) return StatusNotReady;
  if (!m_ivi.lpfGetAttributeViInt32) return Missing();
  if (!mode) return Refuse();
  ViInt32 value = 1;
  const int32_t status = Store(m_ivi.lpfGetAttributeViInt32(m_vi, "", attr::kTriggerModifier, &value));
  AnswerText(mode, kTriggerModeTexts, value);
  return status;
}

int Tkdpo2kScope::KorDSO_GetTriggerParameter(intptr_t, char* type, char* mode, char* slope, char* level,
                                             char* coupling) {
  if (!Ready()) return StatusNotReady;
  if (!type || !mode || !slope || !level || !coupling) return Refuse();
  Store(StatusNotReady);
  if (!m_ivi.lpfGetAttributeViInt32) return m_status;
  // Each value starts as one the table has no text for, so a failed read writes nothing.
  auto read = [this](ViAttr id, std::span<const ValueText> texts, char* answer) {
    ViInt32 value = -1;
    Store(m_ivi.lpfGetAttributeViInt32(m_vi, "", id, &value));
    AnswerText(answer, texts, value);
  };
  read(attr::kTriggerType, kTriggerTypeTexts, type);
  if (m_status == 0) read(attr::kTriggerModifier, kTriggerModeTexts, mode);
  if (m_status == 0) read(attr::kTriggerSlope, kTriggerSlopeTexts, slope);
  if (m_status == 0 && m_ivi.lpfGetAttributeViReal64) {
    ViReal64 volts = 0;
    Store(m_ivi.lpfGetAttributeViReal64(m_vi, "", attr::kTriggerLevel, &volts));
    Answer(level, FormatA("%g", volts));
  }
  if (m_status == 0) read(attr::kTriggerCoupling, kTriggerCouplingTexts, coupling);
  return m_status;
}

}  // namespace zn::tk
