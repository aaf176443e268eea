#include "tkdpo2k/tk_fixture.h"

#include <mutex>

namespace tktest {

void TkTest::SetUp() {
  static std::once_flag preload;
  std::call_once(preload, [this] {
    if (!SharedDir().empty()) zntest::PreloadShared(SharedDir());
  });
  znsim::Hub::Get().Reset();
  folder_ = std::make_unique<zntest::ModuleFolder>();
  folder_->Link(std::string(ZN_TKDPO2K_DIR) + "/tkdpo2k.dll", "IVIDrivers");
  znsim::Hub::Get().SetModuleDir(folder_->WidePath());
  lib_ = std::make_unique<zntest::Library>(ZN_TKDPO2K_LIB);
  objects_ = lib_->Objects(L"  DSO ", L" tkdpo2k ");
  Mark();
}

void TkTest::TearDown() {
  lib_.reset();
  folder_.reset();
  znsim::Hub::Get().Reset();
}

void TkTest::LinkVariant(const std::string& variant, const std::string& as) {
  folder_->Link(std::string(ZN_TKDPO2K_VARIANTS_DIR) + "/" + variant + "/tkdpo2k.dll", "IVIDrivers", as + ".dll");
}

void TkTest::Open(const char* resource, const wchar_t* driver) {
  const std::wstring wide(resource, resource + std::char_traits<char>::length(resource));
  ASSERT_EQ(Export<int (*)(CObject*, const wchar_t*)>("LoadDriver")(Object(), driver), 1);
  using Init = int32_t (*)(CObject*, const wchar_t*, unsigned short, unsigned short, const wchar_t*, const wchar_t*);
  ASSERT_EQ(Export<Init>("ZnInitWithOptions")(Object(), wide.c_str(), 0, 0, L"", L""), 0);
  Mark();
}

znsim::Instrument& TkTest::Instrument(const char* resource) {
  znsim::Instrument* in = znsim::Hub::Get().FindInstrument(resource);
  if (!in) throw std::runtime_error("no instrument");
  return *in;
}

int TkTest::LastStatus() const { return Export<int (*)(CObject*)>("GetLastStatus")(Object()); }

Strings TkTest::Traffic() const {
  Strings out;
  for (const auto& e : znsim::Hub::Get().JournalSince(mark_)) {
    const std::string& f = e.function;
    if (e.road == znsim::Road::Driver && e.module == "tkdpo2k.dll") {
      const std::string name = f.substr(std::string("tkdpo2k_").size());
      if (name == "viWrite")
        out.push_back("viWrite " + e.data);
      else
        out.push_back(name + (e.args.empty() ? "" : " " + e.args));
    } else if (f == "znWrite" || f == "znRead") {
      out.push_back(f + " " + e.data);
    } else if (f == "znReadData") {
      out.push_back(f + " " + e.args.substr(e.args.find("count=")));
    } else if (e.road == znsim::Road::Visa) {
      out.push_back(f + " " + e.args);
    }
  }
  return out;
}

Strings TkTest::SharedArgs() const {
  Strings out;
  for (const auto& e : Calls({"znWrite", "znRead"})) out.push_back(e.function + " " + e.args);
  return out;
}

std::vector<znsim::JournalEntry> TkTest::Calls(std::initializer_list<std::string_view> functions) const {
  return znsim::Hub::Get().CallsSince(mark_, functions);
}

void TkTest::Fail(const char* function, int32_t status, int nth) {
  znsim::Hub::Get().PlanFault(znsim::Fault::Failing(function, status, nth));
}

}  // namespace tktest
