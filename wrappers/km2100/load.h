// KmLoad: the KM2100 / KM3300 electronic load (kind 2).
#pragma once
#include "framework/bases/load_wrapper_base.h"
#include "wrappers/km2100/km_wrapper.h"

namespace zn::km {

// The load's session operations; the seven of them that the library exports as members
// of its load class are overridden there.
class KmLoad : public KmWrapper<newer::CLoadWrapperBase> {
 public:
  using KmWrapper::KmWrapper;
  int32_t ZnSetDeviceFunction(int function) override;
  int32_t ZnGetProductType(int* type) override;
  int32_t ZnPreConfig() override;
};

}  // namespace zn::km
