// The entry points of the "KMC.dll" stand-in, the KM instruments' IVI-C driver, with
// the C types its callers use. Tests resolve them with dlsym and take the pointer types
// from these declarations.
//
// Every entry journals one call (road driver, module "KMC.dll", the entry's name) and
// first takes a planned fault under its own name: the fault's status replaces the call
// (a short read caps a read). A closed or unknown session gives Hub::kNoSession, except
// where an entry's result is no status (KMC_Is*Session: 0, KMC_GetIOSession: 0).
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/visa.h"

#define KMC_API __attribute__((visibility("default")))

extern "C" {
// Opens a session on the resource with the instrument of the model that the options
// name ("Model=<name>" among comma- or semicolon-separated options, case-insensitive
// key; default "km_power"). reset sends "*RST". kUnknownResource for a null resource,
// an unknown model or a refused open.
KMC_API ViStatus KMC_InitWithOptions(const char* resource, ViBoolean idQuery, ViBoolean reset, const char* options,
                                     ViSession* vi);
KMC_API ViStatus KMC_close(ViSession vi);
// Attribute functions and the error query: journaled, they change nothing; the getters
// answer 0 or the empty text, the error query 0 and "No error".
KMC_API ViStatus KMC_SetAttributeViString(ViSession vi, const char* channel, ViAttr attr, const char* value);
KMC_API ViStatus KMC_GetAttributeViString(ViSession vi, const char* channel, ViAttr attr, ViInt32 size, char* value);
KMC_API ViStatus KMC_GetAttributeViSession(ViSession vi, const char* channel, ViAttr attr, ViSession* value);
KMC_API ViStatus KMC_SetAttributeViInt32(ViSession vi, const char* channel, ViAttr attr, ViInt32 value);
KMC_API ViStatus KMC_GetAttributeViInt32(ViSession vi, const char* channel, ViAttr attr, ViInt32* value);
KMC_API ViStatus KMC_SetAttributeViReal64(ViSession vi, const char* channel, ViAttr attr, ViReal64 value);
KMC_API ViStatus KMC_GetAttributeViReal64(ViSession vi, const char* channel, ViAttr attr, ViReal64* value);
KMC_API ViStatus KMC_SetAttributeViBoolean(ViSession vi, const char* channel, ViAttr attr, ViBoolean value);
KMC_API ViStatus KMC_GetAttributeViBoolean(ViSession vi, const char* channel, ViAttr attr, ViBoolean* value);
KMC_API ViStatus KMC_error_query(ViSession vi, ViInt32* code, char* message /* 256 */);
// The hub's recursive session lock; VI_ERROR_SESN_NLOCKED when unlocking a lock the
// calling thread does not hold.
KMC_API ViStatus KMC_Lock(ViSession vi);
KMC_API ViStatus KMC_Unlock(ViSession vi);
// VISA attributes of the I/O session (VI_ATTR_TERMCHAR, _TERMCHAR_EN, _ASRL_END_IN, ...),
// with the statuses of viSetAttribute and viGetAttribute.
KMC_API ViStatus KMC_SetIOAttribute(ViSession vi, ViAttr attr, ViAttrState value);
KMC_API ViStatus KMC_GetIOAttribute(ViSession vi, ViAttr attr, ViAttrState* value);
// 1 or 0 by the resource: ASRL or COM serial, USB, GPIB, anything else LAN.
KMC_API ViStatus KMC_IsSerialSession(ViSession vi);
KMC_API ViStatus KMC_IsUsbSession(ViSession vi);
KMC_API ViStatus KMC_IsGpibSession(ViSession vi);
KMC_API ViStatus KMC_IsLanSession(ViSession vi);
KMC_API ViStatus KMC_ClearIoBuffer(ViSession vi);  // drops the instrument's pending output
// The VISA session under the driver session: opened on first use, the same one after.
KMC_API ViSession KMC_GetIOSession(ViSession vi);
// Sets VI_ATTR_TERMCHAR_EN (enable != 0) and VI_ATTR_TERMCHAR of the I/O session.
KMC_API ViStatus KMC_ConfigureScpiCommandTermination(ViSession vi, int32_t enable, int32_t termChar);
// Raw traffic, with viRead's statuses (VI_SUCCESS_TERM_CHAR, VI_SUCCESS_MAX_CNT,
// VI_ERROR_TMO). KMC_ReadBuf ends as viRead on the I/O session does, by its termination
// attributes (so a block holding line feeds needs them off); KMC_ReadInstrData takes up
// to count bytes of whatever is pending, line feeds and all (its journal entry also shows
// the count-read word as the caller set it).
KMC_API ViStatus KMC_WriteBuf(ViSession vi, const void* buffer, ViInt64 count, ViInt64* written);
KMC_API ViStatus KMC_ReadBuf(ViSession vi, ViInt64 count, void* buffer, ViInt64* countRead);
KMC_API ViStatus KMC_ReadInstrData(ViSession vi, ViInt32 count, char* buffer, ViInt32* countRead);
KMC_API ViStatus KMC_WriteString(ViSession vi, const char* text);  // the exact bytes, one command line
// The earlier driver's raw pair, with the shapes and results of KMC_WriteBuf and
// KMC_ReadBuf.
KMC_API ViStatus KMC_viWrite(ViSession vi, const char* buffer, ViInt64 count, ViInt64* written);
KMC_API ViStatus KMC_viRead(ViSession vi, ViInt64 count, char* buffer, ViInt64* countRead);
// Queries: the query's bytes, then one reply line whatever the I/O session's attributes.
// QueryString gives it without "\r\n", cut to 255 characters and NUL-terminated. The
// numeric forms take the reply's leading number (C locale; for Bool also ON and OFF),
// kUnexpectedResponse when there is none. Outputs stay untouched on a failure.
KMC_API ViStatus KMC_QueryString(ViSession vi, const char* query, char* reply /* 256 */);
KMC_API ViStatus KMC_QueryBool(ViSession vi, const char* query, ViBoolean* value);
KMC_API ViStatus KMC_QueryLong(ViSession vi, const char* query, ViInt32* value);
KMC_API ViStatus KMC_QuerySingle(ViSession vi, const char* query, float* value);
KMC_API ViStatus KMC_QueryDouble(ViSession vi, const char* query, ViReal64* value);
}

namespace znsim::kmc {
inline constexpr const char* kModule = "KMC.dll";
inline constexpr const char* kDefaultModel = "km_power";
inline constexpr int32_t kUnknownResource = static_cast<int32_t>(0xBFFF0011u);     // VI_ERROR_RSRC_NFOUND
inline constexpr int32_t kUnexpectedResponse = static_cast<int32_t>(0xBFFA0001u);  // reply without a number
inline constexpr size_t kReplySize = 256;  // KMC_QueryString's and KMC_error_query's buffers
// Driver session attribute that holds its I/O session (private to the driver).
inline constexpr uint32_t kIoSessionAttr = 0x7FFF0100u;
}  // namespace znsim::kmc
