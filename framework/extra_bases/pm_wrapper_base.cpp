/*
 * Expands pm.def again to define default bodies, including the DmmReading used by meter routing.
 */
#include "framework/extra_bases/pm_wrapper_base.h"

ZN_FORM_BEGIN

CPmWrapperBase::CPmWrapperBase() { ResetBinding(); }
CPmWrapperBase::~CPmWrapperBase() = default;

#define ZN_OP(form, exp, name, def, fail, codes) ZN_DEFINE_DEFAULT(CPmWrapperBase, form, name, def, codes)
#include "framework/exports/pm.def"
#undef ZN_OP

ZN_FORM_END
