/*
 * Starts each power wrapper unbound and generates its defaults in two passes, one for pow.def and
 * one for the routed rows of dmm.def.
 */
#include "framework/bases/power_wrapper_base.h"

ZN_FORM_BEGIN

CPowerWrapperBase::CPowerWrapperBase() { ResetBinding(); }
CPowerWrapperBase::~CPowerWrapperBase() = default;

#define ZN_OP(form, exp, name, def, fail, codes) ZN_DEFINE_DEFAULT(CPowerWrapperBase, form, name, def, codes)
#include "framework/exports/pow.def"
#undef ZN_OP
#define ZN_OP(form, exp, name, def, fail, codes) \
  ZN_DEFINE_ROUTED_DEFAULT(CPowerWrapperBase, form, exp, name, def, codes)
// Body rows are treated like plain ones here.
#define ZN_OP_BODY ZN_OP
#include "framework/exports/dmm.def"
#undef ZN_OP
#undef ZN_OP_BODY

ZN_FORM_END
