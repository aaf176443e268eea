// The KorPow_ exports: one forwarder per exported row of pow.def.
#include "framework/bases/power_wrapper_base.h"
#include "framework/exports/forwarding.h"
#include "zn_wrapper.h"

using zn::ZN_FORM_NS::CPowerWrapperBase;

#define ZN_OP(form, exp, name, def, fail, codes) \
  ZN_IF_EXPORTED(form, exp, ZN_FORWARD_EXPORT(CPowerWrapperBase, name, fail, codes))
#include "framework/exports/pow.def"
#undef ZN_OP
