// What the two screen-capture operations share: the bitmap read through the shared
// library on the scope's session.
#pragma once
#include <cstdint>

#include "framework/shared_library_client.h"
#include "wrappers/tkdpo2k/bitmap_reader.h"
#include "wrappers/tkdpo2k/scope.h"

namespace zn::tk {

// Each read is the shared library's znReadData; its status becomes the last status.
class Tkdpo2kScope::BitmapSession final : public BitmapReader {
 public:
  explicit BitmapSession(Tkdpo2kScope& scope) : m_scope(scope) {}

 protected:
  int32_t Read(int ask, uint8_t* buffer, int* got) override {
    return m_scope.Store(SharedReadData(m_scope.m_vi, ask, buffer, got));
  }

 private:
  Tkdpo2kScope& m_scope;
};

}  // namespace zn::tk
