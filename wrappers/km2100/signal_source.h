// KmSignalSource: the KM2100 / KM3300 arbitrary-waveform source (kind 8).
#pragma once
#include "framework/bases/sig_wrapper_base.h"
#include "wrappers/km2100/km_wrapper.h"

namespace zn::km {

class KmSignalSource : public KmWrapper<newer::CSigWrapperBase> {
 public:
  using KmWrapper::KmWrapper;
};

}  // namespace zn::km
