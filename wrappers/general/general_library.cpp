// The application object of ZnGeneralWrapper: its device registry, and the factory that
// loads a device file on first use and creates one generic object per described class.
#include <new>

#include "framework/library_frame.h"
#include "wrappers/general/device_registry.h"
#include "wrappers/general/sub_classes.h"

namespace {

using namespace zn::general;

constexpr zn::earlier::ModelDll kControl{L"KM3300.dll", "Kor3410_GetVoltage", "Kor3410_GetAttributeViString"};

class CZnGeneralWrapperApp : public zn::earlier::CWinAppBase {
 public:
  CZnGeneralWrapperApp() : CWinAppBase(kControl, true) {}

 protected:
  void ResetLibraryState() override { m_registry.Clear(); }

  void CreateObjects(const wchar_t* device, const wchar_t*, Created& out) override {
    if (m_registry.Empty()) {
      try {
        if (!m_registry.Load(device)) return;
      } catch (...) {
        // An unreadable file, a malformed one or no shared library: a failed load.
        m_registry.Clear();
        return;
      }
    }
    for (int kind : {zn::KindAnalyzer, zn::KindMeter, zn::KindOscilloscope, zn::KindDigitalIo,
                     zn::KindElectronicLoad, zn::KindPowerSource, zn::KindPowerMeter, zn::KindSignalSource}) {
      const CDeviceClassDesc* desc = m_registry.Find(kind);
      if (desc) out.emplace_back(kind, Create(kind, desc));
    }
  }

 private:
  static zn::earlier::CDriverWrapperBase* Create(int kind, const CDeviceClassDesc* desc) {
    switch (kind) {
      case zn::KindAnalyzer: return new (std::nothrow) CSubAnalyzer(desc);
      case zn::KindMeter: return new (std::nothrow) CSubDmm(desc);
      case zn::KindOscilloscope: return new (std::nothrow) CSubDso(desc);
      case zn::KindDigitalIo: return new (std::nothrow) CSubIo(desc);
      case zn::KindElectronicLoad: return new (std::nothrow) CSubLoad(desc);
      case zn::KindPowerSource: return new (std::nothrow) CSubPower(desc);
      case zn::KindPowerMeter: return new (std::nothrow) CSubPowerMeter(desc);
      case zn::KindSignalSource: return new (std::nothrow) CSubSignal();
    }
    return nullptr;
  }

  CDeviceDescRegistry m_registry;
};

}  // namespace

ZN_DEFINE_APPLICATION(CZnGeneralWrapperApp)
