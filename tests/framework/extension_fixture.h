// A module folder with every extension stand-in in ZNWrapperExtensions.
#pragma once
#include "module_files.h"
#include "testlib_client.h"

namespace fwtest {

class ExtensionTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    folder.LinkAll(ZN_EXTENSIONS_DIR, "ZNWrapperExtensions");
  }
  // The path the library loads the module from, as its log line shows it.
  std::wstring PathOf(const std::string& name) const {
    return folder.WidePath() + L"/ZNWrapperExtensions/" + znsim::FromUtf8(name) + L".dll";
  }
  Log LoadedLine(const std::string& name) const { return {1, L"ZN4K", PathOf(name)}; }
  Log FailedLine() const { return {1, L"ZN4K", F().loadFailed}; }
  std::vector<std::string> ExtensionCalls() const { return CallsOn(znsim::Road::Extension); }
};

}  // namespace fwtest
