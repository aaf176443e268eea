// A library assembled from the instrument-class bases, built once per form. It hands out
// one object per class: trivial ones that override nothing (GetAllWrapperObjects with an
// empty first text) or recording ones that note each operation reached ("record").
// The ZnIf_ hooks are its own window onto the objects.
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/bases/dmm_wrapper_base.h"
#include "framework/bases/io_wrapper_base.h"
#include "framework/bases/load_wrapper_base.h"
#include "framework/bases/power_wrapper_base.h"
#include "framework/bases/sig_wrapper_base.h"
#include "framework/exports/forwarding.h"
#include "framework/extra_bases/pm_wrapper_base.h"
#include "framework/library_frame.h"
#include "platform/text.h"
#if !ZN_FORM_NEWER
#include "framework/extra_bases/anal_wrapper_base.h"
#include "framework/extra_bases/dso_wrapper_base.h"
#endif
#include "iflib_hooks.h"

namespace {

using namespace zn::ZN_FORM_NS;

// One argument as the word a caller put in its place: a pointer's address, an integer's
// value, a float's bits.
template <typename T>
intptr_t Word(T arg) {
  if constexpr (std::is_pointer_v<T>) {
    return reinterpret_cast<intptr_t>(arg);
  } else if constexpr (std::is_same_v<T, float>) {
    uint32_t bits;
    std::memcpy(&bits, &arg, sizeof bits);
    return static_cast<intptr_t>(bits);
  } else {
    return static_cast<intptr_t>(arg);
  }
}

template <typename... T>
std::vector<intptr_t> Words(T... args) {
  return {Word(args)...};
}

// Notes the last operation reached, the arguments it received and how many were reached.
class Recorder {
 public:
  virtual ~Recorder() = default;
  int Note(const char* tag, const char* operation, std::vector<intptr_t> received = {}) {
    ++calls;
    last = std::string(tag) + ":" + operation;
    args = std::move(received);
    if (throwing) throw std::runtime_error(last);
    return kIfReached;
  }
  bool throwing = false;
  int calls = 0;
  std::string last;
  std::vector<intptr_t> args;
  intptr_t floatFirst = 0;
  uint32_t floatBits = 0;
};

// A recorder names its parameters a1, a2, ... in order and notes them by its own list, not
// by the one the forwarders pass them with, so that a fault there cannot cancel out.
#define ZN_IF_SIG_PARAMS(...) (ZN_CODE_PARAMS(__VA_ARGS__))
#define ZN_IF_NAMES_0
#define ZN_IF_NAMES_1 a1
#define ZN_IF_NAMES_2 a1, a2
#define ZN_IF_NAMES_3 a1, a2, a3
#define ZN_IF_NAMES_4 a1, a2, a3, a4
#define ZN_IF_NAMES_5 a1, a2, a3, a4, a5
#define ZN_IF_NAMES_6 a1, a2, a3, a4, a5, a6
#define ZN_IF_NAMES_7 a1, a2, a3, a4, a5, a6, a7
#define ZN_IF_NAMES_8 a1, a2, a3, a4, a5, a6, a7, a8
#define ZN_IF_WORDS(...) Words(ZN_CODE_CAT(ZN_IF_NAMES_, ZN_CODE_COUNT(__VA_ARGS__)))
#define ZN_RECORD(tag, form, name, codes) \
  ZN_FORM_##form(int name ZN_IF_SIG_PARAMS codes override { return Note(tag, #name, ZN_IF_WORDS codes); })
#define ZN_RECORD_ROUTED(tag, form, exp, name, codes) ZN_ROUTED_##exp(ZN_RECORD(tag, form, name, codes))

// Takes two lists: its own operations, then the routed meter operations. ZN_OP is redefined
// between them because only the second list is filtered by the exp column.
class RecPower : public CPowerWrapperBase, public Recorder {
 public:
#define ZN_OP(form, exp, name, def, fail, codes) ZN_RECORD("power", form, name, codes)
#include "framework/exports/pow.def"
#undef ZN_OP
#define ZN_OP(form, exp, name, def, fail, codes) ZN_RECORD_ROUTED("power", form, exp, name, codes)
#define ZN_OP_BODY ZN_OP
#include "framework/exports/dmm.def"
#undef ZN_OP
#undef ZN_OP_BODY
};

class RecLoad : public CLoadWrapperBase, public Recorder {
 public:
#define ZN_OP(form, exp, name, def, fail, codes) ZN_RECORD("load", form, name, codes)
#include "framework/exports/load.def"
#undef ZN_OP
#define ZN_OP(form, exp, name, def, fail, codes) ZN_RECORD_ROUTED("load", form, exp, name, codes)
#define ZN_OP_BODY ZN_OP
#include "framework/exports/dmm.def"
#undef ZN_OP
#undef ZN_OP_BODY
};

// ZN_TAG is expanded where a list is included, not here, so each class below defines its own tag
// first and removes it afterwards.
#define ZN_OP(form, exp, name, def, fail, codes) ZN_RECORD(ZN_TAG, form, name, codes)
#define ZN_OP_BODY ZN_OP

#define ZN_TAG "meter"
class RecDmm : public CDmmWrapperBase, public Recorder {
 public:
#include "framework/exports/dmm.def"
};
#undef ZN_TAG

#define ZN_TAG "io"
// Records the whole list; RecIo below overrides the two float operations again to keep their
// arguments as well.
class RecIoAll : public CIoWrapperBase, public Recorder {
 public:
#include "framework/exports/io.def"
};
#undef ZN_TAG

#define ZN_TAG "signal"
class RecSig : public CSigWrapperBase, public Recorder {
 public:
#include "framework/exports/sig.def"
};
#undef ZN_TAG

#if !ZN_FORM_NEWER
#define ZN_TAG "analyzer"
class RecAnal : public CAnalWrapperBase, public Recorder {
 public:
#include "framework/exports/ana.def"
};
#undef ZN_TAG
#define ZN_TAG "pm"
class RecPm : public CPmWrapperBase, public Recorder {
 public:
#include "framework/exports/pm.def"
};
#undef ZN_TAG
#define ZN_TAG "scope"
class RecDso : public CDsoWrapperBase, public Recorder {
 public:
#include "framework/exports/dso.def"
};
#undef ZN_TAG
#endif
#undef ZN_OP
#undef ZN_OP_BODY

// Keeps the float arguments as bits, so that a test sees exactly what arrived.
class RecIo final : public RecIoAll {
 public:
  int KorIO_SetPwmDuty(int channel, float duty) override { return Keep("KorIO_SetPwmDuty", channel, duty); }
  int KorIO_SetAnalVoltage(intptr_t first, float voltage) override {
    return Keep("KorIO_SetAnalVoltage", first, voltage);
  }

 private:
  int Keep(const char* operation, intptr_t first, float value) {
    floatFirst = first;
    std::memcpy(&floatBits, &value, sizeof floatBits);
    return Note("io", operation, Words(first, value));
  }
};

class TrivialPower : public CPowerWrapperBase {};
class TrivialLoad : public CLoadWrapperBase {};
class TrivialDmm : public CDmmWrapperBase {};
class TrivialIo : public CIoWrapperBase {};
class TrivialSig : public CSigWrapperBase {};
#if !ZN_FORM_NEWER
class TrivialAnal : public CAnalWrapperBase {};
class TrivialPm : public CPmWrapperBase {};
class TrivialDso : public CDsoWrapperBase {};
#endif

// The cast gives both arms of the conditional one common type; without it two unrelated derived
// pointers would not compile.
template <typename Trivial, typename Recording>
CDriverWrapperBase* Make(bool record) {
  return record ? static_cast<CDriverWrapperBase*>(new Recording) : new Trivial;
}

#if ZN_FORM_NEWER
constexpr ModelDll kModel{L"KM2100.dll", "Kor3410_GetVoltage", "Kor3410_GetAttributeViString"};
#else
constexpr ModelDll kModel{L"tkTkdpo2k.dll", "TDS1K2K_GetVoltage", "TDS1K2K_GetAttributeViString"};
#endif

class IfApp : public CWinAppBase {
 public:
  IfApp() : CWinAppBase(kModel, false) {}

 protected:
  void CreateObjects(const wchar_t* first, const wchar_t*, Created& out) override {
    // The match is exact and case-sensitive. A null or any other first text gives the trivial
    // objects, and the second text is not read.
    const bool record = first && std::wcscmp(first, L"record") == 0;
    // Every kind of the form gets an object on each call: five in the newer form, eight in the
    // earlier one.
    out.emplace_back(zn::KindPowerSource, Make<TrivialPower, RecPower>(record));
    out.emplace_back(zn::KindElectronicLoad, Make<TrivialLoad, RecLoad>(record));
    out.emplace_back(zn::KindDigitalIo, Make<TrivialIo, RecIo>(record));
    out.emplace_back(zn::KindMeter, Make<TrivialDmm, RecDmm>(record));
    out.emplace_back(zn::KindSignalSource, Make<TrivialSig, RecSig>(record));
#if !ZN_FORM_NEWER
    out.emplace_back(zn::KindAnalyzer, Make<TrivialAnal, RecAnal>(record));
    out.emplace_back(zn::KindPowerMeter, Make<TrivialPm, RecPm>(record));
    out.emplace_back(zn::KindOscilloscope, Make<TrivialDso, RecDso>(record));
#endif
  }
};

}  // namespace

ZN_DEFINE_APPLICATION(IfApp)

ZN_API int ZnIf_TakeReached(ZnHandle handle, char* out, int capacity) {
  // A trivial object has no Recorder part, so it answers -201 just like a foreign handle.
  return Forward<Recorder>(handle, -201, [&](Recorder& r) {
    // The capacity must not be negative, because it is converted to an unsigned size. A longer
    // text is cut to fit.
    zn::CopyTruncated(out, static_cast<size_t>(capacity), r.last);
    // The count is saved before the reset, so a second call without an operation in between
    // returns 0 and an empty text.
    const int calls = r.calls;
    r.calls = 0;
    r.last.clear();
    return calls;
  });
}

ZN_API int ZnIf_LastArgs(ZnHandle handle, intptr_t* out, int capacity) {
  return Forward<Recorder>(handle, -201, [&](Recorder& r) {
    const int count = static_cast<int>(r.args.size());
    for (int i = 0; i < count && i < capacity; ++i) out[i] = r.args[static_cast<size_t>(i)];
    return count;
  });
}

ZN_API int ZnIf_LastFloat(ZnHandle handle, intptr_t* first, uint32_t* bits) {
  // Reading does not clear the values, and ZnIf_TakeReached leaves them too. Both pointers must be
  // valid.
  return Forward<Recorder>(handle, -201, [&](Recorder& r) {
    *first = r.floatFirst;
    *bits = r.floatBits;
    return 0;
  });
}

ZN_API int ZnIf_MeterState(ZnHandle handle, int* mapping, char* text) {
  return Forward<CDmmWrapperBase>(handle, -201, [&](CDmmWrapperBase& m) {
    *mapping = m.MappingType();
    // Copies the whole member, not just up to the terminator, so that a test can check the bytes
    // behind the text. The caller must provide kThermocoupleSize bytes.
    std::memcpy(text, m.Thermocouple(), CDmmWrapperBase::kThermocoupleSize);
    return 0;
  });
}

ZN_API int ZnIf_SetThermocouple(ZnHandle handle, const char* type) {
  // A null type is handed on as it is, since the operation has its own rule for it.
  return Forward<CDmmWrapperBase>(handle, -201, [&](CDmmWrapperBase& m) { return m.KorDMM_SetThermocouple(type); });
}

ZN_API int ZnIf_SetThrowing(ZnHandle handle, int on) {
  return Forward<Recorder>(handle, -201, [&](Recorder& r) {
    // The switch belongs to this one object and stays on until it is set to 0.
    r.throwing = on != 0;
    return 0;
  });
}

// The operations without an export, on whatever object has them.
ZN_API int ZnIf_CallUnexported(ZnHandle handle, const char* name, char* buffer) {
  // A null name becomes an empty text, which matches no operation and ends in -202.
  const std::string op = name ? name : "";
#if ZN_FORM_NEWER
  // Compiled for the newer form only; in the earlier form this name falls through to -202.
  if (op == "ClearProtection")
    return Forward<CPowerWrapperBase>(handle, -201, [&](CPowerWrapperBase& o) { return o.ClearProtection(); });
#endif
  if (op == "KorPM_Measure")
    return Forward<CLoadWrapperBase>(handle, -201, [&](CLoadWrapperBase& o) { return o.KorPM_Measure("P", buffer); });
  if (op == "KorDMM_GetMeasRange")
    return Forward<CDmmWrapperBase>(handle, -201,
                                    [&](CDmmWrapperBase& o) { return o.KorDMM_GetMeasRange("VOLT", buffer); });
  if (op == "KorDMM_GetSampleRate")
    return Forward<CDmmWrapperBase>(handle, -201, [&](CDmmWrapperBase& o) { return o.KorDMM_GetSampleRate(buffer); });
  // The name is checked before the handle, so an unknown name gives -202 even with a handle that
  // would be refused.
  return -202;
}
