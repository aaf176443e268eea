// The descriptions a registry holds, as one line of text per class, so that a test of
// the reader states what a file stores in one string:
//   4 init[*RST][_DELAY_ 10] test[*IDN?] W[KorDMM_SetFunc="FUNC %s" 1,2] Q[KorDMM_Measure="MEAS? %s">"%s" 1/3]
// Bytes outside printable ASCII are written as \xHH.
#pragma once
#include <string>

#include "wrappers/general/device_registry.h"

namespace gentest {

std::string Dump(const zn::general::CDeviceDescRegistry& registry);

}  // namespace gentest
