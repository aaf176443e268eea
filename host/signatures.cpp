#include "host/signatures.h"

#include <sstream>

namespace zn::host {
namespace {

struct ParamWord {
  const char* word;
  ParamType type;
};
constexpr ParamWord kParamWords[] = {
    {"h", ParamType::Handle},    {"kind", ParamType::Kind},     {"i32", ParamType::I32},
    {"u32", ParamType::U32},     {"u16", ParamType::U16},       {"i64", ParamType::I64},
    {"f64", ParamType::F64},     {"f32", ParamType::F32},       {"ptr", ParamType::Ptr},
    {"w", ParamType::WText},     {"a", ParamType::AText},       {"abuf", ParamType::ABuf},
    {"wbuf", ParamType::WBuf},   {"i32out", ParamType::I32Out}, {"i32pairout", ParamType::I32PairOut}, {"f64out", ParamType::F64Out},
    {"u32out", ParamType::U32Out},  {"tbufs", ParamType::TracePair},
};

struct RetWord {
  const char* word;
  RetType type;
};
constexpr RetWord kRetWords[] = {
    {"i32", RetType::I32}, {"u32", RetType::U32}, {"void", RetType::Void},
    {"ptr", RetType::Ptr}, {"f64", RetType::F64},
};

// Loading follows this order, so if two families list the same export, the later one wins. The
// family text appears in load errors.
const SignatureFamily kFamilies[] = {
    {"generic", &GenericSignatures},
    {"pow", &PowSignatures},
    {"load", &LoadSignatures},
    {"dmm", &DmmSignatures},
    {"io", &IoSignatures},
    {"sig", &SigSignatures},
    {"ana", &AnaSignatures},
    {"pm", &PmSignatures},
    {"dso", &DsoSignatures},
};

}  // namespace

const char* ParamTypeName(ParamType type) {
  for (const auto& p : kParamWords) {
    if (p.type == type) return p.word;
  }
  return "?";
}

// The first word is the result and the rest are parameters in call order; "void" alone is a valid
// shape with no parameters. Matching is exact, including case.
std::optional<Signature> ParseSignature(std::span<const std::string> words, std::string& error) {
  if (words.empty()) {
    error = "missing result type";
    return std::nullopt;
  }
  Signature sig;
  bool retFound = false;
  for (const auto& r : kRetWords) {
    if (words[0] == r.word) sig.ret = r.type, retFound = true;
  }
  if (!retFound) {
    error = "unknown result type '" + words[0] + "' (i32 u32 void ptr f64)";
    return std::nullopt;
  }
  for (const auto& word : words.subspan(1)) {
    bool found = false;
    for (const auto& p : kParamWords) {
      if (word == p.word) sig.params.push_back(p.type), found = true;
    }
    if (!found) {
      error = "unknown parameter type '" + word + "'";
      return std::nullopt;
    }
  }
  return sig;
}

// Splits at whitespace, so extra blanks do no harm, and an empty shape fails as a missing result
// type.
std::optional<Signature> ParseSignature(std::string_view shape, std::string& error) {
  std::istringstream in{std::string(shape)};
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return ParseSignature(std::span<const std::string>(words), error);
}

std::span<const SignatureFamily> SignatureFamilies() { return kFamilies; }

// Stops at the first bad row, with a message such as "dmm table, <export>: unknown parameter type
// 'x'". Rows loaded before it stay declared.
bool SignatureTable::LoadBuiltIn(std::string& error) {
  for (const auto& family : SignatureFamilies()) {
    for (const auto& row : family.rows()) {
      std::string why;
      auto sig = ParseSignature(std::string_view(row.shape), why);
      if (!sig) {
        error = std::string(family.family) + " table, " + row.name + ": " + why;
        return false;
      }
      Declare(row.name, std::move(*sig));
    }
  }
  return true;
}

void SignatureTable::Declare(const std::string& name, Signature signature) {
  byName_[name] = std::move(signature);
}

// Gives null for an unknown name. The pointer stays valid while other names are added, but
// redeclaring the same name changes the signature it points to.
const Signature* SignatureTable::Find(const std::string& name) const {
  const auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &it->second;
}

}  // namespace zn::host
