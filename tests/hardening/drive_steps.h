// The steps every end-to-end drive takes: open the object on its resource, collect
// what the instrument's journal shows, call a model DLL through ZnControl, close.
// Each failed check becomes one problem line naming the library and the resource.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "hardening/drives.h"

namespace hardening {

class DriveSteps {
 public:
  DriveSteps(const LoadedLibrary& lib, const std::string& resource) : lib_(lib), resource_(resource) {}

  void Expect(bool ok, const std::string& what);
  // Opens the object as kind on the resource; the session, or 0 when the open failed.
  // The journal mark is set after the open.
  uint32_t Open(CObject* object, int kind);
  // The data of every call of function on the session since the mark, in order.
  std::vector<std::string> Calls(const char* function) const;
  void Mark();
  // The model DLL's entry through ZnControl: the stand-in answers a - b + session.
  void Control(const char* entry);
  void Close(CObject* object);

  const LoadedLibrary& lib() const { return lib_; }
  Problems Take() { return std::move(problems_); }

 private:
  const LoadedLibrary& lib_;
  std::string resource_;
  Problems problems_;
  uint32_t session_ = 0;
  uint64_t mark_ = 0;
};

}  // namespace hardening
