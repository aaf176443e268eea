// The KorAna_ exports (earlier form): one forwarder per exported row of ana.def.
#include "framework/extra_bases/anal_wrapper_base.h"
#include "framework/exports/forwarding.h"
#include "zn_wrapper.h"

using zn::ZN_FORM_NS::CAnalWrapperBase;

#define ZN_OP(form, exp, name, def, fail, codes) \
  ZN_IF_EXPORTED(form, exp, ZN_FORWARD_EXPORT(CAnalWrapperBase, name, fail, codes))
#include "framework/exports/ana.def"
#undef ZN_OP
