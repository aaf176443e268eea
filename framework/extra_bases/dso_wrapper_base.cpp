/*
 * Expands dso.def again to define the default bodies of the operations declared in the class.
 */
#include "framework/extra_bases/dso_wrapper_base.h"

ZN_FORM_BEGIN

CDsoWrapperBase::CDsoWrapperBase() { ResetBinding(); }
CDsoWrapperBase::~CDsoWrapperBase() = default;

#define ZN_OP(form, exp, name, def, fail, codes) ZN_DEFINE_DEFAULT(CDsoWrapperBase, form, name, def, codes)
#include "framework/exports/dso.def"
#undef ZN_OP

ZN_FORM_END
