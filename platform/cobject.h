// Root of the wrapper class hierarchy; run-time type comes from C++ RTTI.
#pragma once

namespace zn {

class CObject {
 public:
  CObject() = default;
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
  virtual ~CObject() = default;
  virtual void Serialize() {}
};

}  // namespace zn
