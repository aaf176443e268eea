// The KorLoad_ exports: one forwarder per exported row of load.def.
#include "framework/bases/load_wrapper_base.h"
#include "framework/exports/forwarding.h"
#include "zn_wrapper.h"

using zn::ZN_FORM_NS::CLoadWrapperBase;

#define ZN_OP(form, exp, name, def, fail, codes) \
  ZN_IF_EXPORTED(form, exp, ZN_FORWARD_EXPORT(CLoadWrapperBase, name, fail, codes))
#include "framework/exports/load.def"
#undef ZN_OP
