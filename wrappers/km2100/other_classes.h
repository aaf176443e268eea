// The load, meter, digital I/O and signal-source wrappers on their shared KM bodies.
#pragma once
#include "framework/bases/dmm_wrapper_base.h"
#include "framework/bases/io_wrapper_base.h"
#include "framework/bases/load_wrapper_base.h"
#include "framework/bases/sig_wrapper_base.h"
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

class KmMeter : public KmWrapper<newer::CDmmWrapperBase> {
 public:
  using KmWrapper::KmWrapper;
};

class KmDigitalIo : public KmWrapper<newer::CIoWrapperBase> {
 public:
  using KmWrapper::KmWrapper;
};

class KmSignalSource : public KmWrapper<newer::CSigWrapperBase> {
 public:
  using KmWrapper::KmWrapper;
};

}  // namespace zn::km
