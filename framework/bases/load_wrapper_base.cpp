/*
 * Starts each load wrapper unbound and generates its defaults in two passes, one for load.def and
 * one for the routed rows of dmm.def.
 */
#include "framework/bases/load_wrapper_base.h"

ZN_FORM_BEGIN

CLoadWrapperBase::CLoadWrapperBase() { ResetBinding(); }
CLoadWrapperBase::~CLoadWrapperBase() = default;

#define ZN_OP(form, exp, name, def, fail, codes) ZN_DEFINE_DEFAULT(CLoadWrapperBase, form, name, def, codes)
#include "framework/exports/load.def"
#undef ZN_OP
#define ZN_OP(form, exp, name, def, fail, codes) \
  ZN_DEFINE_ROUTED_DEFAULT(CLoadWrapperBase, form, exp, name, def, codes)
// Body rows need a default here too.
#define ZN_OP_BODY ZN_OP
#include "framework/exports/dmm.def"
#undef ZN_OP
#undef ZN_OP_BODY

ZN_FORM_END
