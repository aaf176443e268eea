// KmDigitalIo: the KM2100 / KM3300 digital I/O unit (kind 3).
#pragma once
#include "framework/bases/io_wrapper_base.h"
#include "wrappers/km2100/km_wrapper.h"

namespace zn::km {

class KmDigitalIo : public KmWrapper<newer::CIoWrapperBase> {
 public:
  using KmWrapper::KmWrapper;
};

}  // namespace zn::km
