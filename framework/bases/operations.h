// Turns the rows of a family table into the virtual operations of its base class and
// their defaults.
#pragma once
#include "framework/exports/table_filters.h"
#include "zn/arg_codes.h"

// Inside the class: the row's virtual operation.
#define ZN_DECLARE_OP(form, exp, name, def, fail, codes) ZN_FORM_##form(virtual int name ZN_SIG_TYPES codes;)
// Inside the class: the row's operation when it is one of the kind-routed meter ones.
#define ZN_DECLARE_ROUTED_OP(form, exp, name, def, fail, codes) \
  ZN_ROUTED_##exp(ZN_DECLARE_OP(form, exp, name, def, fail, codes))
// In the class's source: the row's default, which reads no argument and stores no status.
#define ZN_DEFINE_DEFAULT(Class, form, name, def, codes) \
  ZN_FORM_##form(int Class::name ZN_SIG_TYPES codes { return def; })
#define ZN_DEFINE_ROUTED_DEFAULT(Class, form, exp, name, def, codes) \
  ZN_ROUTED_##exp(ZN_DEFINE_DEFAULT(Class, form, name, def, codes))
