/*
 * Expands ana.def again, after the class has declared its operations, to give them their default
 * bodies.
 */
#include "framework/extra_bases/anal_wrapper_base.h"

ZN_FORM_BEGIN

CAnalWrapperBase::CAnalWrapperBase() { ResetBinding(); }
CAnalWrapperBase::~CAnalWrapperBase() = default;

#define ZN_OP(form, exp, name, def, fail, codes) ZN_DEFINE_DEFAULT(CAnalWrapperBase, form, name, def, codes)
#include "framework/exports/ana.def"
#undef ZN_OP

ZN_FORM_END
