/*
 * Starts each I/O wrapper unbound and turns the rows of io.def into fixed-answer defaults.
 */
#include "framework/bases/io_wrapper_base.h"

ZN_FORM_BEGIN

CIoWrapperBase::CIoWrapperBase() { ResetBinding(); }
CIoWrapperBase::~CIoWrapperBase() = default;

#define ZN_OP(form, exp, name, def, fail, codes) ZN_DEFINE_DEFAULT(CIoWrapperBase, form, name, def, codes)
#include "framework/exports/io.def"
#undef ZN_OP

ZN_FORM_END
