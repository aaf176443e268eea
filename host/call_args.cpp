#include "host/call_args.h"

#include <algorithm>
#include <cstring>

#include "host/script_lexer.h"
#include "host/script_values.h"
#include "host/text_codec.h"

namespace zn::host {

struct CallArgs::Arg {
  ParamType type = ParamType::I32;
  int position = 0;  // from 1
  union {
    int32_t i32;
    uint32_t u32;
    uint16_t u16;
    int64_t i64;
    double f64;
    float f32;
  } scalar{};
  // Every pointer-typed argument is passed from here.
  void* pointer = nullptr;
  std::string narrow;
  std::wstring wide;
  // Caller buffers: capacity elements, then the guard.
  std::vector<unsigned char> bytes;
  size_t capacity = 0;
  size_t elementSize = 1;
  union {
    int32_t i32;
    double f64;
    uint32_t u32;
    int32_t pair[2];
  } out{};
  // The trace pair: the current buffer (bytes holds the voltage one), then the pair.
  std::vector<unsigned char> bytes2;
  size_t capacity2 = 0;
  TraceBuffers pairOfBuffers{};
};

CallArgs::CallArgs() = default;
CallArgs::~CallArgs() = default;

namespace {

// Passed from Arg::pointer; the others from Arg::scalar.
bool IsPointerType(ParamType t) {
  switch (t) {
    case ParamType::Handle:
    case ParamType::Ptr:
    case ParamType::WText:
    case ParamType::AText:
    case ParamType::ABuf:
    case ParamType::WBuf:
    case ParamType::I32Out:
    case ParamType::I32PairOut:
    case ParamType::F64Out:
    case ParamType::U32Out:
    case ParamType::TracePair:
      return true;
    default:
      return false;
  }
}

std::string ObjectsInMap(const WrapperObjectMap& map) {
  std::string keys;
  // Each key brings its own leading space, so keys 1 and 3 make the message end in "(objects: 1
  // 3)".
  for (const auto& [kind, object] : map) keys += " " + std::to_string(kind);
  return keys.empty() ? " none" : keys;
}

// @N, @null, @foreign or null.
bool ParseObject(const std::string& token, const ObjectRefs& objects, void*& out, std::string& error) {
  if (token == "@null" || token == "null") {
    out = nullptr;
    return true;
  }
  if (token == "@foreign") {
    out = objects.foreign;
    return true;
  }
  if (token.size() < 2 || token[0] != '@') {
    error = "expected @1..@8, @null or @foreign, got '" + token + "'";
    return false;
  }
  // The number after '@' is the map key itself, so "@3" looks up key 3. No range is checked here;
  // the lookup below decides whether the object exists.
  const auto kind = ParseSigned(std::string_view(token).substr(1), 32);
  if (!kind) {
    error = "malformed object '" + token + "'";
    return false;
  }
  // A null map is treated like an empty one. "@null" and "@foreign" have returned by now, so they
  // work without a map.
  if (objects.map) {
    const auto it = objects.map->find(static_cast<int>(*kind));
    if (it != objects.map->end()) {
      out = it->second;
      return true;
    }
  }
  error = "object " + token + " is not in the map (objects:" +
          (objects.map ? ObjectsInMap(*objects.map) : std::string(" none")) + ")";
  return false;
}

}  // namespace

// On failure args_ holds just the arguments before the bad one: if the second of three tokens is
// malformed, one entry remains. The stored arguments are therefore usable for a call only after a
// true result.
bool CallArgs::Parse(const Signature& sig, const std::vector<std::string>& tokens, const ObjectRefs& objects,
                     std::string& error) {
  args_.clear();
  if (tokens.size() != sig.params.size()) {
    error = "wrong number of arguments: " + std::to_string(sig.params.size()) + " expected, " +
            std::to_string(tokens.size()) + " given";
    return false;
  }
  for (size_t i = 0; i < tokens.size(); ++i) {
    auto arg = std::make_unique<Arg>();
    arg->type = sig.params[i];
    arg->position = static_cast<int>(i + 1);
    // Fresh for each argument, because ParseBuffer tests whether its error text is still empty.
    std::string why;
    if (!ParseOne(*arg, tokens[i], objects, why)) {
      error = "argument " + std::to_string(i + 1) + " (" + ParamTypeName(arg->type) + "): " + why;
      return false;
    }
    args_.push_back(std::move(arg));
  }
  return true;
}

bool CallArgs::ParseOne(Arg& arg, const std::string& token, const ObjectRefs& objects, std::string& error) {
  const auto malformed = [&](const char* what) {
    error = std::string("malformed ") + what + " '" + token + "'";
    return false;
  };
  switch (arg.type) {
    case ParamType::Handle:
      return ParseObject(token, objects, arg.pointer, error);
    case ParamType::Kind:
    case ParamType::I32: {
      const auto v = ParseSigned(token, 32);
      if (!v) return malformed("32-bit integer");
      arg.scalar.i32 = static_cast<int32_t>(*v);
      return true;
    }
    case ParamType::U32: {
      const auto v = ParseUnsigned(token, 32);
      if (!v) return malformed("unsigned 32-bit integer");
      arg.scalar.u32 = static_cast<uint32_t>(*v);
      return true;
    }
    case ParamType::U16: {
      const auto v = ParseUnsigned(token, 16);
      if (!v) return malformed("unsigned 16-bit integer");
      arg.scalar.u16 = static_cast<uint16_t>(*v);
      return true;
    }
    case ParamType::I64: {
      const auto v = ParseSigned(token, 64);
      if (!v) return malformed("64-bit integer");
      arg.scalar.i64 = *v;
      return true;
    }
    case ParamType::Ptr: {
      if (token == "null") {
        arg.pointer = nullptr;
        return true;
      }
      if (!token.empty() && token[0] == '@') return ParseObject(token, objects, arg.pointer, error);
      const auto v = ParseSigned(token, 64);
      if (!v) return malformed("pointer value");
      arg.pointer = reinterpret_cast<void*>(static_cast<intptr_t>(*v));
      return true;
    }
    case ParamType::F64: {
      const auto v = ParseDouble(token);
      if (!v) return malformed("number");
      arg.scalar.f64 = *v;
      return true;
    }
    case ParamType::F32: {
      const auto v = ParseFloat(token);
      if (!v) return malformed("number");
      arg.scalar.f32 = *v;
      return true;
    }
    case ParamType::WText:
    case ParamType::AText: {
      ScriptText text;
      if (!DecodeText(token, text, error)) return false;
      if (text.null) {
        arg.pointer = nullptr;
      } else if (arg.type == ParamType::WText) {
        arg.wide = std::move(text.wide);
        arg.pointer = arg.wide.data();
      } else {
        arg.narrow = std::move(text.narrow);
        arg.pointer = arg.narrow.data();
      }
      return true;
    }
    case ParamType::ABuf:
    case ParamType::WBuf:
      return ParseBuffer(arg, token, error);
    case ParamType::I32Out:
    case ParamType::I32PairOut:
    case ParamType::F64Out:
    case ParamType::U32Out:
      return ParseOut(arg, token, error);
    case ParamType::TracePair:
      return ParseTracePair(arg, token, error);
  }
  error = "unsupported parameter type";
  return false;
}

// buf[N], buf[N]="text", buf[N]=canary (wbuf[...] alike) or null.
bool CallArgs::ParseBuffer(Arg& arg, const std::string& token, std::string& error) {
  if (token == "null") {
    arg.pointer = nullptr;
    return true;
  }
  // The parameter type sets the element width, not the prefix: buf[4] given for a WBuf means four
  // wide characters.
  const bool wide = arg.type == ParamType::WBuf;
  std::string_view rest = token;
  if (rest.starts_with("wbuf[")) {
    rest.remove_prefix(5);
  } else if (rest.starts_with("buf[")) {
    rest.remove_prefix(4);
  } else {
    error = "expected buf[<capacity>], got '" + token + "'";
    return false;
  }
  const size_t close = rest.find(']');
  if (close == std::string_view::npos) {
    error = "missing ']' in '" + token + "'";
    return false;
  }
  const auto capacity = ParseUnsigned(rest.substr(0, close), 64);
  // The limit is applied before the multiplication below, which keeps the byte size from
  // overflowing and the allocation bounded. Zero is allowed; the pointer then leads straight to
  // the guard.
  if (!capacity || *capacity > kMaxBufferCapacity) {
    error = "malformed buffer capacity in '" + token + "'";
    return false;
  }
  rest.remove_prefix(close + 1);
  arg.capacity = static_cast<size_t>(*capacity);
  arg.elementSize = wide ? sizeof(wchar_t) : 1;
  const size_t size = arg.capacity * arg.elementSize;
  // The vector gets its final size here, and it must not be resized afterwards, because pointer
  // refers to its data.
  arg.bytes.assign(size + kGuardBytes, 0);
  std::memset(arg.bytes.data() + size, kGuardByte, kGuardBytes);
  arg.pointer = arg.bytes.data();
  if (rest.empty()) return true;
  if (rest[0] != '=') {
    error = "unexpected text after ']' in '" + token + "'";
    return false;
  }
  rest.remove_prefix(1);
  if (rest == "canary") {
    // The last element is zeroed so that an untouched buffer still counts as terminated:
    // buf[4]=canary becomes CC CC CC 00. With capacity 0 there is no last element, and the second
    // memset would start before the buffer.
    if (size > 0) {
      std::memset(arg.bytes.data(), kCanaryByte, size);
      std::memset(arg.bytes.data() + size - arg.elementSize, 0, arg.elementSize);
    }
    return true;
  }
  ScriptText text;
  if (!IsQuoted(rest) || !DecodeText(rest, text, error)) {
    // Text that is not quoted never reaches DecodeText, so error is still empty and gets the
    // general message; a message from DecodeText is kept.
    if (error.empty()) error = "expected a quoted text or canary after '=' in '" + token + "'";
    return false;
  }
  const size_t length = wide ? text.wide.size() : text.narrow.size();
  // One element stays free for the terminator, which the zero fill already supplies. buf[4]="abc"
  // fits, "abcd" does not, and buf[0] refuses even an empty text.
  if (length >= arg.capacity) {
    error = "initial text does not fit in '" + token + "'";
    return false;
  }
  if (wide) {
    std::memcpy(arg.bytes.data(), text.wide.data(), length * sizeof(wchar_t));
  } else {
    std::memcpy(arg.bytes.data(), text.narrow.data(), length);
  }
  return true;
}

// out, out=<initial value> or null.
bool CallArgs::ParseOut(Arg& arg, const std::string& token, std::string& error) {
  if (token == "null") {
    arg.pointer = nullptr;
    return true;
  }
  std::string_view rest = token;
  if (!rest.starts_with("out")) {
    error = "expected out or null, got '" + token + "'";
    return false;
  }
  rest.remove_prefix(3);
  if (!rest.empty()) {
    if (rest[0] != '=') {
      error = "expected out or null, got '" + token + "'";
      return false;
    }
    rest.remove_prefix(1);
    bool ok = false;
    if (arg.type == ParamType::I32Out) {
      const auto v = ParseSigned(rest, 32);
      if ((ok = v.has_value())) arg.out.i32 = static_cast<int32_t>(*v);
    } else if (arg.type == ParamType::I32PairOut) {
      const auto v = ParseSigned(rest, 32);
      // One value fills both halves: out=7 starts the pair as 7,7.
      if ((ok = v.has_value())) arg.out.pair[0] = arg.out.pair[1] = static_cast<int32_t>(*v);
    } else if (arg.type == ParamType::U32Out) {
      const auto v = ParseUnsigned(rest, 32);
      if ((ok = v.has_value())) arg.out.u32 = static_cast<uint32_t>(*v);
    } else {
      const auto v = ParseDouble(rest);
      if ((ok = v.has_value())) arg.out.f64 = *v;
    }
    if (!ok) {
      error = "malformed initial value in '" + token + "'";
      return false;
    }
  }
  // All members of a union share one address, so this pointer serves each of the out types.
  arg.pointer = &arg.out;
  return true;
}

// tbufs[N] or tbufs[N,M]: a voltage buffer of N bytes and a current buffer of M (or N)
// bytes, each holding its capacity as decimal text; or null.
bool CallArgs::ParseTracePair(Arg& arg, const std::string& token, std::string& error) {
  if (token == "null") {
    arg.pointer = nullptr;
    return true;
  }
  std::string_view rest = token;
  if (!rest.starts_with("tbufs[") || !rest.ends_with("]")) {
    error = "expected tbufs[<capacity>] or tbufs[<capacity>,<capacity>], got '" + token + "'";
    return false;
  }
  rest = rest.substr(6, rest.size() - 7);
  const size_t comma = rest.find(',');
  const auto first = ParseUnsigned(rest.substr(0, comma), 64);
  const auto second = comma == std::string_view::npos ? first : ParseUnsigned(rest.substr(comma + 1), 64);
  if (!first || !second || *first > kMaxBufferCapacity || *second > kMaxBufferCapacity) {
    error = "malformed buffer capacity in '" + token + "'";
    return false;
  }
  auto lay = [](std::vector<unsigned char>& bytes, size_t capacity) {
    bytes.assign(capacity + kGuardBytes, 0);
    std::memset(bytes.data() + capacity, kGuardByte, kGuardBytes);
    const std::string text = std::to_string(capacity);
    std::memcpy(bytes.data(), text.data(), std::min(text.size(), capacity > 0 ? capacity - 1 : 0));
  };
  arg.capacity = static_cast<size_t>(*first);
  arg.capacity2 = static_cast<size_t>(*second);
  lay(arg.bytes, arg.capacity);
  lay(arg.bytes2, arg.capacity2);
  arg.pairOfBuffers.voltage = reinterpret_cast<char*>(arg.bytes.data());
  arg.pairOfBuffers.current = reinterpret_cast<char*>(arg.bytes2.data());
  arg.pointer = &arg.pairOfBuffers;
  return true;
}

// For a pointer type this is the address of the pointer variable, not the pointer, because libffi
// reads every argument through an address. The addresses hold until the next Parse or the end of
// this object.
std::vector<void*> CallArgs::ValueAddresses() {
  std::vector<void*> values;
  for (auto& arg : args_) {
    if (IsPointerType(arg->type)) {
      values.push_back(&arg->pointer);
    } else {
      values.push_back(&arg->scalar);
    }
  }
  return values;
}

std::string CallArgs::Report() const {
  std::string out;
  for (const auto& arg : args_) {
    const std::string k = std::to_string(arg->position);
    switch (arg->type) {
      case ParamType::ABuf:
      case ParamType::WBuf: {
        if (!arg->pointer) break;
        const unsigned char* data = arg->bytes.data();
        const size_t size = arg->capacity * arg->elementSize;
        size_t length = 0;
        bool terminated = false;
        if (arg->type == ParamType::ABuf) {
          const auto* s = reinterpret_cast<const char*>(data);
          for (; length < arg->capacity && s[length] != '\0'; ++length) {
          }
          terminated = length < arg->capacity;
          out += " buf#" + k + "=\"" + EscapeBytes(std::string_view(s, length)) + "\"";
        } else {
          const auto* w = reinterpret_cast<const wchar_t*>(data);
          for (; length < arg->capacity && w[length] != L'\0'; ++length) {
          }
          terminated = length < arg->capacity;
          out += " buf#" + k + "=\"" + EscapeWide(std::wstring_view(w, length)) + "\"";
        }
        if (!terminated && arg->capacity > 0) out += " nul#" + k + "=MISSING";
        for (size_t i = 0; i < kGuardBytes; ++i) {
          if (data[size + i] != kGuardByte) {
            out += " guard#" + k + "=OVERRUN";
            break;
          }
        }
        break;
      }
      case ParamType::I32Out:
        if (arg->pointer) out += " out#" + k + "=" + std::to_string(arg->out.i32);
        break;
      case ParamType::U32Out:
        if (arg->pointer) out += " out#" + k + "=" + std::to_string(arg->out.u32);
        break;
      case ParamType::I32PairOut:
        if (arg->pointer)
          out += " out#" + k + "=" + std::to_string(arg->out.pair[0]) + "," + std::to_string(arg->out.pair[1]);
        break;
      case ParamType::F64Out:
        if (arg->pointer) out += " out#" + k + "=" + FormatDouble(arg->out.f64);
        break;
      case ParamType::TracePair: {
        if (!arg->pointer) break;
        auto show = [&](const char* name, const std::vector<unsigned char>& bytes, size_t capacity) {
          const auto* s = reinterpret_cast<const char*>(bytes.data());
          size_t length = 0;
          for (; length < capacity && s[length] != '\0'; ++length) {
          }
          out += std::string(" ") + name + "#" + k + "=\"" + EscapeBytes(std::string_view(s, length)) + "\"";
          if (length == capacity && capacity > 0) out += " nul#" + k + "=MISSING";
          for (size_t i = 0; i < kGuardBytes; ++i) {
            if (bytes[capacity + i] != kGuardByte) {
              out += " guard#" + k + "=OVERRUN";
              break;
            }
          }
        };
        show("volt", arg->bytes, arg->capacity);
        show("curr", arg->bytes2, arg->capacity2);
        break;
      }
      default:
        break;
    }
  }
  return out;
}

}  // namespace zn::host
