// The KorPM_ exports (earlier form): one forwarder per exported row of pm.def.
#include "framework/extra_bases/pm_wrapper_base.h"
#include "framework/exports/forwarding.h"
#include "zn_wrapper.h"

using zn::ZN_FORM_NS::CPmWrapperBase;

#define ZN_OP(form, exp, name, def, fail, codes) \
  ZN_IF_EXPORTED(form, exp, ZN_FORWARD_EXPORT(CPmWrapperBase, name, fail, codes))
#include "framework/exports/pm.def"
#undef ZN_OP
