// The tkdpo2k driver as the wrapper calls it: the names of its twelve bound entries in
// the order they are looked up, its two optional raw text functions, and the shapes of
// the functions looked up at each call.
#pragma once
#include <cstdint>

#include "framework/ivi_entries.h"
#include "platform/visa.h"

namespace zn::tk {

using ViInt64 = int64_t;

struct TkRawEntries {
  ViStatus (*lpfViWrite)(ViSession, const char* text, ViInt64 length, ViInt64* written) = nullptr;
  ViStatus (*lpfViRead)(ViSession, ViInt64 count, char* buffer, ViInt64* countRead) = nullptr;
};

// Binds the raw entries, then the twelve, from the module; an entry it lacks stays null.
// True when all twelve were found.
bool BindDriver(void* module, TkRawEntries& raw, IviDriverEntries& entries);

// Functions looked up by name at each call.
namespace fn {
using GetError = ViStatus (*)(ViSession, ViStatus* code, ViInt32 size, char* description);
using NoArgs = ViStatus (*)(ViSession);
using Int32Arg = ViStatus (*)(ViSession, ViInt32);
using BoolArg = ViStatus (*)(ViSession, ViBoolean);
using ConfigureTrigger = ViStatus (*)(ViSession, ViInt32 type, ViReal64 holdoff);
using EdgeTriggerSource = ViStatus (*)(ViSession, const char* source, ViReal64 level, ViInt32 slope);
using ConfigureChannel = ViStatus (*)(ViSession, const char* channel, ViReal64 range, ViReal64 offset,
                                      ViInt32 coupling, ViReal64 probe, ViBoolean enabled);
using ChanCharacteristics = ViStatus (*)(ViSession, const char* channel, ViReal64 impedance, ViReal64 maxFrequency);
using FetchMeasurement = ViStatus (*)(ViSession, const char* channel, ViInt32 function, ViReal64* result);
using RecordLength = ViStatus (*)(ViSession, ViInt32* length);
using FetchWaveform = ViStatus (*)(ViSession, const char* channel, ViInt32 size, ViReal64* points,
                                   ViInt32* actualPoints, ViReal64* initialX, ViReal64* xIncrement);
}  // namespace fn

// IviScope attributes the settings use, and the driver's own.
namespace attr {
inline constexpr ViAttr kIoSession = 1050322;
inline constexpr ViAttr kInstrumentInfo = 1150001;
inline constexpr ViAttr kVerticalOffset = 1250002;
inline constexpr ViAttr kVerticalCoupling = 1250003;
inline constexpr ViAttr kProbeAttenuation = 1250004;
inline constexpr ViAttr kChannelEnabled = 1250005;
inline constexpr ViAttr kMaxInputFrequency = 1250006;
inline constexpr ViAttr kHorzTimePerRecord = 1250007;
inline constexpr ViAttr kTriggerType = 1250012;
inline constexpr ViAttr kTriggerCoupling = 1250014;
inline constexpr ViAttr kTriggerHoldoff = 1250016;
inline constexpr ViAttr kTriggerLevel = 1250017;
inline constexpr ViAttr kTriggerSlope = 1250018;
inline constexpr ViAttr kTriggerModifier = 1250102;
inline constexpr ViAttr kInputImpedance = 1250103;
}  // namespace attr

}  // namespace zn::tk
