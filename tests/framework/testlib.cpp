// A library assembled from the framework with trivial objects of several kinds, so that
// the framework can be driven through its exports before any concrete wrapper exists.
// Built once per form. ZnTest_Inspect is this library's own window onto an object.
#include <cstdio>
#include <string>

#include "framework/driver_wrapper_base.h"
#include "framework/exports/forwarding.h"
#include "framework/library_frame.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

using zn::ZN_FORM_NS::CDriverWrapperBase;

class TrivialObject : public CDriverWrapperBase {
 public:
  TrivialObject(const wchar_t* type, const wchar_t* driver) {
    m_strType = type ? type : L"";
    m_strDriverName = driver ? driver : L"";
  }
  // Lets attribute 604 be seen.
  int LinkedWrapperSync() override { return ++syncCalls; }
  int syncCalls = 0;

  std::string Describe() const {
    std::string out = zn::FormatA(
        "type=%S driver=%S channel=%d channelText=%S ansi=%s list=%s mapping=%d resource=%s address=%d "
        "linkedSync=%d user=%p sync=%d ext=%s extLoaded=%d",
        m_strType.c_str(), m_strDriverName.c_str(), m_nChannel, m_strChannel.c_str(), m_szChannel,
        m_strAddressList.c_str(), m_nMappingType, m_szResource, m_nAddress, m_bLinkedSync ? 1 : 0, m_pAttr602,
        syncCalls, m_strExtName.c_str(), m_hExtLib ? 1 : 0);
#if ZN_FORM_NEWER
    out += zn::FormatA(" name=%S simulate=%d synchro=%u expiry=%d peers=%d", m_strName.c_str(), m_bSimulate,
                       m_nSynchroLock, m_nFetchExpiryMs, static_cast<int>(m_arrExtPeers.size()));
#endif
    return out;
  }
};

#if ZN_FORM_NEWER
constexpr zn::ZN_FORM_NS::ModelDll kModel{L"KM2100.dll", "Kor3410_GetVoltage", "Kor3410_GetAttributeViString"};
#else
constexpr zn::ZN_FORM_NS::ModelDll kModel{L"tkTkdpo2k.dll", "TDS1K2K_GetVoltage", "TDS1K2K_GetAttributeViString"};
#endif

class TestApp : public zn::ZN_FORM_NS::CWinAppBase {
 public:
  TestApp() : CWinAppBase(kModel, true) {}

 protected:
  void CreateObjects(const wchar_t* first, const wchar_t* second, Created& out) override {
    for (int kind : {1, 2, 4}) out.emplace_back(kind, new TrivialObject(first, second));
  }
};

}  // namespace

ZN_DEFINE_APPLICATION(TestApp)

// Writes the object's state as "key=value" words; -201 for a handle of no object.
ZN_API int ZnTest_Inspect(CObject* handle, char* out, int capacity) {
  return zn::ZN_FORM_NS::Forward<TrivialObject>(handle, -201, [&](TrivialObject& o) {
    zn::CopyTruncated(out, static_cast<size_t>(capacity), o.Describe());
    return 0;
  });
}

// The fixed-settings path the library keeps.
ZN_API int ZnTest_FixedSettingsPath(wchar_t* out, int capacity) {
  zn::CopyTruncated(out, static_cast<size_t>(capacity), zn::ZN_FORM_NS::FixedSettingsPath());
  return 0;
}

// How many objects the library holds.
ZN_API int ZnTest_ObjectCount() {
  auto* app = zn::ZN_FORM_NS::TheApp();
  return app ? static_cast<int>(app->ObjectCount()) : -1;
}
