// The library's five classes under their model's names (CWrapperKM2100, CWrapperKM2100L,
// ... or CWrapperKM3300, ...). The load class exports seven of its members.
#pragma once
#include "wrappers/km2100/digital_io.h"
#include "wrappers/km2100/load.h"
#include "wrappers/km2100/meter.h"
#include "wrappers/km2100/signal_source.h"
#include "wrappers/km2100/power_source.h"

#if ZN_KM3300
// The suffix is pasted onto the model name: ZN_KM_CLASS(L) becomes CWrapperKM3300L, and the empty
// ZN_KM_CLASS() becomes plain CWrapperKM3300.
#define ZN_KM_CLASS(suffix) CWrapperKM3300##suffix
#else
#define ZN_KM_CLASS(suffix) CWrapperKM2100##suffix
#endif

// Default visibility is set member by member, so a marked member stays exported even when the
// library is compiled with hidden visibility.
#define ZN_MEMBER_API __attribute__((visibility("default")))

class ZN_KM_CLASS() final : public zn::km::KmPowerSource {
 public:
  using KmPowerSource::KmPowerSource;
};

// The seven overrides give the library symbols of this class's own to export. Their bodies in
// km_library.cpp forward to KmLoad and turn an exception into a failure value, so a new exported
// member needs the same guard there.
class ZN_KM_CLASS(L) : public zn::km::KmLoad {
 public:
  using KmLoad::KmLoad;
  ZN_MEMBER_API int LoadDriver(const wchar_t* name) override;
  ZN_MEMBER_API int32_t ZnSetDeviceFunction(int function) override;
  ZN_MEMBER_API int32_t ZnInitWithOptions(const wchar_t* resource, unsigned short idQuery, unsigned short reset,
                                          const wchar_t* options, const wchar_t* reserved) override;
  ZN_MEMBER_API int32_t ZnClose() override;
  ZN_MEMBER_API int32_t ZnGetInstrInfo(char* answer) override;
  ZN_MEMBER_API int32_t ZnGetProductType(int* type) override;
  ZN_MEMBER_API int32_t ZnPreConfig() override;
};

class ZN_KM_CLASS(DM) final : public zn::km::KmMeter {
 public:
  using KmMeter::KmMeter;
};

class ZN_KM_CLASS(Io) final : public zn::km::KmDigitalIo {
 public:
  using KmDigitalIo::KmDigitalIo;
};

class ZN_KM_CLASS(Sg) final : public zn::km::KmSignalSource {
 public:
  using KmSignalSource::KmSignalSource;
};
