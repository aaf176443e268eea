// The entry points of the "KM1800PI.dll" stand-in, the KM1800's IVI-C driver, with the C
// types its callers use. Tests resolve them with dlsym and take the pointer types from
// these declarations.
//
// Every entry journals one call (road driver, module "KM1800PI.dll", the entry's name,
// the channel and other arguments in args, a value read or set in data) and first takes
// a planned fault under its own name, whose status replaces the call. A closed or
// unknown session gives Hub::kNoSession. The channel texts "2" and "CH2" name channel 2;
// an empty or null channel the instrument's current one. When the module is unloaded it
// journals "unload".
#pragma once
#include <cstdint>

#include "platform/visa.h"

#define KM1800PI_API __attribute__((visibility("default")))

extern "C" {
// Opens a session on the resource with the instrument of the model that the options
// name ("Model=<name>", default "km1800"); reset sends "*RST". kUnknownResource for a
// null resource, an unknown model or a refused open.
KM1800PI_API ViStatus KM1800PI_InitWithOptions(const char* resource, ViBoolean idQuery, ViBoolean reset,
                                               const char* options, ViSession* vi);
KM1800PI_API ViStatus KM1800PI_close(ViSession vi);
// Attributes: journaled; the Boolean getter answers the output state for 1150012 and the
// input state for 1150013 of the channel, every other getter 0 or the empty text.
KM1800PI_API ViStatus KM1800PI_SetAttributeViString(ViSession vi, const char* channel, ViAttr attr,
                                                    const char* value);
KM1800PI_API ViStatus KM1800PI_GetAttributeViString(ViSession vi, const char* channel, ViAttr attr, ViInt32 size,
                                                    char* value);
KM1800PI_API ViStatus KM1800PI_GetAttributeViSession(ViSession vi, const char* channel, ViAttr attr,
                                                     ViSession* value);
KM1800PI_API ViStatus KM1800PI_SetAttributeViInt32(ViSession vi, const char* channel, ViAttr attr, ViInt32 value);
KM1800PI_API ViStatus KM1800PI_GetAttributeViInt32(ViSession vi, const char* channel, ViAttr attr, ViInt32* value);
KM1800PI_API ViStatus KM1800PI_SetAttributeViReal64(ViSession vi, const char* channel, ViAttr attr, ViReal64 value);
KM1800PI_API ViStatus KM1800PI_GetAttributeViReal64(ViSession vi, const char* channel, ViAttr attr,
                                                    ViReal64* value);
KM1800PI_API ViStatus KM1800PI_SetAttributeViBoolean(ViSession vi, const char* channel, ViAttr attr,
                                                     ViBoolean value);
KM1800PI_API ViStatus KM1800PI_GetAttributeViBoolean(ViSession vi, const char* channel, ViAttr attr,
                                                     ViBoolean* value);
// The instrument's next error: its code and message (cut to 255 characters).
KM1800PI_API ViStatus KM1800PI_error_query(ViSession vi, ViInt32* code, char* message /* 256 */);

// Per-call functions. Measure and Fetch answer the measurement types of the model
// (sim/km1800_model/km1800_model.h); kInvalidValue for another type.
KM1800PI_API ViStatus KM1800PI_Measure(ViSession vi, const char* channel, ViInt32 type, ViReal64* value);
KM1800PI_API ViStatus KM1800PI_Fetch(ViSession vi, const char* channel, ViInt32 type, ViReal64* value);
// The questionable and operation condition registers (test keys "ques" and "oper").
KM1800PI_API ViStatus KM1800PI_QueryStatusQuestionableCondition(ViSession vi, const char* channel, ViInt32* value);
KM1800PI_API ViStatus KM1800PI_QueryStationOperCOND(ViSession vi, const char* channel, ViInt32* value);
// Stores the priority as the channel's "PRI:FUNC".
KM1800PI_API ViStatus KM1800PI_ConfigureSourceFunctionPriority(ViSession vi, const char* channel,
                                                               const char* priority);
KM1800PI_API ViStatus KM1800PI_EnableRemoteMode(ViSession vi);  // test key "remote" := 1
// Stores the function text as the channel's "FUNC"; the mode code 0 to 3 as its
// "FUNC:MODE" (FIX, LIST, BAT, TEST), kInvalidValue for another code.
KM1800PI_API ViStatus KM1800PI_ConfigureLoadFunction(ViSession vi, const char* channel, const char* function);
KM1800PI_API ViStatus KM1800PI_ConfigureLoadFuncMode(ViSession vi, const char* channel, ViInt32 mode);
}

namespace znsim::km1800pi {
inline constexpr const char* kModule = "KM1800PI.dll";
inline constexpr int32_t kUnknownResource = static_cast<int32_t>(0xBFFF0011u);  // VI_ERROR_RSRC_NFOUND
inline constexpr int32_t kInvalidValue = static_cast<int32_t>(0xBFFA0010u);     // a value the driver refuses
inline constexpr ViAttr kOutputStateAttr = 1150012;
inline constexpr ViAttr kInputStateAttr = 1150013;
// Session attribute that holds a driver session's I/O session; the IVI engine stand-in
// reads it too.
inline constexpr uint32_t kIoSessionAttr = 0x7FFF0200u;
}  // namespace znsim::km1800pi
