// CWrapperKM1800DM: the KM1800's trace (data-logging) function as a meter (kind 4). It has
// no channel selection of its own: its power-source peer selects the channel, and the
// meter writes its commands on its own session. The trace is read as one raw VISA reply
// in chunks under the IVI engine's lock, kept in two sample arrays under the meter's own
// sample lock (always taken inside the engine's lock, never around it), and handed out
// as texts with the buffer-size protocol.
#pragma once
#include <string_view>

#include "framework/bases/dmm_wrapper_base.h"
#include "platform/critical_section.h"
#include "wrappers/km1800/ivi_engine.h"
#include "wrappers/km1800/km1800_trace.h"
#include "wrappers/km1800/sample_buffers.h"

class CWrapperKM1800DM : public zn::km1800::Km1800Trace<zn::newer::CDmmWrapperBase> {
 public:
  static constexpr size_t kKeptSamples = 20000;
  static constexpr int kBytesPerSample = 20;
  static constexpr int kSizeMargin = 4000;

  CWrapperKM1800DM(const wchar_t* type, const wchar_t* driver);

  // Session.
  int ZnSetAttribute(int id, void* value) override;
  int LinkedWrapperSync() override;
  int32_t ZnPreConfig() override;
  int32_t ZnGetInstrInfo(char* info) override;
  int32_t ZnSwitchChannel(const char* channel, intptr_t value) override;
  int KorDMM_SetChannelNum(const char* channel) override;

  // Acquisition, triggers and resets.
  int KorDMM_ResetMeasurement(const char* name) override;
  int KorDMM_SetSenseRemote(const char* state) override;
  int KorDMM_SetTriggerSource(const char* kind, const char* source) override;
  int KorDMM_SetTriggerMode(const char* a, const char* b) override;
  int KorDMM_SendTrigger(const char* unused) override;
  int KorDMM_GetTriggerState(const char* a, char* b) override;
  int KorDMM_Abort(const char* what) override;
  int KorDMM_Initiate(const char* kind, const char* value) override;
  int KorDMM_InitiateContinuously(const char* kind, const char* value) override;
  int KorDMM_SetSamplePoints(const char* points) override;
  int KorDMM_SetSamplePointsOffset(const char* points) override;
  int KorDMM_SetSampleInterval(const char* interval) override;
  int KorDMM_ClearCapacity() override;
  int KorDMM_GetChargeCapacity(char* answer) override;
  int KorDMM_GetDischargeCapacity(char* answer) override;

  // Trace settings and the trace reader.
  int KorDMM_ClearTrace() override;
  int KorDMM_ClearTraceData() override;
  int KorDMM_ClearTraceAuto(const char* state) override;
  int KorDMM_SetTraceFeedControl(const char* control) override;
  int KorDMM_SetTraceFeedSelected(const char* feed) override;
  int KorDMM_SetTraceDelay(const char* delay) override;
  int KorDMM_SetTraceTimer(const char* timer) override;
  int KorDMM_SetTracePoints(const char* points) override;
  int KorDMM_GetTracePoints(const char* unused, char* answer) override;
  int KorDMM_GetTraceActualPoints(char* answer) override;
  int KorDMM_GetTraceData(TraceBuffers* buffers) override;
  // The power source's trace text on the meter's session; no export reaches it.
  virtual int QueryTraceData(TraceBuffers* buffers);

  int TraceFeed() const { return m_nTraceFeed; }
  int TracePeriodMs() const { return m_nTracePeriodMs; }

 protected:
  // Through the first peer that is a KM1800 power source, with the meter's channel
  // number as decimal text (so that the peer and "TRACE:DATA?" name the same channel).
  int SelectOwnChannel() override;

 private:
  // Reads one trace into the sample arrays; 0 or the failing status (also the last status).
  int ReadTraceData();
  int ReadUnderLock(const zn::km1800::IviEngine& engine);
  // Appends the samples of one trace text by the feed; the newest 20000 of each are kept.
  void ParseTraceData(std::string_view text);
  void ClearSamples();

  zn::km1800::CSampleArray m_arrVoltSamples;
  zn::km1800::CSampleArray m_arrCurrSamples;
  int m_nTraceFeed = zn::km1800::kFeedUnknown;
  int m_nTracePeriodMs = 500;
  zn::CCriticalSection m_csSamples;
};
