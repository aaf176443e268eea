// CDsoWrapperBase: the base of every oscilloscope wrapper, earlier form only. Its
// operations are the rows of dso.def; each answers "not supported" until a concrete
// wrapper overrides it.
#pragma once
#include "framework/bases/operations.h"
#include "framework/driver_wrapper_base.h"

#if ZN_FORM_NEWER
#error "this base exists in the earlier form only"
#endif

ZN_FORM_BEGIN

class CDsoWrapperBase : public CDriverWrapperBase {
 public:
  CDsoWrapperBase();
  ~CDsoWrapperBase() override;

#define ZN_OP ZN_DECLARE_OP
#include "framework/exports/dso.def"
#undef ZN_OP
};

ZN_FORM_END
