// A host built against the installed tree only: the header from <prefix>/include, the
// KM2100 library linked from <prefix>/lib, every other installed library opened at run
// time and reached through the header's prototypes. It lists the objects each library
// makes and what they answer before a driver is loaded.
//
//   zn_host_program <installed library>...
#include <zn_wrapper.h>

#include <dlfcn.h>

#include <cstdio>
#include <string>

namespace {

struct Exports {
  decltype(&GetAllWrapperObjects) getAll;
  decltype(&GetLastStatus) lastStatus;
  decltype(&ZnInitWithOptions) init;
};

void Report(const char* library, const Exports& e) {
  WrapperObjectMap objects;
  const int result = e.getAll(L"KM", L"KMC", &objects);
  std::printf("%s: GetAllWrapperObjects %d, %zu objects\n", library, result, objects.size());
  for (const auto& [kind, object] : objects) {
    const int32_t init = e.init(object, L"TCPIP0::10.1.1.1::INSTR", 0, 0, L"", L"");
    std::printf("  kind %d: last status %d, ZnInitWithOptions without a driver %d\n", kind, e.lastStatus(object),
                init);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Report("ZnPowWrapper_KM2100.so (linked)", {&GetAllWrapperObjects, &GetLastStatus, &ZnInitWithOptions});
  int failures = 0;
  for (int i = 1; i < argc; ++i) {
    void* module = dlopen(argv[i], RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      std::printf("%s: %s\n", argv[i], dlerror());
      ++failures;
      continue;
    }
    const Exports e = {reinterpret_cast<decltype(&GetAllWrapperObjects)>(dlsym(module, "GetAllWrapperObjects")),
                       reinterpret_cast<decltype(&GetLastStatus)>(dlsym(module, "GetLastStatus")),
                       reinterpret_cast<decltype(&ZnInitWithOptions)>(dlsym(module, "ZnInitWithOptions"))};
    if (!e.getAll || !e.lastStatus || !e.init) {
      std::printf("%s: an export is missing\n", argv[i]);
      ++failures;
    } else {
      Report(argv[i], e);
    }
    dlclose(module);
  }
  return failures == 0 ? 0 : 1;
}
