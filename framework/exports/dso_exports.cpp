// The KorDSO_ exports (earlier form): one forwarder per exported row of dso.def.
#include "framework/extra_bases/dso_wrapper_base.h"
#include "framework/exports/forwarding.h"
#include "zn_wrapper.h"

using zn::ZN_FORM_NS::CDsoWrapperBase;

#define ZN_OP(form, exp, name, def, fail, codes) \
  ZN_IF_EXPORTED(form, exp, ZN_FORWARD_EXPORT(CDsoWrapperBase, name, fail, codes))
#include "framework/exports/dso.def"
#undef ZN_OP
