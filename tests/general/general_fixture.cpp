#include "general/general_fixture.h"

#include <mutex>

namespace gentest {

std::string DeviceXml(const std::string& name, const std::string& classes) {
  return "<?xml version=\"1.0\"?>\n<Device Name=\"" + name + "\">\n" + classes + "</Device>\n";
}

std::string ClassXml(const std::string& name, const std::string& sections) {
  return "  <Class Name=\"" + name + "\">" + sections + "</Class>\n";
}

void GeneralTest::SetUp() {
  static std::once_flag preload;
  std::call_once(preload, [] { zntest::PreloadShared(ZN_SHARED_DIR); });
  znsim::Hub::Get().Reset();
  folder_ = std::make_unique<zntest::ModuleFolder>();
  folder_->Link(std::string(ZN_KMC_DIR) + "/KMC.dll", "IVIDrivers");
  znsim::Hub::Get().SetModuleDir(folder_->WidePath());
  LoadLibrary();
  Mark();
}

void GeneralTest::TearDown() {
  lib_.reset();
  folder_.reset();
  znsim::Hub::Get().Reset();
}

void GeneralTest::WriteDevice(const std::string& name, const std::string& xml) const {
  folder_->WriteFile("GeneralDevices/" + name + ".xml", xml);
}

void GeneralTest::LoadLibrary() {
  lib_.reset();
  lib_ = std::make_unique<zntest::Library>(ZN_GENERAL_LIB);
}

WrapperObjectMap GeneralTest::Objects(const wchar_t* device) { return lib_->Objects(device, L"ignored"); }

void GeneralTest::Open(CObject* object, const char* resource) {
  const std::wstring wide(resource, resource + std::char_traits<char>::length(resource));
  ASSERT_EQ(Export<int (*)(CObject*, const wchar_t*)>("LoadDriver")(object, L"KMC"), 1);
  using Init = int32_t (*)(CObject*, const wchar_t*, unsigned short, unsigned short, const wchar_t*, const wchar_t*);
  ASSERT_EQ(Export<Init>("ZnInitWithOptions")(object, wide.c_str(), 0, 0, kModelOption, L""), 0);
  Mark();
}

int GeneralTest::LastStatus(CObject* object) const { return Export<int (*)(CObject*)>("GetLastStatus")(object); }
int GeneralTest::DeviceFunction(CObject* object) const {
  return Export<int (*)(CObject*)>("ZnGetDeviceFunction")(object);
}

std::vector<std::string> GeneralTest::Traffic(bool calls) const {
  std::vector<std::string> out;
  for (const znsim::JournalEntry& e : znsim::Hub::Get().JournalSince(mark_)) {
    if (e.function == "KMC_WriteString") out.push_back("W " + e.data);
    else if (e.function == "KMC_ReadInstrData") out.push_back("R " + e.data);
    else if (e.function == "KMC_QueryString") out.push_back("Q " + e.data);
    else if (calls && e.function.rfind("KMC_", 0) == 0) out.push_back(e.function + " " + e.args);
  }
  return out;
}

void GeneralTest::FailNext(const char* function, int32_t status, int nth) {
  znsim::Hub::Get().PlanFault(znsim::Fault::Failing(function, status, nth));
}

}  // namespace gentest
