// CIoWrapperBase: the base of every digital I/O wrapper. Its operations are the rows of
// io.def; each answers "not supported" until a concrete wrapper overrides it.
#pragma once
#include "framework/bases/operations.h"
#include "framework/driver_wrapper_base.h"

ZN_FORM_BEGIN

class CIoWrapperBase : public CDriverWrapperBase {
 public:
  CIoWrapperBase();
  ~CIoWrapperBase() override;

#define ZN_OP ZN_DECLARE_OP
#include "framework/exports/io.def"
#undef ZN_OP
};

ZN_FORM_END
