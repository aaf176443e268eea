/*
 * Opens the full shared library with dlopen, looks up its functions by name and hands them to
 * tests as one table of typed pointers. The first call to Lib does the loading and later calls
 * share the result. HubTest::Query goes through that table, so a test reaches the hub by the
 * library's exported functions.
 */
#include "tests/sim/shared_data_lib.h"

#include <dlfcn.h>

#include <stdexcept>

namespace simtest {

std::string SharedDataPath() { return ZN_SHARED_DIR "/ZnSharedData.dll"; }
std::string VariantPath(const std::string& variant) {
  return ZN_SHARED_VARIANTS_DIR "/" + variant + "/ZnSharedData.dll";
}

namespace {

template <typename F>
void Bind(void* handle, const char* name, F& fn) {
  fn = reinterpret_cast<F>(dlsym(handle, name));
  // A missing function ends Load, so a table that Lib returns has no null entry.
  if (!fn) throw std::runtime_error(std::string("ZnSharedData.dll lacks ") + name);
}

SharedDataLib Load() {
  SharedDataLib lib;
  lib.handle = dlopen(SharedDataPath().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib.handle) throw std::runtime_error(dlerror());
  Bind(lib.handle, "GetCurrModulDir", lib.GetCurrModulDir);
  Bind(lib.handle, "WriteLog", lib.WriteLog);
  Bind(lib.handle, "znWrite", lib.znWrite);
  Bind(lib.handle, "znRead", lib.znRead);
  Bind(lib.handle, "znReadData", lib.znReadData);
  Bind(lib.handle, "znRand_l", lib.znRand_l);
  Bind(lib.handle, "znRand_d", lib.znRand_d);
  Bind(lib.handle, "IsNumericString", lib.IsNumericString);
  Bind(lib.handle, "GetFacSN", lib.GetFacSN);
  Bind(lib.handle, "GetFacMac", lib.GetFacMac);
  Bind(lib.handle, "GetChanFacSN", lib.GetChanFacSN);
  Bind(lib.handle, "GetChanId", lib.GetChanId);
  return lib;
}

}  // namespace

const SharedDataLib& Lib() {
  // If Load throws, the static stays uninitialised and the next call tries again.
  static const SharedDataLib lib = Load();
  return lib;
}

std::string HubTest::Query(const std::string& query, int32_t* status, uint32_t session) {
  char reply[256] = {};
  int length = sizeof reply;
  // length goes in as the buffer's capacity and is read back as the reply's length. Session 0
  // stands for the fixture's own vi.
  int32_t st = lib.znRead(1, session ? session : vi, query.c_str(), 0, reply, &length);
  if (status) *status = st;
  return std::string(reply, static_cast<size_t>(length));
}

}  // namespace simtest
