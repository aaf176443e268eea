// The entry points of the "tkdpo2k.dll" stand-in, the IviScope driver of the DPO2000
// oscilloscope, with the C types its callers use. Tests resolve them with dlsym and take
// the pointer types from these declarations.
//
// Every entry journals one call (road driver, module "tkdpo2k.dll", the entry's name, the
// arguments as text) and first takes a planned fault under its own name: the fault's
// status replaces the call (a short read caps tkdpo2k_viRead). A closed or unknown
// session gives Hub::kNoSession. A failing call is kept as the session's error for
// tkdpo2k_GetError.
#pragma once
#include <cstdint>

#include "platform/visa.h"

#define TKDPO2K_API __attribute__((visibility("default")))

extern "C" {
// Opens a session on the resource with a simulated DPO2000; reset sends "*RST".
// kUnknownResource for a null resource or a refused open.
TKDPO2K_API ViStatus tkdpo2k_InitWithOptions(const char* resource, ViBoolean idQuery, ViBoolean reset,
                                             const char* options, ViSession* vi);
TKDPO2K_API ViStatus tkdpo2k_close(ViSession vi);
// The instrument's error queue: the code and text of the oldest error, 0 when none.
TKDPO2K_API ViStatus tkdpo2k_error_query(ViSession vi, ViInt32* code, char* message /* 256 */);
// The last error of the session (0 and "" when none), cleared by the call. The
// description is cut to size - 1 characters and ended by a NUL.
TKDPO2K_API ViStatus tkdpo2k_GetError(ViSession vi, ViStatus* code, ViInt32 size, char* description);

// IviScope attributes of the instrument (the repeated-capability name is "CH1".."CH4"
// for channel attributes, null or "" for the others). 1050322 gives the VISA session
// under the driver session.
TKDPO2K_API ViStatus tkdpo2k_SetAttributeViString(ViSession vi, const char* name, ViAttr attr, const char* value);
TKDPO2K_API ViStatus tkdpo2k_GetAttributeViString(ViSession vi, const char* name, ViAttr attr, ViInt32 size,
                                                  char* value);
TKDPO2K_API ViStatus tkdpo2k_GetAttributeViSession(ViSession vi, const char* name, ViAttr attr, ViSession* value);
TKDPO2K_API ViStatus tkdpo2k_SetAttributeViInt32(ViSession vi, const char* name, ViAttr attr, ViInt32 value);
TKDPO2K_API ViStatus tkdpo2k_GetAttributeViInt32(ViSession vi, const char* name, ViAttr attr, ViInt32* value);
TKDPO2K_API ViStatus tkdpo2k_SetAttributeViReal64(ViSession vi, const char* name, ViAttr attr, ViReal64 value);
TKDPO2K_API ViStatus tkdpo2k_GetAttributeViReal64(ViSession vi, const char* name, ViAttr attr, ViReal64* value);
TKDPO2K_API ViStatus tkdpo2k_SetAttributeViBoolean(ViSession vi, const char* name, ViAttr attr, ViBoolean value);
TKDPO2K_API ViStatus tkdpo2k_GetAttributeViBoolean(ViSession vi, const char* name, ViAttr attr, ViBoolean* value);

// Raw SCPI on the instrument. tkdpo2k_viRead ends as viRead on the VISA session does, by
// its termination attributes: 0 when it ended at the terminator or took what was
// pending, VI_SUCCESS_MAX_CNT when count bytes came without one, VI_ERROR_TMO when
// nothing was pending.
TKDPO2K_API ViStatus tkdpo2k_viWrite(ViSession vi, const char* text, ViInt64 length, ViInt64* written);
TKDPO2K_API ViStatus tkdpo2k_viRead(ViSession vi, ViInt64 count, char* buffer, ViInt64* countRead);

// Instrument functions.
TKDPO2K_API ViStatus tkdpo2k_AutoSetup(ViSession vi);
TKDPO2K_API ViStatus tkdpo2k_ConfigureAcquisitionType(ViSession vi, ViInt32 type);
TKDPO2K_API ViStatus tkdpo2k_ConfigureNumAverages(ViSession vi, ViInt32 count);
TKDPO2K_API ViStatus tkdpo2k_ConfigureInitiateContinuous(ViSession vi, ViBoolean continuous);
TKDPO2K_API ViStatus tkdpo2k_ConfigureDataResolution(ViSession vi, ViInt32 resolution);
TKDPO2K_API ViStatus tkdpo2k_ConfigureTrigger(ViSession vi, ViInt32 type, ViReal64 holdoff);
TKDPO2K_API ViStatus tkdpo2k_ConfigureTriggerCoupling(ViSession vi, ViInt32 coupling);
TKDPO2K_API ViStatus tkdpo2k_ConfigureEdgeTriggerSource(ViSession vi, const char* source, ViReal64 level,
                                                        ViInt32 slope);
TKDPO2K_API ViStatus tkdpo2k_ConfigureChannel(ViSession vi, const char* channel, ViReal64 range, ViReal64 offset,
                                              ViInt32 coupling, ViReal64 probe, ViBoolean enabled);
TKDPO2K_API ViStatus tkdpo2k_ConfigureChanCharacteristics(ViSession vi, const char* channel, ViReal64 impedance,
                                                          ViReal64 maxFrequency);
TKDPO2K_API ViStatus tkdpo2k_FetchWaveformMeasurement(ViSession vi, const char* channel, ViInt32 function,
                                                      ViReal64* result);
TKDPO2K_API ViStatus tkdpo2k_ActualRecordLength(ViSession vi, ViInt32* length);
// Fills at most size points of the channel's record; actualPoints tells how many.
TKDPO2K_API ViStatus tkdpo2k_FetchWaveform(ViSession vi, const char* channel, ViInt32 size, ViReal64* points,
                                           ViInt32* actualPoints, ViReal64* initialX, ViReal64* xIncrement);
// An acquisition, then the same as tkdpo2k_FetchWaveform.
TKDPO2K_API ViStatus tkdpo2k_ReadWaveform(ViSession vi, const char* channel, ViInt32 size, ViInt32 maxTimeMs,
                                          ViReal64* points, ViInt32* actualPoints, ViReal64* initialX,
                                          ViReal64* xIncrement);
}

namespace znsim::tkdpo2k {
inline constexpr const char* kModule = "tkdpo2k.dll";
inline constexpr int32_t kUnknownResource = static_cast<int32_t>(0xBFFF0011u);  // VI_ERROR_RSRC_NFOUND
inline constexpr int32_t kNullPointer = static_cast<int32_t>(0xBFFA0013u);      // an output pointer is null
inline constexpr uint32_t kIoSessionAttr = 1050322;                            // IVI_ATTR_IO_SESSION
inline constexpr uint32_t kIdentityAttr = 1150001;
// Driver session attribute that holds its VISA session (private to the driver).
inline constexpr uint32_t kVisaSessionKey = 0x7FFF0200u;
}  // namespace znsim::tkdpo2k
