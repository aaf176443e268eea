// The KorSig_ exports: one forwarder per exported row of sig.def.
#include "framework/bases/sig_wrapper_base.h"
#include "framework/exports/forwarding.h"
#include "zn_wrapper.h"

using zn::ZN_FORM_NS::CSigWrapperBase;

#define ZN_OP(form, exp, name, def, fail, codes) \
  ZN_IF_EXPORTED(form, exp, ZN_FORWARD_EXPORT(CSigWrapperBase, name, fail, codes))
#include "framework/exports/sig.def"
#undef ZN_OP
