#include "km2100/km_fixture.h"

#include <map>
#include <mutex>

namespace kmtest {

const std::vector<KmLibrary>& Libraries() {
  static const std::vector<KmLibrary> libs = {{"KM2100", ZN_KM2100_LIB, false}, {"KM3300", ZN_KM3300_LIB, true}};
  return libs;
}

std::string LibraryName(const ::testing::TestParamInfo<KmLibrary>& info) { return info.param.label; }

void KmTest::SetUp() {
  // The shared libraries are preloaded once per process, while everything below is rebuilt for
  // each test.
  static std::once_flag preload;
  std::call_once(preload, [] { zntest::PreloadShared(ZN_SHARED_DIR); });
  znsim::Hub::Get().Reset();
  folder_ = std::make_unique<zntest::ModuleFolder>();
  folder_->Link(std::string(ZN_KMC_DIR) + "/KMC.dll", "IVIDrivers");
  znsim::Hub::Get().SetModuleDir(folder_->WidePath());
  lib_ = std::make_unique<zntest::Library>(GetParam().path);
  objects_ = lib_->Objects(L"  KM ", L" KMC ");
  Mark();
}

// The library goes before the folder it was working with, and the last reset clears faults or
// replies a test left unused.
void KmTest::TearDown() {
  lib_.reset();
  folder_.reset();
  znsim::Hub::Get().Reset();
}

void KmTest::WriteSettings(const std::string& ini) { folder_->WriteFile("config/zn4400_fixed.ini", ini); }

// A failed ASSERT here leaves only Open, not the calling test, which runs on with an object that
// is not ready.
void KmTest::Open(int kind, const char* resource, const wchar_t* driver) {
  // Widens character by character, which is right for plain ASCII resource names.
  const std::wstring wide(resource, resource + std::char_traits<char>::length(resource));
  ASSERT_EQ(Export<int (*)(CObject*, const wchar_t*)>("LoadDriver")(Object(kind), driver), 1);
  using Init = int32_t (*)(CObject*, const wchar_t*, unsigned short, unsigned short, const wchar_t*, const wchar_t*);
  const std::wstring options = GetParam().km3300 ? L"Model=km3300_power" : L"";
  // Accepts positive statuses as well as 0; only a negative one counts as failure.
  ASSERT_GE(Export<Init>("ZnInitWithOptions")(Object(kind), wide.c_str(), 0, 0, options.c_str(), L""), 0);
  Mark();
}

znsim::Instrument& KmTest::Instrument(const char* resource) {
  znsim::Instrument* in = znsim::Hub::Get().FindInstrument(resource);
  if (!in) throw std::runtime_error("no instrument");
  return *in;
}

int KmTest::LastStatus(int kind) const { return Export<int (*)(CObject*)>("GetLastStatus")(Object(kind)); }

std::vector<std::string> KmTest::Traffic() const {
  static const struct {
    const char* function;
    const char* word;
  } kWords[] = {{"KMC_WriteString", "W"},
                {"KMC_QueryString", "Q"},
                {"KMC_QueryBool", "B"},
                {"KMC_QueryLong", "L"},
                {"KMC_QuerySingle", "S"}};
  std::vector<std::string> out;
  // Functions outside the table are dropped. A KMC_WriteString entry with the data SYST:REM
  // becomes "W SYST:REM".
  for (const auto& e : znsim::Hub::Get().JournalSince(mark_))
    for (const auto& w : kWords)
      if (e.function == w.function) out.push_back(std::string(w.word) + " " + e.data);
  return out;
}

void KmTest::FailNextCallOf(const std::string& trafficWord, int32_t status) {
  static const std::map<char, const char*> kFunctions = {{'W', "KMC_WriteString"}, {'Q', "KMC_QueryString"},
                                                         {'B', "KMC_QueryBool"},   {'L', "KMC_QueryLong"},
                                                         {'S', "KMC_QuerySingle"}};
  znsim::Fault f;
  // Only the first letter counts: "Q *IDN?" fails the next KMC_QueryString whatever its command.
  // An empty word or an unknown letter throws out_of_range.
  f.function = kFunctions.at(trafficWord.at(0));
  f.status = status;
  znsim::Hub::Get().PlanFault(f);
}

std::vector<znsim::JournalEntry> KmTest::Calls(std::initializer_list<std::string_view> functions) const {
  return znsim::Hub::Get().CallsSince(mark_, functions);
}

}  // namespace kmtest
