// The application object of the library and its factory worker: one oscilloscope
// object per GetAllWrapperObjects call, under kind 7.
#include <new>

#include "framework/library_frame.h"
#include "wrappers/tkdpo2k/wrapper_class.h"

namespace {

constexpr zn::earlier::ModelDll kControl{L"tkTkdpo2k.dll", "TDS1K2K_GetVoltage", "TDS1K2K_GetAttributeViString"};

class Tkdpo2kApp : public zn::earlier::CWinAppBase {
 public:
  Tkdpo2kApp() : CWinAppBase(kControl, false) {}

 protected:
  void CreateObjects(const wchar_t* type, const wchar_t* driver, Created& out) override {
    out.emplace_back(zn::KindOscilloscope, new (std::nothrow) CWrapperTkdpo2k(type, driver));
  }
};

}  // namespace

ZN_DEFINE_APPLICATION(Tkdpo2kApp)
