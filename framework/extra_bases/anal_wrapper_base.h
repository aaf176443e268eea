// CAnalWrapperBase: the base of analyzer wrappers, earlier form only. Its operations are
// the rows of ana.def; each answers "not supported" until a concrete wrapper overrides it.
#pragma once
#include "framework/bases/operations.h"
#include "framework/driver_wrapper_base.h"

#if ZN_FORM_NEWER
#error "this base exists in the earlier form only"
#endif

ZN_FORM_BEGIN

class CAnalWrapperBase : public CDriverWrapperBase {
 public:
  CAnalWrapperBase();
  ~CAnalWrapperBase() override;

#define ZN_OP ZN_DECLARE_OP
#include "framework/exports/ana.def"
#undef ZN_OP
};

ZN_FORM_END
