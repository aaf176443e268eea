#include "general/row_call.h"

#include <cstring>
#include <stdexcept>

#include "zn/arg_codes.h"

namespace gentest {

namespace {

constexpr size_t kAnswer = 256;
constexpr size_t kStorage = 4096;
constexpr char kGuard = 'G';

struct Buffer {
  std::vector<char> bytes = std::vector<char>(kStorage, kGuard);
  size_t holds = kAnswer;
  void Fill(const std::string& text, size_t capacity) {
    std::memcpy(bytes.data(), text.c_str(), text.size() + 1);
    holds = capacity;
  }
  bool Overrun() const {
    for (size_t i = holds; i < kStorage; ++i)
      if (bytes[i] != kGuard) return true;
    return false;
  }
};

size_t Declared(const std::string& text) {
  const long n = std::strtol(text.c_str(), nullptr, 10);
  return n > 0 && static_cast<size_t>(n) < kStorage ? static_cast<size_t>(n) : text.size() + 1;
}

}  // namespace

std::vector<std::string> DefaultBuffers(const std::string& codes) {
  std::vector<std::string> out;
  for (char c : codes) {
    if (c == 'o') out.push_back("untouched");
    if (c == 'x') out.push_back("300");
    if (c == 'b') out.insert(out.end(), {"300", "300"});
  }
  return out;
}

RowResult CallRow(const zntest::Library& lib, CObject* h, const RowCall& call) {
  std::vector<Buffer> buffers(call.buffers.size());
  size_t nextBuffer = 0;
  std::vector<void*> params;
  size_t nextText = 0;
  TraceBuffers pair{};
  for (char c : call.codes) {
    switch (c) {
      case 't': params.push_back(const_cast<char*>(call.texts.at(nextText++))); break;
      case 'o':
        buffers.at(nextBuffer).Fill(call.buffers[nextBuffer], kAnswer);
        params.push_back(buffers[nextBuffer++].bytes.data());
        break;
      case 'x':
        buffers.at(nextBuffer).Fill(call.buffers[nextBuffer], Declared(call.buffers[nextBuffer]));
        params.push_back(buffers[nextBuffer++].bytes.data());
        break;
      case 'b':
        for (int k = 0; k < 2; ++k)
          buffers.at(nextBuffer + k).Fill(call.buffers[nextBuffer + k], Declared(call.buffers[nextBuffer + k]));
        pair = {buffers[nextBuffer].bytes.data(), buffers[nextBuffer + 1].bytes.data()};
        nextBuffer += 2;
        params.push_back(&pair);
        break;
      default: throw std::invalid_argument("code " + std::string(1, c));
    }
  }
  const bool kindFirst = call.name.rfind("KorDMM_", 0) == 0;
  const char* n = call.name.c_str();
  using P = void*;
  RowResult result;
  auto& p = params;
  const std::string shape = call.codes.empty() ? "-" : call.codes;
  if (kindFirst) {
    const int k = call.kind;
    if (shape == "-") result.status = lib.Get<int (*)(int, CObject*)>(n)(k, h);
    else if (shape.size() == 1) result.status = lib.Get<int (*)(int, CObject*, P)>(n)(k, h, p[0]);
    else if (shape.size() == 2) result.status = lib.Get<int (*)(int, CObject*, P, P)>(n)(k, h, p[0], p[1]);
    else if (shape.size() == 4) result.status = lib.Get<int (*)(int, CObject*, P, P, P, P)>(n)(k, h, p[0], p[1], p[2], p[3]);
    else throw std::invalid_argument("shape " + shape);
  } else {
    if (shape == "-") result.status = lib.Get<int (*)(CObject*)>(n)(h);
    else if (shape.size() == 1) result.status = lib.Get<int (*)(CObject*, P)>(n)(h, p[0]);
    else if (shape.size() == 2) result.status = lib.Get<int (*)(CObject*, P, P)>(n)(h, p[0], p[1]);
    else throw std::invalid_argument("shape " + shape);
  }
  for (const Buffer& b : buffers) {
    result.buffers.emplace_back(b.bytes.data(), strnlen(b.bytes.data(), kStorage));
    result.overrun = result.overrun || b.Overrun();
  }
  return result;
}

}  // namespace gentest
