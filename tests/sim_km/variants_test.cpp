// Each variant of the driver lacks exactly its entries, and a driver really unloads
// while the instruments it opened stay usable.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>

#include "tests/sim_km/kmc_lib.h"

namespace kmctest {
namespace {

struct Variant {
  std::string name;
  std::set<std::string> missing;
};

std::set<std::string> BeyondTheFirstTwelve() { return std::set<std::string>(kEntries.begin() + 12, kEntries.end()); }

TEST(KmcVariants, EachLacksExactlyItsEntries) {
  ASSERT_EQ(kEntries.size(), 32u);
  const std::vector<Variant> variants = {
      {"", {}},  // the full driver
      {"basic", BeyondTheFirstTwelve()},
      {"no_lock", {"KMC_Lock", "KMC_Unlock", "KMC_GetIOSession"}},
  };
  for (const Variant& v : variants) {
    const std::string path = v.name.empty() ? DriverPath() : VariantPath(v.name);
    SCOPED_TRACE(path);
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    for (const std::string& entry : kEntries)
      EXPECT_EQ(dlsym(handle, entry.c_str()) != nullptr, !v.missing.count(entry)) << entry;
    // Nothing else is exported under the driver's prefix.
    EXPECT_EQ(dlsym(handle, "KMC_Reset"), nullptr);
    dlclose(handle);
  }
}

TEST(KmcVariants, UnloadedDriverLeavesItsInstrumentsUsable) {
  znsim::Hub& hub = znsim::Hub::Get();
  hub.Reset();
  const std::string path = VariantPath("no_lock");
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  auto init = reinterpret_cast<decltype(&::KMC_InitWithOptions)>(dlsym(handle, "KMC_InitWithOptions"));
  auto write = reinterpret_cast<decltype(&::KMC_WriteString)>(dlsym(handle, "KMC_WriteString"));
  ViSession vi = 0;
  ASSERT_EQ(init("ASRL9::INSTR", 0, 0, "Model=km3300_power", &vi), VI_SUCCESS);
  ASSERT_EQ(write(vi, "VOLT 3"), VI_SUCCESS);
  ASSERT_EQ(dlclose(handle), 0);
  EXPECT_EQ(dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);  // really gone

  // The instrument and the model registrations live on in the models' library.
  ASSERT_EQ(hub.WriteTo(vi, "MEAS:VOLT?;*IDN?"), 0);
  std::string reply;
  ASSERT_EQ(hub.ReadFrom(vi, 256, true, '\n', reply), 0);
  EXPECT_EQ(reply, "3;ZN,KM3300,SN000001,1.00\n");
  EXPECT_NE(hub.OpenSession("ASRL10::INSTR", "km_power"), 0u);
  hub.Reset();
}

}  // namespace
}  // namespace kmctest
