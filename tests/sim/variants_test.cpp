// Each variant of the stand-in lacks exactly its functions.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/sim/shared_data_lib.h"

namespace {

const std::vector<std::string> kAllFunctions = {
    "GetCurrModulDir", "WriteLog", "znWrite",  "znRead",       "znReadData", "znRand_l",
    "znRand_d",        "IsNumericString", "GetFacSN", "GetFacMac", "GetChanFacSN", "GetChanId",
};

struct Variant {
  std::string name;
  std::set<std::string> missing;
};

const std::vector<Variant> kVariants = {
    {"", {}},  // the full stand-in
    {"no_WriteLog", {"WriteLog"}},
    {"no_GetCurrModulDir", {"GetCurrModulDir"}},
    {"no_znWrite", {"znWrite"}},
    {"no_znRand", {"znRand_l", "znRand_d"}},
    {"no_io", {"znRead", "znReadData", "IsNumericString", "GetFacSN", "GetFacMac", "GetChanFacSN", "GetChanId"}},
};

TEST(SharedDataVariants, EachLacksExactlyItsFunctions) {
  std::set<void*> handles;
  for (const Variant& v : kVariants) {
    std::string path = v.name.empty() ? simtest::SharedDataPath() : simtest::VariantPath(v.name);
    SCOPED_TRACE(path);
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    // Loaded by full path, each is its own object despite the common soname.
    EXPECT_TRUE(handles.insert(handle).second);
    for (const std::string& fn : kAllFunctions) {
      bool present = dlsym(handle, fn.c_str()) != nullptr;
      EXPECT_EQ(present, !v.missing.count(fn)) << fn;
    }
  }
  // Left loaded, as the callers leave the shared library loaded.
}

}  // namespace
