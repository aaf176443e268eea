/*
 * Builds the meter base: a clean driver binding, an empty thermocouple text and one generated
 * default for each plain row of dmm.def in this form. The thermocouple setter is written by hand.
 */
#include "framework/bases/dmm_wrapper_base.h"

#include <cstring>

ZN_FORM_BEGIN

CDmmWrapperBase::CDmmWrapperBase() {
  ResetBinding();
  std::memset(m_szThermocouple, 0, sizeof m_szThermocouple);
}

CDmmWrapperBase::~CDmmWrapperBase() = default;

#define ZN_OP(form, exp, name, def, fail, codes) ZN_DEFINE_DEFAULT(CDmmWrapperBase, form, name, def, codes)
// A body row expands to nothing here, since a generated default would define
// KorDMM_SetThermocouple twice.
#define ZN_OP_BODY(...)
#include "framework/exports/dmm.def"
#undef ZN_OP
#undef ZN_OP_BODY

// The numbers are positions in the "BEJKNRST" of SetMappingType: "K" gives 3, while null, "k" and
// unknown letters give 2, which is J. Null leaves the stored text alone.
int CDmmWrapperBase::KorDMM_SetThermocouple(const char* type) {
  if (!type) {
    m_nMappingType = 2;
    return StatusSuccess;
  }
  // A longer text is cut to what the member holds; only its first letter counts anyway.
  std::memset(m_szThermocouple, 0, sizeof m_szThermocouple);
  std::memcpy(m_szThermocouple, type, strnlen(type, kThermocoupleSize - 1));
  // Upper case only, unlike SetMappingType.
  switch (type[0]) {
    case 'B': m_nMappingType = 0; break;
    case 'E': m_nMappingType = 1; break;
    case 'K': m_nMappingType = 3; break;
    case 'N': m_nMappingType = 4; break;
    case 'R': m_nMappingType = 5; break;
    case 'S': m_nMappingType = 6; break;
    case 'T': m_nMappingType = 7; break;
    default: m_nMappingType = 2; break;
  }
  return StatusSuccess;
}

ZN_FORM_END
