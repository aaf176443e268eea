// The generic device functions, GetAllWrapperObjects and ZnControl.
#include "framework/driver_wrapper_base.h"
#include "framework/exports/forwarding.h"
#include "framework/library_frame.h"

using zn::ZN_FORM_NS::CDriverWrapperBase;
using zn::ZN_FORM_NS::Forward;
using zn::ZN_FORM_NS::ForwardVoid;
using zn::HMODULE;

#define ZN_UNPACK(...) __VA_ARGS__
// The comma appears only when the row has parameters: () gives (CObject* handle), while (int id)
// gives (CObject* handle, int id).
#define ZN_PARAMS(...) (CObject* handle __VA_OPT__(, ) __VA_ARGS__)

// The params and args columns carry their own parentheses, so they complete the ZN_PARAMS call and
// the member call. The cast matters because Forward deduces its return type from the fail value.
#define ZN_GENERIC(form, name, R, fail, params, args)                                        \
  ZN_FORM_##form(ZN_API R name ZN_PARAMS params {                                            \
    return Forward<CDriverWrapperBase>(handle, static_cast<R>(fail),                         \
                                       [&](CDriverWrapperBase& o) { return o.name args; });  \
  })
#define ZN_GENERIC_VOID(form, name, params, args)                                             \
  ZN_FORM_##form(ZN_API void name ZN_PARAMS params {                                         \
    ForwardVoid<CDriverWrapperBase>(handle, [&](CDriverWrapperBase& o) { o.name args; });   \
  })
#include "framework/exports/generic.def"
#undef ZN_GENERIC
#undef ZN_GENERIC_VOID

// There is no handle to check here, so the call goes to the application object instead of through
// Forward and needs its own catch to keep exceptions inside the C boundary.
ZN_API int GetAllWrapperObjects(const wchar_t* first, const wchar_t* second, WrapperObjectMap* map) {
  try {
    auto* app = zn::ZN_FORM_NS::TheApp();
    return app ? app->GetAllWrapperObjects(first, second, map) : 0;
  } catch (...) {
    return 0;
  }
}

// StatusNotReady also covers calls made before the application object is installed or after it is
// removed.
ZN_API int ZnControl(ViSession vi, const ZnControlArgs* request) {
  try {
    auto* app = zn::ZN_FORM_NS::TheApp();
    return app ? app->ZnControl(vi, request) : zn::StatusNotReady;
  } catch (...) {
    return zn::StatusNotReady;
  }
}
