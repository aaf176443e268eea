#include "hardening/sweep_args.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ZN_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ZN_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ZN_POISON(p, n) ((void)(p), (void)(n))
#define ZN_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

#include "zn_wrapper.h"

namespace hardening {

namespace {

constexpr unsigned char kGuardByte = 0xA5;

using MaybeText = std::optional<std::string>;

// Ordinary texts first, then null, the long ones and the conversions.
const std::vector<MaybeText>& Texts() {
  static const std::vector<MaybeText> texts = {
      "1", "", "ON", "VOLT", "2.5,1", std::nullopt, std::string(4096, '9'), std::string(100000, 'A'),
      "%n%s%x", "%999999d"};
  return texts;
}

const std::vector<MaybeText>& WideTails() {
  static const std::vector<MaybeText> texts = {
      "", "1", std::nullopt, std::string(4096, '9'), std::string(100000, 'A'), "%n%s%x", "%999999d"};
  return texts;
}

// The capacity texts of a bulk buffer; the first is a plausible size.
const std::vector<MaybeText>& Capacities() {
  static const std::vector<MaybeText> texts = {
      std::to_string(ZN_BULK_BUFFER), "", "abc", "-1", "-99999999999999999999", "0", "1", "7", std::nullopt};
  return texts;
}

const int32_t kInts[] = {1, 0, -1, 255, INT_MAX, INT_MIN};
// The ids the libraries give a meaning, and some they do not.
const int32_t kAttrIds[] = {543, 600, 601, 602, 603, 604, 608, 611, 612, 1200, 1201, 1202, 0, -1, INT_MAX};
const float kFloats[] = {1.5f, 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(), 3e38f};
const double kDoubles[] = {1.5, 0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(), 1e308};
const uint32_t kSessions[] = {0, 1, 0xFFFFFFFFu, 12345};
const uint16_t kFlags[] = {0, 1, 0xFFFF};

std::string Describe(const MaybeText& text) {
  if (!text) return "null";
  if (text->size() > 32) return std::to_string(text->size()) + " chars";
  return "\"" + *text + "\"";
}

std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The size a capacity text declares: a plain decimal number, else nothing.
size_t Declared(const std::string& text) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
  return static_cast<size_t>(std::atol(text.c_str()));
}

}  // namespace

Guarded::Guarded(size_t size, unsigned char fill) : size_(size) {
  data_ = static_cast<char*>(std::malloc(size + kGuard));
  std::memset(data_, fill, size);
  std::memset(data_ + size, kGuardByte, kGuard);
  ZN_POISON(data_ + size, kGuard);
}

Guarded::~Guarded() {
  ZN_UNPOISON(data_ + size_, kGuard);
  std::free(data_);
}

bool Guarded::GuardIntact() const {
  ZN_UNPOISON(data_ + size_, kGuard);
  bool intact = true;
  for (size_t i = 0; i < kGuard; ++i) intact = intact && static_cast<unsigned char>(data_[size_ + i]) == kGuardByte;
  ZN_POISON(data_ + size_, kGuard);
  return intact;
}

const std::vector<int>& SweepKinds() {
  static const std::vector<int> kinds = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 255, 100000};
  return kinds;
}

size_t VariantCount(Arg arg, const SweepContext& context) {
  switch (arg) {
    case Arg::Text: return Texts().size();
    case Arg::Wide: return context.wideTexts.size() + WideTails().size();
    case Arg::Answer: return 3;
    case Arg::TextBuffer: return Texts().size() + 1;
    case Arg::Bulk: return Capacities().size();
    case Arg::Int: return std::size(kInts);
    case Arg::AttrId: return std::size(kAttrIds);
    case Arg::IntOut: return 2;
    case Arg::IntPair: return 2;
    case Arg::Value: return 2;
    case Arg::Float: return std::size(kFloats);
    case Arg::Double: return std::size(kDoubles);
    case Arg::Trace: return 3;
    case Arg::Pointer: return 7;
    case Arg::Session: return std::size(kSessions);
    case Arg::Flag: return std::size(kFlags);
    case Arg::Map: return 2;
    case Arg::Control: return 5 + std::max<size_t>(context.controlNames.size(), 1);
  }
  return 0;
}

Guarded& Slot::Block(size_t size, unsigned char fill) {
  blocks_.push_back(std::make_unique<Guarded>(size, fill));
  return *blocks_.back();
}

void Slot::Text(const std::string* text) {
  if (!text) {
    value_.pointer = nullptr;
    return;
  }
  Guarded& block = Block(text->size() + 1, 0);
  std::memcpy(block.Data(), text->c_str(), text->size() + 1);
  expectText_ = *text;
  value_.pointer = block.Data();
}

Slot::Slot(Arg arg, size_t variant, const SweepContext& context) : arg_(arg) {
  switch (arg) {
    case Arg::Text: {
      const MaybeText& text = Texts().at(variant);
      label_ = Describe(text);
      Text(text ? &*text : nullptr);
      break;
    }
    case Arg::Wide: {
      std::optional<std::wstring> wide;
      if (variant < context.wideTexts.size()) {
        wide = context.wideTexts[variant];
        label_ = "L\"" + std::string(wide->begin(), wide->end()) + "\"";
      } else {
        const MaybeText& text = WideTails().at(variant - context.wideTexts.size());
        label_ = "L" + Describe(text);
        if (text) wide = Widen(*text);
      }
      if (!wide) {
        value_.pointer = nullptr;
        break;
      }
      Guarded& block = Block((wide->size() + 1) * sizeof(wchar_t), 0);
      std::memcpy(block.Data(), wide->c_str(), (wide->size() + 1) * sizeof(wchar_t));
      expectText_.assign(block.Data(), block.Size());
      value_.pointer = block.Data();
      break;
    }
    case Arg::Answer:
      label_ = variant == 0 ? "buffer" : variant == 1 ? "null" : "uncleared buffer";
      value_.pointer = variant == 1 ? nullptr : Block(ZN_TEXT_BUFFER, variant == 0 ? 0 : 0xCC).Data();
      break;
    case Arg::TextBuffer: {
      // 0: an empty buffer; then each text, in a buffer that also holds an answer.
      if (variant == 0) {
        label_ = "buffer";
        value_.pointer = Block(ZN_TEXT_BUFFER, 0).Data();
        break;
      }
      const MaybeText& text = Texts().at(variant - 1);
      label_ = Describe(text) + " in a buffer";
      if (!text) {
        value_.pointer = nullptr;
        break;
      }
      Guarded& block = Block(std::max<size_t>(ZN_TEXT_BUFFER, text->size() + 1), 0);
      std::memcpy(block.Data(), text->c_str(), text->size() + 1);
      value_.pointer = block.Data();
      break;
    }
    case Arg::Bulk: {
      const MaybeText& text = Capacities().at(variant);
      label_ = "capacity " + Describe(text);
      if (!text) {
        value_.pointer = nullptr;
        break;
      }
      Guarded& block = Block(std::max(Declared(*text), text->size() + 1), 0);
      std::memcpy(block.Data(), text->c_str(), text->size() + 1);
      value_.pointer = block.Data();
      break;
    }
    case Arg::Int:
      value_.i32 = kInts[variant];
      label_ = std::to_string(value_.i32);
      break;
    case Arg::AttrId:
      value_.i32 = kAttrIds[variant];
      label_ = "attribute " + std::to_string(value_.i32);
      break;
    case Arg::IntOut:
      label_ = variant == 0 ? "int*" : "null";
      value_.pointer = variant == 0 ? Block(sizeof(int), 0).Data() : nullptr;
      break;
    case Arg::IntPair:
      label_ = variant == 0 ? "int[2]" : "null";
      value_.pointer = variant == 0 ? Block(2 * sizeof(int), 0).Data() : nullptr;
      break;
    case Arg::Value:
      label_ = variant == 0 ? "0" : "pointer to zeros";
      if (variant == 0) value_.i64 = 0;
      else value_.pointer = Block(4096, 0).Data();
      break;
    case Arg::Float:
      value_.f32 = kFloats[variant];
      label_ = std::to_string(value_.f32);
      break;
    case Arg::Double:
      value_.f64 = kDoubles[variant];
      label_ = std::to_string(value_.f64);
      break;
    case Arg::Trace:
      label_ = variant == 0 ? "trace buffers" : variant == 1 ? "null" : "pair of nulls";
      if (variant == 1) {
        value_.pointer = nullptr;
        break;
      }
      pair_ = std::make_unique<TraceBuffers>();
      if (variant == 0) {
        pair_->voltage = Block(ZN_TRACE_BUFFER, 0).Data();
        pair_->current = Block(ZN_TRACE_BUFFER, 0).Data();
      }
      value_.pointer = pair_.get();
      break;
    case Arg::Pointer: {
      static const char* const kLabels[] = {"(void*)1", "null", "zeroed block", "pointer to a text",
                                            "the object itself", "another object", "(void*)-1"};
      label_ = kLabels[variant];
      switch (variant) {
        case 0: value_.i64 = 1; break;
        case 1: value_.pointer = nullptr; break;
        case 2: value_.pointer = Block(4096, 0).Data(); break;
        case 3: {
          static const std::string kVolt = "VOLT";
          Text(&kVolt);
          break;
        }
        case 4: value_.pointer = context.self; break;
        case 5: value_.pointer = context.other; break;
        default: value_.i64 = -1; break;
      }
      break;
    }
    case Arg::Session:
      value_.u32 = kSessions[variant];
      label_ = "session " + std::to_string(value_.u32);
      break;
    case Arg::Flag:
      value_.u16 = kFlags[variant];
      label_ = std::to_string(value_.u16);
      break;
    case Arg::Map:
      label_ = variant == 0 ? "map" : "null";
      if (variant == 0) map_ = std::make_unique<WrapperObjectMap>();
      value_.pointer = map_.get();
      break;
    case Arg::Control: {
      // 0: the model's first function; 1 to 5: bad requests; then its other functions.
      static const std::string kBad[] = {"", "%n%s%x", std::string(100000, 'K')};
      if (variant == 1) {
        label_ = "null request";
        value_.pointer = nullptr;
        break;
      }
      control_ = std::make_unique<ZnControlArgs>(ZnControlArgs{nullptr, 1, 2, 3, 4});
      if (variant == 2) {
        label_ = "request without a name";
      } else {
        static const std::string kUnknown = "NoSuchModelFunction";
        const std::string& name = variant == 0 ? (context.controlNames.empty() ? kUnknown : context.controlNames[0])
                                  : variant < 6 ? kBad[variant - 3]
                                                : context.controlNames.at(variant - 5);
        label_ = "request " + Describe(name);
        Text(&name);
        control_->name = static_cast<const char*>(value_.pointer);
      }
      value_.pointer = control_.get();
      break;
    }
  }
}

std::string Slot::Check() const {
  for (const auto& block : blocks_)
    if (!block->GuardIntact()) return label_ + ": written past its " + std::to_string(block->Size()) + " bytes";
  if (!expectText_.empty() && (arg_ == Arg::Text || arg_ == Arg::Wide || arg_ == Arg::Pointer)) {
    const char* data = blocks_.front()->Data();
    if (std::memcmp(data, expectText_.data(), expectText_.size()) != 0) return label_ + ": the text was changed";
  }
  return {};
}

}  // namespace hardening
