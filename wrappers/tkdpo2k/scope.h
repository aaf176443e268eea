// Tkdpo2kScope: the DPO2000 oscilloscope on its tkdpo2k IviScope driver. The session and
// its helpers, the settings on their four roads (driver attributes and functions, the
// driver's raw SCPI, SCPI through the shared library), measurements, waveforms and the
// screen capture. The library's exported class CWrapperTkdpo2k derives from it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "framework/extra_bases/dso_wrapper_base.h"
#include "wrappers/tkdpo2k/tk_driver.h"

namespace zn::tk {

class Tkdpo2kScope : public earlier::CDsoWrapperBase {
 public:
  Tkdpo2kScope(const wchar_t* type, const wchar_t* driver);

  // Session.
  int LoadDriver(const wchar_t* name) override;
  int32_t ZnInitWithOptions(const wchar_t* resource, unsigned short idQuery, unsigned short reset,
                            const wchar_t* options, const wchar_t* reserved) override;
  int32_t ZnClose() override;
  int32_t ZnPreConfig() override;
  int32_t ZnGetInstrInfo(char* info) override;
  int KorDSO_SystemError(char* error) override;

  // Driver attributes and functions.
  int KorDSO_Auto() override;
  int KorDSO_SetAcqurieMode(const char* mode) override;
  int KorDSO_SetNumOfAverages(const char* count) override;
  int KorDSO_SetChannelEnable(const char* channel, const char* state) override;
  int KorDSO_GetYZero(const char* channel, char* offset) override;
  int KorDSO_SetChannelCharacteristic(const char* channel, const char* probe, const char* impedance) override;
  int KorDSO_GetChannelCharacteristic(const char* channel, char* probe, char* impedance) override;
  int KorDSO_SetBwl(const char* channel, const char* limit) override;
  virtual int KorDSO_GetBwl(const char* channel, char* limit);
  int KorDSO_SetTimeParameter(const char* time) override;
  int KorDSO_SetCouple(const char* channel, const char* coupling) override;
  virtual int KorDSO_GetCouple(const char* channel, char* coupling);
  int KorDSO_SetTrigType(const char* type) override;
  int KorDSO_SetTriggerTime(intptr_t ignored, const char* holdoff) override;
  int KorDSO_SetTriggerMode(intptr_t ignored, const char* mode) override;
  virtual int KorDSO_GetTriggerMode(intptr_t ignored, char* mode);
  int KorDSO_GetTriggerParameter(intptr_t ignored, char* type, char* mode, char* slope, char* level,
                                 char* coupling) override;

  // The driver's raw SCPI.
  int KorDSO_SetLockState(const char* state) override;
  int KorDSO_SetAcqurieState(const char* state) override;
  int KorDSO_SetChannelParameter(const char* channel, const char* timePerDivision, const char* voltsPerDivision) override;
  int KorDSO_GetChannelParameter(const char* channel, char* timePerDivision, char* voltsPerDivision) override;
  int KorDSO_SetChannelInvert(const char* channel, const char* state) override;
  int KorDSO_GetChannelInvert(const char* channel, char* state) override;
  int KorDSO_SetOffSet(const char* selector, const char* offset) override;
  int KorDSO_GetOffSet(const char* selector, char* offset) override;

  // SCPI through the shared library: cursors and the acquisition read-back.
  int KorDSO_SetCursorFunction(const char* function) override;
  virtual int KorDSO_GetCursorFunction(char* function);
  int KorDSO_SetCursorMode(const char* mode) override;
  virtual int KorDSO_GetCursorMode(char* mode);
  int KorDSO_SetCursorSource(const char* source) override;
  int KorDSO_GetVCursorDifference(char* difference) override;
  int KorDSO_GetVCursorHPos(const char* number, char* position) override;
  int KorDSO_SetVCursorUnit(const char* unit) override;
  int KorDSO_GetVCursorUnit(char* unit) override;
  int KorDSO_SetVCursorPosition(const char* number, const char* position) override;
  int KorDSO_GetVCursorPosition(const char* number, char* position) override;
  int KorDSO_GetHCursorDifference(char* difference) override;
  int KorDSO_SetHCursorUnit(const char* unit) override;
  int KorDSO_GetHCursorUnit(char* unit) override;
  int KorDSO_SetHCursorPosition(const char* number, const char* position) override;
  int KorDSO_GetHCursorPosition(const char* number, char* position) override;
  virtual int KorDSO_GetAcqurie(char* state, char* mode, char* averages);

  // Measurements and waveforms.
  int KorDSO_Meas(const char* channel, const char* name, char* value) override;
  int KorDSO_ReadWaveform(const char* channel, char* points, char* count) override;

  // Screen capture.
  int KorDSO_SaveScreen(char* name, const char* extension) override;
  int KorDSO_GetScreenImage(char* image, char* count) override;

  // "CH<n>" from a channel text, falling back to the wrapper's own channel.
  std::string NormalizeChannelName(const char* channel) const;
  // A serial VISA session set up for a binary transfer (restore 0) or back to text.
  int32_t SetSerialBinaryMode(int restore);

 protected:
  bool Ready() const { return m_hDriver && m_vi; }
  int32_t Store(int32_t status) {
    m_status = status;
    return status;
  }
  // Bad caller input: nothing sent, -1.
  int32_t Refuse() { return Store(StatusRejected); }
  // A driver entry or function the operation needs is missing: -201, kept as the last
  // status (only a missing driver module or session leaves the last status as it was).
  int32_t Missing() { return Store(StatusNotReady); }

  // A driver function outside the twelve bound entries, looked up now.
  template <typename Fn>
  Fn DriverFunction(const char* name) const {
    return reinterpret_cast<Fn>(LookUp(name));
  }
  void* LookUp(const char* name) const;
  // The driver function called with the session and args when the driver has it; its
  // status becomes the last status.
  template <typename Fn, typename... Args>
  void CallIfPresent(const char* name, Args... args) {
    if (Fn f = DriverFunction<Fn>(name)) Store(f(m_vi, args...));
  }

  // The driver's raw text functions. A command that does not fit its buffer (NUL
  // included) is refused with -1 and nothing sent.
  int32_t RawCommand(const std::string& command, size_t buffer);
  // A reply of up to 260 characters; the read's status, which becomes the last status.
  int32_t RawReply(std::string& reply);
  // The shared library's znWrite and znRead with 50-character commands; a query goes with
  // its length and a reply-length variable of 0.
  int32_t SharedCommand(const std::string& command);
  int32_t SharedQuery(const std::string& query, std::string& reply);
  // A shared-library query whose reply goes to the caller whatever the status.
  int32_t CursorQuery(const std::string& query, char* answer);

  // The capture: the instrument set up for a bitmap hard copy and the copy started
  // (six exchanges; a nonzero status ends it), then the 54 header bytes and the pixels
  // through a BitmapSession (screen_capture.h).
  int32_t CaptureSequence();
  class BitmapSession;

  TkRawEntries m_raw;
};

// Command buffers of the driver's raw functions and of the shared library's.
inline constexpr size_t kRawCommandSize = 260;
inline constexpr size_t kShortCommandSize = 50;
inline constexpr size_t kRawReplyCount = 260;
// The shared library is told no capacity for a reply (a reply-length variable of 0, or
// none): the reply lands in a buffer with room far beyond the short replies asked for.
inline constexpr size_t kSharedReplyRoom = 4096;
// What the interface promises for a text answer (the header's ZN_TEXT_BUFFER).
inline constexpr size_t kAnswerSize = 256;

// A text into a caller's answer buffer, cut to what the interface promises.
void Answer(char* answer, const std::string& text);
bool IsFailure(int32_t status);  // a negative status; positive ones are warnings

}  // namespace zn::tk
