// KmMeter: the KM2100 / KM3300 meter and data logger (kind 4).
#pragma once
#include "framework/bases/dmm_wrapper_base.h"
#include "wrappers/km2100/km_wrapper.h"

namespace zn::km {

class KmMeter : public KmWrapper<newer::CDmmWrapperBase> {
 public:
  using KmWrapper::KmWrapper;
};

}  // namespace zn::km
