// CSigWrapperBase: the base of every signal-source wrapper. Its operations are the rows of
// sig.def; each answers "not supported" until a concrete wrapper overrides it.
#pragma once
#include "framework/bases/operations.h"
#include "framework/driver_wrapper_base.h"

ZN_FORM_BEGIN

class CSigWrapperBase : public CDriverWrapperBase {
 public:
  CSigWrapperBase();
  ~CSigWrapperBase() override;

#define ZN_OP ZN_DECLARE_OP
#include "framework/exports/sig.def"
#undef ZN_OP
};

ZN_FORM_END
