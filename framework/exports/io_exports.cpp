// The KorIO_ exports: one forwarder per exported row of io.def.
#include "framework/bases/io_wrapper_base.h"
#include "framework/exports/forwarding.h"
#include "zn_wrapper.h"

using zn::ZN_FORM_NS::CIoWrapperBase;

#define ZN_OP(form, exp, name, def, fail, codes) \
  ZN_IF_EXPORTED(form, exp, ZN_FORWARD_EXPORT(CIoWrapperBase, name, fail, codes))
#include "framework/exports/io.def"
#undef ZN_OP
