// The two test libraries, loaded side by side once per process, and their hooks.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "export_rows.h"
#include "iflib_hooks.h"
#include "support/library_fixture.h"
#include "zn/object_map.h"

namespace iftest {

class IfLibrary {
 public:
  IfLibrary(Form form, const std::string& path);

  Form form() const { return form_; }
  const std::string& Path() const { return path_; }
  void* Symbol(const char* name) const { return library_.Symbol(name); }
  // New objects of every kind: trivial ones, or recording ones.
  WrapperObjectMap Trivial() const { return library_.Objects(L""); }
  WrapperObjectMap Recorders() const { return library_.Objects(L"record"); }

  struct Reached {
    int calls;
    std::string last;
  };
  Reached TakeReached(ZnHandle handle) const;
  std::vector<intptr_t> LastArgs(ZnHandle handle) const;
  int LastFloat(ZnHandle handle, intptr_t& first, uint32_t& bits) const;
  int MeterState(ZnHandle handle, int& mapping, std::string& text, bool& zeroTail) const;
  int SetThermocouple(ZnHandle handle, const char* type) const;
  int SetThrowing(ZnHandle handle, bool on) const;
  int CallUnexported(ZnHandle handle, const char* name, char* buffer) const;

 private:
  Form form_;
  std::string path_;
  zntest::Library library_;
};

const IfLibrary& Lib(Form form);
const IfLibrary& OtherLib(Form form);
const char* FormName(Form form);

}  // namespace iftest
