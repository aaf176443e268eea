// The KorDMM_ exports: one forwarder per exported row of dmm.def. Each takes the
// instrument kind before the handle; only the kind-routed rows read it.
#include "framework/bases/dmm_wrapper_base.h"
#include "framework/bases/load_wrapper_base.h"
#include "framework/bases/power_wrapper_base.h"
#include "framework/exports/forwarding.h"
#include "framework/extra_bases/pm_wrapper_base.h"
#include "zn_wrapper.h"

using zn::ZN_FORM_NS::CDmmWrapperBase;
using zn::ZN_FORM_NS::CLoadWrapperBase;
using zn::ZN_FORM_NS::CPmWrapperBase;
using zn::ZN_FORM_NS::CPowerWrapperBase;
using zn::ZN_FORM_NS::Forward;

// Kind 6 reaches the power meter's DmmReading for the ROUTED_PM rows only; for the others
// it falls to the meter like any other kind.
#define ZN_PM_CASE_ROUTED(fail, codes)
#define ZN_PM_CASE_ROUTED_PM(fail, codes) \
  case zn::KindPowerMeter:                \
    return Forward<CPmWrapperBase>(handle, fail,  \
                                   [&](CPmWrapperBase& o) { return o.DmmReading ZN_SIG_CALL codes; });

#define ZN_DMM_ROUTED_FORWARDER(exp, name, fail, codes)             \
  ZN_API int name ZN_SIG_KIND_HANDLE codes {                         \
    auto call = [&](auto& o) { return o.name ZN_SIG_CALL codes; };   \
    switch (kind) {                                                  \
      case zn::KindPowerSource:                                      \
        return Forward<CPowerWrapperBase>(handle, fail, call);       \
      case zn::KindElectronicLoad:                                   \
        return Forward<CLoadWrapperBase>(handle, fail, call);        \
      ZN_PM_CASE_##exp(fail, codes)                                  \
      default:                                                       \
        return Forward<CDmmWrapperBase>(handle, fail, call);         \
    }                                                                \
  }

#define ZN_DMM_EXPORT_EXPORT(name, fail, codes) ZN_FORWARD_EXPORT_KIND_IGNORED(CDmmWrapperBase, name, fail, codes)
#define ZN_DMM_EXPORT_EARLIER(name, fail, codes) \
  ZN_FORM_EARLIER_ONLY(ZN_FORWARD_EXPORT_KIND_IGNORED(CDmmWrapperBase, name, fail, codes))
#define ZN_DMM_EXPORT_ROUTED(name, fail, codes) ZN_DMM_ROUTED_FORWARDER(ROUTED, name, fail, codes)
#define ZN_DMM_EXPORT_ROUTED_PM(name, fail, codes) ZN_DMM_ROUTED_FORWARDER(ROUTED_PM, name, fail, codes)
#define ZN_DMM_EXPORT_NONE(name, fail, codes)

#define ZN_OP(form, exp, name, def, fail, codes) ZN_FORM_##form(ZN_DMM_EXPORT_##exp(name, fail, codes))
#define ZN_OP_BODY ZN_OP
#include "framework/exports/dmm.def"
#undef ZN_OP
#undef ZN_OP_BODY
