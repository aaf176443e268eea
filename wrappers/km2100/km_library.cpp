// The application object of the library, its factory worker, the model row and the
// seven exported members of the load class.
#include "framework/library_frame.h"
#include "framework/object_registry.h"
#include "wrappers/km2100/km_classes.h"

namespace zn::km {

// The row is picked at compile time by ZN_KM3300, the same switch that picks the class names, so
// one built library serves one model only.
const KmModel& Model() {
#if ZN_KM3300
  return kKm3300;
#else
  return kKm2100;
#endif
}

}  // namespace zn::km

namespace {

#if ZN_KM3300
constexpr zn::newer::ModelDll kControl{L"KM3300.dll", "Kor3410_GetVoltage", "Kor3410_GetAttributeViString"};
#else
constexpr zn::newer::ModelDll kControl{L"KM2100.dll", "Kor3410_GetVoltage", "Kor3410_GetAttributeViString"};
#endif

class KmApp : public zn::newer::CWinAppBase {
 public:
  KmApp() : CWinAppBase(kControl, true) {}

 protected:
  // Adds one object per instrument kind, all with the same type and driver texts. With nothrow, a
  // failed allocation yields a null pointer that is still added under its kind; an exception from
  // a constructor is not stopped here.
  void CreateObjects(const wchar_t* type, const wchar_t* driver, Created& out) override {
    out.emplace_back(zn::KindPowerSource, new (std::nothrow) ZN_KM_CLASS()(type, driver));
    out.emplace_back(zn::KindElectronicLoad, new (std::nothrow) ZN_KM_CLASS(L)(type, driver));
    out.emplace_back(zn::KindMeter, new (std::nothrow) ZN_KM_CLASS(DM)(type, driver));
    out.emplace_back(zn::KindDigitalIo, new (std::nothrow) ZN_KM_CLASS(Io)(type, driver));
    out.emplace_back(zn::KindSignalSource, new (std::nothrow) ZN_KM_CLASS(Sg)(type, driver));
  }
};

using Load = ZN_KM_CLASS(L);

// An exported member is reached through its address, with whatever the host passes as
// the object: only a load object of this library is used, and no exception leaves it.
template <typename R, typename Call>
R Guarded(const void* self, R fail, Call&& call) noexcept {
  try {
    if (!dynamic_cast<Load*>(zn::newer::LibraryObject(self))) return fail;
    return call();
  } catch (...) {
    return fail;
  }
}

}  // namespace

ZN_DEFINE_APPLICATION(KmApp)

int Load::LoadDriver(const wchar_t* name) {
  return Guarded<int>(this, 0, [&] { return KmLoad::LoadDriver(name); });
}
int32_t Load::ZnSetDeviceFunction(int function) {
  return Guarded<int32_t>(this, zn::StatusNotReady, [&] { return KmLoad::ZnSetDeviceFunction(function); });
}
int32_t Load::ZnInitWithOptions(const wchar_t* resource, unsigned short idQuery, unsigned short reset,
                                const wchar_t* options, const wchar_t* reserved) {
  return Guarded<int32_t>(this, zn::StatusNotReady,
                 [&] { return KmLoad::ZnInitWithOptions(resource, idQuery, reset, options, reserved); });
}
int32_t Load::ZnClose() {
  return Guarded<int32_t>(this, zn::StatusNotReady, [&] { return KmLoad::ZnClose(); });
}
int32_t Load::ZnGetInstrInfo(char* answer) {
  return Guarded<int32_t>(this, zn::StatusNotReady, [&] { return KmLoad::ZnGetInstrInfo(answer); });
}
int32_t Load::ZnGetProductType(int* type) {
  return Guarded<int32_t>(this, zn::StatusNotReady, [&] { return KmLoad::ZnGetProductType(type); });
}
int32_t Load::ZnPreConfig() {
  return Guarded<int32_t>(this, zn::StatusNotReady, [&] { return KmLoad::ZnPreConfig(); });
}
