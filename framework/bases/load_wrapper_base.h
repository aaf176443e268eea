// CLoadWrapperBase: the base of every electronic-load wrapper. Its operations are the rows
// of load.def, then the kind-routed rows of dmm.def; each answers "not supported" (the
// status query 0) until a concrete wrapper overrides it.
#pragma once
#include "framework/bases/operations.h"
#include "framework/driver_wrapper_base.h"

ZN_FORM_BEGIN

class CLoadWrapperBase : public CDriverWrapperBase {
 public:
  CLoadWrapperBase();
  ~CLoadWrapperBase() override;

#define ZN_OP ZN_DECLARE_OP
#include "framework/exports/load.def"
#undef ZN_OP
#define ZN_OP ZN_DECLARE_ROUTED_OP
#define ZN_OP_BODY ZN_DECLARE_ROUTED_OP
#include "framework/exports/dmm.def"
#undef ZN_OP
#undef ZN_OP_BODY
};

ZN_FORM_END
