// CDmmWrapperBase: the base of every meter and data-logger wrapper. Its operations are the
// rows of dmm.def; each answers "not supported" until a concrete wrapper overrides it,
// except KorDMM_SetThermocouple, which keeps the thermocouple text.
#pragma once
#include "framework/bases/operations.h"
#include "framework/driver_wrapper_base.h"

ZN_FORM_BEGIN

class CDmmWrapperBase : public CDriverWrapperBase {
 public:
  CDmmWrapperBase();
  ~CDmmWrapperBase() override;

#define ZN_OP ZN_DECLARE_OP
#define ZN_OP_BODY ZN_DECLARE_OP
#include "framework/exports/dmm.def"
#undef ZN_OP
#undef ZN_OP_BODY

  const char* Thermocouple() const { return m_szThermocouple; }

  static constexpr size_t kThermocoupleSize = 64;

 protected:
  char m_szThermocouple[kThermocoupleSize] = {};
};

ZN_FORM_END
