// CPowerWrapperBase: the base of every power-source wrapper. Its operations are the rows
// of pow.def, then the kind-routed rows of dmm.def; each answers "not supported" (the
// status query 0) until a concrete wrapper overrides it.
#pragma once
#include "framework/bases/operations.h"
#include "framework/driver_wrapper_base.h"

ZN_FORM_BEGIN

class CPowerWrapperBase : public CDriverWrapperBase {
 public:
  CPowerWrapperBase();
  ~CPowerWrapperBase() override;

#define ZN_OP ZN_DECLARE_OP
#include "framework/exports/pow.def"
#undef ZN_OP
#define ZN_OP ZN_DECLARE_ROUTED_OP
#define ZN_OP_BODY ZN_DECLARE_ROUTED_OP
#include "framework/exports/dmm.def"
#undef ZN_OP
#undef ZN_OP_BODY
};

ZN_FORM_END
