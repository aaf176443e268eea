/* The VISA functions and constants the libraries use, in the 64-bit form of the VISA
 * standard. Programs link libvisa.so: the simulation's stand-in, or a real VISA library
 * in its place. */
#pragma once
#include <stdint.h>

/* Declares a C interface for instrument I/O: fixed-width types, status codes, attribute ids and
   the calls that use them. A caller passes a session or object handle, gets a ViStatus back, and
   receives counts and attribute values through pointers. C linkage keeps the symbol names
   unmangled, so C and C++ callers bind to the same library. */
typedef uint8_t ViUInt8;
typedef uint16_t ViUInt16;
typedef uint32_t ViUInt32;
typedef int32_t ViInt32;
typedef uint64_t ViUInt64;
typedef int64_t ViInt64;
typedef double ViReal64;
typedef int32_t ViStatus;
typedef uint16_t ViBoolean;
typedef uint32_t ViObject;
typedef uint32_t ViSession;
typedef uint32_t ViAttr;
typedef uint64_t ViAttrState;
typedef unsigned char* ViPBuf;
typedef const unsigned char* ViConstBuf;
typedef ViUInt32* ViPUInt32;
typedef const char* ViConstString;

#define VI_NULL 0
#define VI_TRUE 1
#define VI_FALSE 0

/* Completion and error codes. */
#define VI_SUCCESS ((ViStatus)0)
/* Completion codes other than VI_SUCCESS are positive, so a test for == VI_SUCCESS would miss
   them; the 0xBFFF codes below have the top bit set and turn negative in the signed ViStatus, so
   status < 0 tells an error. */
#define VI_SUCCESS_TERM_CHAR ((ViStatus)0x3FFF0005)
#define VI_SUCCESS_MAX_CNT ((ViStatus)0x3FFF0006)
/* Same value as Hub::kNoSession; VI_ERROR_TMO and VI_ERROR_USER_BUF likewise equal kTimeout and
   kBadBuffer, so these pairs must stay in step. */
#define VI_ERROR_INV_OBJECT ((ViStatus)0xBFFF000E)
#define VI_ERROR_RSRC_NFOUND ((ViStatus)0xBFFF0011)
#define VI_ERROR_TMO ((ViStatus)0xBFFF0015)
#define VI_ERROR_NSUP_ATTR ((ViStatus)0xBFFF001D)
#define VI_ERROR_NSUP_ATTR_STATE ((ViStatus)0xBFFF001E)
#define VI_ERROR_ATTR_READONLY ((ViStatus)0xBFFF001F)
#define VI_ERROR_INV_FMT ((ViStatus)0xBFFF003F)
#define VI_ERROR_NSUP_FMT ((ViStatus)0xBFFF0041)
#define VI_ERROR_USER_BUF ((ViStatus)0xBFFF0071)
#define VI_ERROR_SESN_NLOCKED ((ViStatus)0xBFFF009C)

/* Attributes. */
#define VI_ATTR_TERMCHAR 0x3FFF0018u
#define VI_ATTR_TMO_VALUE 0x3FFF001Au
#define VI_ATTR_TERMCHAR_EN 0x3FFF0038u
#define VI_ATTR_ASRL_END_IN 0x3FFF00B3u
#define VI_ATTR_INTF_TYPE 0x3FFF0171u

/* Interface types (VI_ATTR_INTF_TYPE). */
#define VI_INTF_GPIB 1
#define VI_INTF_ASRL 4
#define VI_INTF_TCPIP 6
#define VI_INTF_USB 7

/* End of a serial read (VI_ATTR_ASRL_END_IN). */
#define VI_ASRL_END_NONE 0
#define VI_ASRL_END_LAST_BIT 1
#define VI_ASRL_END_TERMCHAR 2
#define VI_ASRL_END_BREAK 3

/* viFlush masks. */
#define VI_READ_BUF 1
/* Each mask is a separate bit, so they can be combined with |. */
#define VI_WRITE_BUF 2
#define VI_READ_BUF_DISCARD 4
#define VI_WRITE_BUF_DISCARD 8
#define VI_IO_IN_BUF 16
#define VI_IO_OUT_BUF 32
#define VI_IO_IN_BUF_DISCARD 64
#define VI_IO_OUT_BUF_DISCARD 128

#ifdef __cplusplus
extern "C" {
#endif

ViStatus viRead(ViSession vi, ViPBuf buf, ViUInt32 count, ViPUInt32 retCount);
ViStatus viWrite(ViSession vi, ViConstBuf buf, ViUInt32 count, ViPUInt32 retCount);
ViStatus viClear(ViSession vi);
ViStatus viFlush(ViSession vi, ViUInt16 mask);
ViStatus viGetAttribute(ViObject vi, ViAttr attrName, void* attrValue);
ViStatus viSetAttribute(ViObject vi, ViAttr attrName, ViAttrState attrValue);
/* The variadic arguments are not type-checked; they must match the two format strings. */
ViStatus viQueryf(ViSession vi, ViConstString writeFmt, ViConstString readFmt, ...);

#ifdef __cplusplus
}
#endif
