/* The interface a host uses to reach the wrapper libraries: every export of both forms of
 * the framework, the caller buffer sizes, the request and map types, the status codes and
 * the instrument kinds (zn/types.h). C-compatible except for WrapperObjectMap.
 *
 * An export marked ZN_NEWER_FORM exists in the newer-form libraries only (ZnPowWrapper_KM1800,
 * _KM2100, _KM3300), one marked ZN_EARLIER_FORM in the earlier-form ones only
 * (ZnGeneralWrapper, ZnDsoWrapper_Tkdpo2K). Both marks expand to nothing unless the host
 * defines them first (for example as a weak-symbol attribute). The prototypes are those of
 * the export tables under framework/exports/. */
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "zn/arg_codes.h"
#include "zn/control_args.h"
#include "zn/types.h"

#ifdef __cplusplus
#include "platform/win_types.h"
#include "zn/object_map.h"
using zn::HMODULE;
#else
#include <wchar.h>
typedef void* HMODULE;
typedef struct WrapperObjectMap WrapperObjectMap; /* std::map<int, CObject*>: C++ only */
#endif

/* Caller buffers. The interface passes no capacity for a text answer (argument code o and
 * ZnGetInstrInfo, ZnGetInstrFuncMode): provide ZN_TEXT_BUFFER characters. A bulk getter
 * (code io) reads the buffer's capacity from the buffer as decimal text and writes back the
 * size it needs with status 200 when it is too small; ZN_BULK_BUFFER is a size that holds
 * what the libraries deliver. Each text of a TraceBuffers pair: ZN_TRACE_BUFFER. */
#define ZN_TEXT_BUFFER 256
#define ZN_BULK_BUFFER 65536
#define ZN_TRACE_BUFFER 65536

#ifndef ZN_NEWER_FORM
#define ZN_NEWER_FORM
#endif
#ifndef ZN_EARLIER_FORM
#define ZN_EARLIER_FORM
#endif

#define ZN_HDR_FORM_BOTH
#define ZN_HDR_FORM_NEWER_ONLY ZN_NEWER_FORM
#define ZN_HDR_FORM_EARLIER_ONLY ZN_EARLIER_FORM
#define ZN_HDR_EXPORT_EXPORT(...) __VA_ARGS__
#define ZN_HDR_EXPORT_ROUTED(...) __VA_ARGS__
#define ZN_HDR_EXPORT_ROUTED_PM(...) __VA_ARGS__
#define ZN_HDR_EXPORT_EARLIER(...) ZN_EARLIER_FORM __VA_ARGS__
#define ZN_HDR_EXPORT_NONE(...)
#define ZN_HDR_GENERIC_PARAMS(...) (ZnHandle handle __VA_OPT__(, ) __VA_ARGS__)

#ifdef __cplusplus
extern "C" {
#endif

/* Generic device functions (every library; SetName newer form only). */
#define ZN_GENERIC(form, name, R, fail, params, args) ZN_HDR_FORM_##form R name ZN_HDR_GENERIC_PARAMS params;
#define ZN_GENERIC_VOID(form, name, params, args) ZN_HDR_FORM_##form void name ZN_HDR_GENERIC_PARAMS params;
#include "framework/exports/generic.def"
#undef ZN_GENERIC
#undef ZN_GENERIC_VOID
int GetAllWrapperObjects(const wchar_t* first, const wchar_t* second, WrapperObjectMap* map);
int ZnControl(ViSession vi, const struct ZnControlArgs* request);

/* Families whose exports take the object handle first. */
#define ZN_OP(form, exp, name, def, fail, codes) \
  ZN_HDR_EXPORT_##exp(ZN_HDR_FORM_##form int name ZN_SIG_HANDLE codes;)
#include "framework/exports/pow.def"
#include "framework/exports/load.def"
#include "framework/exports/io.def"
#include "framework/exports/sig.def"
#include "framework/exports/ana.def"
#include "framework/exports/pm.def"
#include "framework/exports/dso.def"
#undef ZN_OP

/* KorDMM_: the instrument kind (InstrumentKind), then the handle. */
#define ZN_OP(form, exp, name, def, fail, codes) \
  ZN_HDR_EXPORT_##exp(ZN_HDR_FORM_##form int name ZN_SIG_KIND_HANDLE codes;)
#define ZN_OP_BODY ZN_OP
#include "framework/exports/dmm.def"
#undef ZN_OP
#undef ZN_OP_BODY

#ifdef __cplusplus
}
#endif

#undef ZN_HDR_FORM_BOTH
#undef ZN_HDR_FORM_NEWER_ONLY
#undef ZN_HDR_FORM_EARLIER_ONLY
#undef ZN_HDR_EXPORT_EXPORT
#undef ZN_HDR_EXPORT_ROUTED
#undef ZN_HDR_EXPORT_ROUTED_PM
#undef ZN_HDR_EXPORT_EARLIER
#undef ZN_HDR_EXPORT_NONE
#undef ZN_HDR_GENERIC_PARAMS
