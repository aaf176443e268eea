// The smallest library of the system's kind: the framework of the newer form, the
// generic exports and one object that does nothing. The load and unload cycles count
// what the sanitizer's own bookkeeping adds per load against it.
#include "framework/driver_wrapper_base.h"
#include "framework/library_frame.h"

namespace {

class NothingObject : public zn::newer::CDriverWrapperBase {};

class NothingApp : public zn::newer::CWinAppBase {
 public:
  NothingApp() : CWinAppBase({L"KM2100.dll", "Kor3410_GetVoltage", "Kor3410_GetAttributeViString"}, true) {}

 protected:
  void CreateObjects(const wchar_t*, const wchar_t*, Created& out) override {
    out.emplace_back(1, new NothingObject);
  }
};

}  // namespace

ZN_DEFINE_APPLICATION(NothingApp)
