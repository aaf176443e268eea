// The electronic load (kind 2) of both libraries: a KorLoad_ operation called by its
// export name with text arguments and caller buffers, and planned driver failures.
#pragma once
#include <optional>
#include <stdexcept>

#include "km2100/km_fixture.h"

namespace kmtest {

using Strings = std::vector<std::string>;

inline constexpr int kLoad = 2;
inline constexpr int32_t kIoError = -1073807339;  // VI_ERROR_TMO
inline constexpr int kInitialStatus = static_cast<int>(0xBFFA0000u);

// An operation and its arguments: texts, then caller buffers of 256 characters. A
// `value` is passed instead of the texts as the one 32-bit argument that carries a text.
struct LoadCall {
  const char* op;
  std::vector<const char*> texts = {};
  int answers = 0;
  const char* value = nullptr;
};

// The transient family, which the KM3300 leaves at the base answer.
inline bool IsTransient(const char* op) { return std::string(op).find("Tran") != std::string::npos; }

class LoadTest : public KmTest {
 protected:
  void OpenLoad(const char* resource = kLan) { Open(kLoad, resource); }

  int Call(const LoadCall& call, char (*answers)[256]) const {
    CObject* o = Object(kLoad);
    const auto& t = call.texts;
    if (call.value) return Export<int (*)(CObject*, intptr_t)>(call.op)(o, reinterpret_cast<intptr_t>(call.value));
    switch (t.size() * 10 + call.answers) {
      case 0: return Export<int (*)(CObject*)>(call.op)(o);
      case 1: return Export<int (*)(CObject*, char*)>(call.op)(o, answers[0]);
      case 10: return Export<int (*)(CObject*, const char*)>(call.op)(o, t[0]);
      case 11: return Export<int (*)(CObject*, const char*, char*)>(call.op)(o, t[0], answers[0]);
      case 20: return Export<int (*)(CObject*, const char*, const char*)>(call.op)(o, t[0], t[1]);
    }
    throw std::runtime_error("no call shape");
  }
  int Call(const LoadCall& call) const {
    char answers[2][256] = {};
    return Call(call, answers);
  }
  // The kind-2 branch of KorDMM_Measure and KorDMM_Fetch.
  int Dmm(const char* op, const char* name, char* answer) const {
    return Export<int (*)(int, CObject*, const char*, char*)>(op)(kLoad, Object(kLoad), name, answer);
  }
  int LoadStatus() const { return LastStatus(kLoad); }
  uint32_t Session() const { return Export<uint32_t (*)(CObject*)>("GetSession")(Object(kLoad)); }

  static void FailNext(const char* function, int32_t status = kIoError, int nth = 1) {
    znsim::Fault f;
    f.function = function;
    f.status = status;
    f.nth = nth;
    znsim::Hub::Get().PlanFault(f);
  }
  void Simulate() { WriteSettings(Is3300() ? "[KM3300]\nSimulate=1\n" : "[KM2100]\nSimulate=1\n"); }
};

}  // namespace kmtest
