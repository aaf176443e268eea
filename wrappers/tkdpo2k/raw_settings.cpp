// Settings through the driver's raw SCPI functions: front-panel lock, acquisition state,
// scales, inversion and offsets.
#include "platform/c_locale.h"
#include "platform/format.h"
#include "wrappers/tkdpo2k/scope.h"
#include "wrappers/tkdpo2k/setting_maps.h"
#include "wrappers/tkdpo2k/units.h"

namespace zn::tk {

namespace {

const char* OnOff(const char* state) { return FindWord(kOnWords, state) ? "1" : "0"; }

}  // namespace

int Tkdpo2kScope::KorDSO_SetLockState(const char* state) {
  if (!Ready()) return StatusNotReady;
  if (!m_raw.lpfViWrite) return Missing();
  if (!state) return Refuse();
  return RawCommand(FormatA("LOCK %s\n", OnOff(state)), kShortCommandSize);
}

int Tkdpo2kScope::KorDSO_SetAcqurieState(const char* state) {
  if (!Ready()) return StatusNotReady;
  if (!m_raw.lpfViWrite) return Missing();
  if (!state) return Refuse();
  return RawCommand(FormatA("ACQ:STATE  %s\n", OnOff(state)), kShortCommandSize);
}

int Tkdpo2kScope::KorDSO_SetChannelParameter(const char* channel, const char* timePerDivision,
                                             const char* voltsPerDivision) {
  if (!Ready()) return StatusNotReady;
  if (!m_raw.lpfViWrite) return Missing();
  if (!timePerDivision || !voltsPerDivision) return Refuse();
  const double seconds = ScanWithUnit(timePerDivision, UnitKind::Time);
  const double volts = ScanWithUnit(voltsPerDivision, UnitKind::Voltage);
  const int32_t status = RawCommand(FormatA("HOR:SCAL %lg\n", seconds), kRawCommandSize);
  if (IsFailure(status)) return status;
  return RawCommand(FormatA("%s:SCAL %lg\n", NormalizeChannelName(channel).c_str(), volts), kRawCommandSize);
}

int Tkdpo2kScope::KorDSO_GetChannelParameter(const char* channel, char* timePerDivision, char* voltsPerDivision) {
  if (!Ready()) return StatusNotReady;
  if (!m_raw.lpfViWrite || !m_raw.lpfViRead) return Missing();
  if (!timePerDivision || !voltsPerDivision) return Refuse();
  std::string seconds, volts;
  int32_t status = RawCommand("HOR:SCAL?\n", kRawCommandSize);
  if (!IsFailure(status)) status = RawReply(seconds);
  if (!IsFailure(status)) status = RawCommand(FormatA("%s:SCAL?\n", NormalizeChannelName(channel).c_str()), kRawCommandSize);
  if (!IsFailure(status)) status = RawReply(volts);
  if (IsFailure(status)) return status;
  Answer(timePerDivision, FormatA("%g", AtofC(seconds.c_str())));
  Answer(voltsPerDivision, FormatA("%g", AtofC(volts.c_str())));
  return status;
}

int Tkdpo2kScope::KorDSO_SetChannelInvert(const char* channel, const char* state) {
  if (!Ready()) return StatusNotReady;
  if (!m_raw.lpfViWrite || !m_raw.lpfViRead) return Missing();
  if (!state) return Refuse();
  return RawCommand(FormatA("%s:INV %s\n", NormalizeChannelName(channel).c_str(), state), kShortCommandSize);
}

int Tkdpo2kScope::KorDSO_GetChannelInvert(const char* channel, char* state) {
  if (!Ready()) return StatusNotReady;
  if (!m_raw.lpfViWrite || !m_raw.lpfViRead) return Missing();
  if (!state) return Refuse();
  const int32_t status = RawCommand(FormatA("%s:INV?\n", NormalizeChannelName(channel).c_str()), kShortCommandSize);
  if (IsFailure(status)) return status;
  std::string reply;
  const int32_t read = RawReply(reply);
  // A raw reply of 260 characters is cut to what the caller's buffer holds.
  Answer(state, reply);
  return read;
}

int Tkdpo2kScope::KorDSO_SetOffSet(const char* selector, const char* offset) {
  if (!Ready()) return StatusNotReady;
  if (!m_ivi.lpfSetAttributeViReal64 || !m_raw.lpfViWrite) return Missing();
  if (!offset) return Refuse();
  const double value = AtofC(offset);
  if (FindWord(kTimeSelectors, selector)) return RawCommand(FormatA(":HOR:DEL:TIME %lg\n", value), kRawCommandSize);
  return RawCommand(FormatA("%s:POS %lg\n", NormalizeChannelName(selector).c_str(), value), kRawCommandSize);
}

int Tkdpo2kScope::KorDSO_GetOffSet(const char* selector, char* offset) {
  if (!Ready()) return StatusNotReady;
  if (!m_ivi.lpfGetAttributeViReal64 || !m_raw.lpfViWrite || !m_raw.lpfViRead) return Missing();
  if (!offset) return Refuse();
  if (FindWord(kTimeSelectors, selector)) {
    std::string reply;
    if (!IsFailure(RawCommand(":HOR:DEL:TIM?\n", kRawCommandSize))) RawReply(reply);
    Answer(offset, reply);
    return m_status;
  }
  // The channel's offset seen on screen: its scale times its position plus its offset.
  const std::string name = NormalizeChannelName(selector);
  ViReal64 volts = 0;
  if (IsFailure(Store(m_ivi.lpfGetAttributeViReal64(m_vi, name.c_str(), attr::kVerticalOffset, &volts)))) return m_status;
  std::string scale, position;
  int32_t status = RawCommand(name + ":SCAL?\n", kRawCommandSize);
  if (!IsFailure(status)) status = RawReply(scale);
  if (!IsFailure(status)) status = RawCommand(name + ":POS?\n", kRawCommandSize);
  if (!IsFailure(status)) status = RawReply(position);
  if (IsFailure(status)) return status;
  Answer(offset, FormatA("%lg", AtofC(scale.c_str()) * AtofC(position.c_str()) + volts));
  return status;
}

}  // namespace zn::tk
