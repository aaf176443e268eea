// The application object of ZnPowWrapper_KM1800 and its factory worker: a power source,
// a load and a meter for every GetAllWrapperObjects call.
#include <new>

#include "framework/library_frame.h"
#include "wrappers/km1800/load.h"
#include "wrappers/km1800/meter.h"
#include "wrappers/km1800/power_source.h"

namespace {

constexpr zn::newer::ModelDll kControl{L"KM1800.dll", "Kor3410_GetVoltage", "Kor3410_GetAttributeViString"};

class Km1800App : public zn::newer::CWinAppBase {
 public:
  // No kept settings path: the readers of the fixed-settings file compose it themselves.
  Km1800App() : CWinAppBase(kControl, false) {}

 protected:
  void CreateObjects(const wchar_t* type, const wchar_t* driver, Created& out) override {
    out.emplace_back(zn::KindPowerSource, new (std::nothrow) CWrapperKM1800(type, driver));
    out.emplace_back(zn::KindElectronicLoad, new (std::nothrow) CWrapperKM1800L(type, driver));
    out.emplace_back(zn::KindMeter, new (std::nothrow) CWrapperKM1800DM(type, driver));
  }
};

}  // namespace

ZN_DEFINE_APPLICATION(Km1800App)
