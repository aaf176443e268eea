// CPmWrapperBase: the base of power-meter wrappers. Its operations are the rows of pm.def;
// each answers "not supported" until a concrete wrapper overrides it. In the newer form
// it only names the kind-6 target of the meter routing (DmmReading): no object of it
// exists there.
#pragma once
#include "framework/bases/operations.h"
#include "framework/driver_wrapper_base.h"

ZN_FORM_BEGIN

class CPmWrapperBase : public CDriverWrapperBase {
 public:
  CPmWrapperBase();
  ~CPmWrapperBase() override;

#define ZN_OP ZN_DECLARE_OP
#include "framework/exports/pm.def"
#undef ZN_OP
};

ZN_FORM_END
