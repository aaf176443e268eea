// The meter's session, channel selection through its power-source peer, acquisition,
// triggers, resets and trace settings.
#include <cmath>
#include <string>
#include <vector>

#include "platform/c_locale.h"
#include "platform/debug_output.h"
#include "platform/format.h"
#include "wrappers/km1800/keyword_maps.h"
#include "wrappers/km1800/meter.h"
#include "wrappers/km1800/power_source.h"

using namespace zn;
using namespace zn::km1800;

namespace {

constexpr int kAttrLinkedSync = 600;
constexpr int kShortestTracePeriodMs = 10;

}  // namespace

CWrapperKM1800DM::CWrapperKM1800DM(const wchar_t* type, const wchar_t* driver) : Km1800Trace(type, driver) {}

int CWrapperKM1800DM::ZnSetAttribute(int id, void* value) {
  newer::CDriverWrapperBase::ZnSetAttribute(id, value);
  return 0;
}

int CWrapperKM1800DM::LinkedWrapperSync() {
  // Once in the object's life; the linked wrappers are marked, so theirs does nothing.
  if (m_bLinkedSync) return 0;
  m_bLinkedSync = true;
  const std::vector<newer::CDriverWrapperBase*> linked = m_arrLinked;
  for (newer::CDriverWrapperBase* wrapper : linked)
    if (wrapper) wrapper->ZnSetAttribute(kAttrLinkedSync, reinterpret_cast<void*>(intptr_t{1}));
  return 0;
}

int32_t CWrapperKM1800DM::ZnPreConfig() { return StatusSuccess; }

int32_t CWrapperKM1800DM::ZnGetInstrInfo(char* info) {
  ZN_KM1800_READY;
  char reply[kReplySize];
  const int status = ReadUnselected("*IDN?\n", true, kReplySize, reply);
  if (status >= 0) Answer(info, reply, kReplySize - 1);
  return status;
}

int32_t CWrapperKM1800DM::ZnSwitchChannel(const char* channel, intptr_t) {
  m_status = KorDMM_SetChannelNum(channel);
  return m_status;
}

int CWrapperKM1800DM::KorDMM_SetChannelNum(const char* channel) {
  ZN_KM1800_READY;
  m_status = StatusNotReady;
  // The first peer that is the power source; a load among the peers is passed over.
  const std::vector<newer::CDriverWrapperBase*> peers = m_arrExtPeers;
  for (newer::CDriverWrapperBase* peer : peers) {
    if (auto* power = dynamic_cast<CWrapperKM1800*>(peer)) {
      m_status = power->KorPow_SetChannelNum(channel);
      return m_status;
    }
  }
  return StatusNotReady;
}

int CWrapperKM1800DM::SelectOwnChannel() { return KorDMM_SetChannelNum(std::to_string(m_nChannel).c_str()); }

int CWrapperKM1800DM::KorDMM_ResetMeasurement(const char* name) {
  ZN_KM1800_READY;
  SelectOwnChannel();
  const char* command = FindAlias(kMeasurementResets, name);
  if (!command) return m_status;  // nothing sent: the selection's status
  return WriteUnselected(command);
}

int CWrapperKM1800DM::KorDMM_SetSenseRemote(const char* state) { ZN_KM1800_READY; return WriteForm("SENS:REM %s", state); }
int CWrapperKM1800DM::KorDMM_SetTriggerSource(const char* kind, const char* source) {
  return SetTriggerSource(kind, source);
}
int CWrapperKM1800DM::KorDMM_SetTriggerMode(const char*, const char*) { ZN_KM1800_READY; return m_status; }
int CWrapperKM1800DM::KorDMM_SendTrigger(const char*) { ZN_KM1800_READY; return WriteText("*TRG"); }
int CWrapperKM1800DM::KorDMM_GetTriggerState(const char*, char*) { ZN_KM1800_READY; return m_status; }
int CWrapperKM1800DM::KorDMM_Abort(const char* what) { ZN_KM1800_READY; return WriteForm("ABOR:%s", what); }

int CWrapperKM1800DM::KorDMM_Initiate(const char* kind, const char* value) {
  ZN_KM1800_READY;
  if (FindAlias(kDataLogKind, kind)) return WriteText(FormatA("INIT:%s %s", kind, value));
  return WriteForm("INIT:%s", kind);
}

int CWrapperKM1800DM::KorDMM_InitiateContinuously(const char* kind, const char* value) {
  ZN_KM1800_READY;
  return WriteText(FormatA("INIT:%s %s", kind, value));
}

int CWrapperKM1800DM::KorDMM_SetSamplePoints(const char* points) { ZN_KM1800_READY; return WriteForm("SENS:ACQ:POIN %s", points); }
int CWrapperKM1800DM::KorDMM_SetSamplePointsOffset(const char* points) {
  ZN_KM1800_READY;
  return WriteForm("SENS:ACQ:OFFS:POIN %s", points);
}
int CWrapperKM1800DM::KorDMM_SetSampleInterval(const char* interval) {
  ZN_KM1800_READY;
  return WriteForm("SENS:ACQ:TINT %s", interval);
}
int CWrapperKM1800DM::KorDMM_ClearCapacity() { return StatusNotReady; }
int CWrapperKM1800DM::KorDMM_GetChargeCapacity(char*) { return StatusNotReady; }
int CWrapperKM1800DM::KorDMM_GetDischargeCapacity(char*) { return StatusNotReady; }

int CWrapperKM1800DM::KorDMM_ClearTraceAuto(const char* state) { ZN_KM1800_READY; return WriteForm("TRAC:CLE:AUTO %s", state); }
int CWrapperKM1800DM::KorDMM_SetTraceFeedControl(const char* control) {
  ZN_KM1800_READY;
  return WriteForm("TRAC:FEED:CONT %s", control);
}

int CWrapperKM1800DM::KorDMM_SetTraceFeedSelected(const char* feed) {
  ZN_KM1800_READY;
  // The feed the instrument reports after the change is the one traces are read by.
  if (WriteForm("TRAC:FEED:SEL %s", feed) >= 0) QueryTraceFeed(&m_nTraceFeed);
  return m_status;
}

int CWrapperKM1800DM::KorDMM_SetTraceDelay(const char* delay) { ZN_KM1800_READY; return WriteForm("TRAC:DEL %s", delay); }
int CWrapperKM1800DM::KorDMM_SetTracePoints(const char* points) { ZN_KM1800_READY; return WriteForm("TRAC:POIN %s", points); }

int CWrapperKM1800DM::KorDMM_SetTraceTimer(const char* timer) {
  ZN_KM1800_READY;
  const int status = WriteForm("TRAC:TIM %s", timer);
  // The period in milliseconds, at least 10 whatever the text (negative or no number too).
  const double ms = AtofC(timer) * 1000.0;
  int period = kShortestTracePeriodMs;
  if (std::isfinite(ms) && ms > kShortestTracePeriodMs)
    period = ms >= 2147483647.0 ? 2147483647 : static_cast<int>(std::lround(ms));
  m_nTracePeriodMs = period;
  OutputDebugStringA(FormatA("  [KM1500] Trace Time = %d.\n", period).c_str());
  return status;
}

int CWrapperKM1800DM::KorDMM_GetTracePoints(const char*, char* answer) {
  ZN_KM1800_READY;
  return TracePointsAnswer("TRAC:POIN?\n", answer);
}

int CWrapperKM1800DM::KorDMM_GetTraceActualPoints(char* answer) {
  ZN_KM1800_READY;
  return TracePointsAnswer("TRAC:POIN:ACT?\n", answer);
}

int CWrapperKM1800DM::QueryTraceData(TraceBuffers* buffers) { return HandOutTraceText(buffers); }
