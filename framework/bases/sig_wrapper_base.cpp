/*
 * Starts each signal-source wrapper unbound and turns the rows of sig.def into fixed-answer
 * defaults.
 */
#include "framework/bases/sig_wrapper_base.h"

ZN_FORM_BEGIN

CSigWrapperBase::CSigWrapperBase() { ResetBinding(); }
CSigWrapperBase::~CSigWrapperBase() = default;

#define ZN_OP(form, exp, name, def, fail, codes) ZN_DEFINE_DEFAULT(CSigWrapperBase, form, name, def, codes)
#include "framework/exports/sig.def"
#undef ZN_OP

ZN_FORM_END
