// KmMeter: the KM2100 / KM3300 meter and data logger (kind 4). Session, settings,
// triggers and states, and the two logs, each read in one bulk exchange into value series
// that are handed out one quantity per call.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "framework/bases/dmm_wrapper_base.h"
#include "wrappers/km2100/km_replies.h"
#include "wrappers/km2100/km_wrapper.h"
#include "wrappers/km2100/meter_series.h"

namespace zn::km {

class KmMeter : public KmWrapper<newer::CDmmWrapperBase> {
 public:
  KmMeter(const wchar_t* type, const wchar_t* driver);

  // Session.
  int LoadDriver(const wchar_t* name) override;
  int32_t ZnPreConfig() override;
  int32_t ZnGetInstrInfo(char* info) override;
  int KorDMM_ResetMeasurement(const char* what) override;

  // Triggers and acquisition.
  int KorDMM_SetTriggerSource(const char* group, const char* source) override;
  int KorDMM_SetTriggerMode(const char* group, const char* mode) override;
  int KorDMM_SendTrigger(const char* group) override;
  int KorDMM_GetTriggerState(const char* group, char* answer) override;
  int KorDMM_Abort(const char* group) override;
  int KorDMM_Initiate(const char* group, const char* argument) override;
  int KorDMM_InitiateContinuously(const char* group, const char* state) override;
  int KorDMM_SetSamplePoints(const char* value) override;
  int KorDMM_SetSamplePointsOffset(const char* value) override;
  int KorDMM_SetSampleInterval(const char* value) override;

  // Data log.
  int KorDMM_SetDLogVoltState(const char* state) override;
  int KorDMM_SetDLogCurrState(const char* state) override;
  int KorDMM_SetDLogPeakState(const char* state) override;
  int KorDMM_SetDLogPeriod(const char* value) override;
  int KorDMM_SetDLogTime(const char* value) override;
  int KorDMM_GetDLogFullState(char* answer) override;
  int KorDMM_GetDLogVoltage(const char* which, char* answer) override;
  int KorDMM_GetDLogCurrent(const char* which, char* answer) override;
  int KorDMM_GetDLogData(const char* name, const char* start, const char* count, char* io) override;

  // Energy log.
  int KorDMM_SetELogVoltState(const char* state) override;
  int KorDMM_SetELogCurrState(const char* state) override;
  int KorDMM_SetELogPeakState(const char* state) override;
  int KorDMM_SetELogPeriod(const char* value) override;
  int KorDMM_SetELogTime(const char* value) override;
  int KorDMM_SetELogExtMemoryState(const char* state) override;
  int KorDMM_SetELogMark(const char* index, const char* value) override;
  int KorDMM_GetELogFullState(char* answer) override;
  int KorDMM_GetELogVoltage(const char* which, char* answer) override;
  int KorDMM_GetELogCurrent(const char* which, char* answer) override;
  int KorDMM_GetELogData(const char* name, char* io) override;

  // The class's own operation after the meter interface's; nothing calls it.
  virtual int32_t ReservedOperation(int value);

  // ":MIN", ":MAX" or nothing, for the which text of the extreme queries.
  static const char* ExtremeSuffix(const char* which);

  static constexpr int32_t kDLogNeeded = 100020;    // bytes a data-log list may take
  static constexpr int32_t kELogNeeded = 400040;    // the KM2100's for an energy-log list
  static constexpr int32_t kDLogTextSize = 50000;   // the data-log reply buffer
  static constexpr int32_t kELogBlockSize = 200000; // the largest energy-log payload

 private:
  enum Quantity { kVolt, kCurr, kPow };
  using SeriesSet = std::array<TimedSeries, 3>;

  // Commands and queries with the readiness rule.
  int Command(const char* format, ...);
  int StateQuery(const std::string& query, char* answer);
  int ValueQuery(const std::string& query, char* answer, double low, double high);

  // The series a hand-out name selects, or null.
  static TimedSeries* Select(SeriesSet& set, const char* name);
  void WriteList(char* io, int32_t capacity, const TimedSeries& series) const;

  // The log readers return the status that ends the read. The driver's statuses become
  // the last status; a refusal (-201 for a missing entry, -205) leaves it.
  int32_t ReadDLogData(const char* start, const char* count, bool reset);
  int32_t ReadELogData(bool reset);
  int32_t ELogNeeded() const;

  using Block = ELogBlock;
  enum class Exchange { kDone, kRefused, kNoMemory };
  // The instrument exchange of the energy-log reader; its statuses go to the last status.
  Exchange ExchangeELog(Block& block);
  // "#", n, n length digits, the payload and its line feed through KMC_ReadBuf. With
  // stopAtFailure the first failing step ends it (and is reported as a debug line).
  Exchange ReadBlockRaw(ViSession io, Block& block, bool stopAtFailure);
  // The block through viQueryf "%#b" on the VISA session.
  Exchange QueryBlock(ViSession io, Block& block);
  void ReportBlockFailure(int step) const;
  void SimulateELog(Block& block) const;
  std::string SimulatedDLogText() const;

  SeriesSet m_dlog;
  SeriesSet m_elog;
};

}  // namespace zn::km
