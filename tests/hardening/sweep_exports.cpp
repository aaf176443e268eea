#include "hardening/sweep_exports.h"

#include <cxxabi.h>
#include <elf.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>

#include "platform/win_types.h"
#include "zn/arg_codes.h"
#include "zn/types.h"

using zn::HMODULE;

namespace hardening {

namespace {

// The generic table's parameter and result types, as the sweep sees them.
template <typename T> struct ArgOf;
template <> struct ArgOf<const wchar_t*> { static constexpr Arg value = Arg::Wide; };
template <> struct ArgOf<const char*> { static constexpr Arg value = Arg::Text; };
template <> struct ArgOf<char*> { static constexpr Arg value = Arg::Answer; };
template <> struct ArgOf<int> { static constexpr Arg value = Arg::Int; };
template <> struct ArgOf<int*> { static constexpr Arg value = Arg::IntOut; };
template <> struct ArgOf<intptr_t> { static constexpr Arg value = Arg::Value; };
template <> struct ArgOf<void*> { static constexpr Arg value = Arg::Pointer; };
template <> struct ArgOf<uint32_t> { static constexpr Arg value = Arg::Session; };
template <> struct ArgOf<unsigned short> { static constexpr Arg value = Arg::Flag; };
template <> struct ArgOf<float> { static constexpr Arg value = Arg::Float; };

template <typename T> struct RetOf;
template <> struct RetOf<int> { static constexpr Ret value = Ret::Int32; };
template <> struct RetOf<uint32_t> { static constexpr Ret value = Ret::UInt32; };
template <> struct RetOf<void*> { static constexpr Ret value = Ret::Pointer; };
template <> struct RetOf<void> { static constexpr Ret value = Ret::Void; };

template <typename Fn> struct Describe;
template <typename R, typename... A>
struct Describe<R(ZnHandle, A...)> {
  static SweepExport Of(const char* name) {
    return SweepExport{name, Shape::Handle, {ArgOf<A>::value...}, RetOf<R>::value, true, {}};
  }
};

struct TableRow {
  const char* family;
  const char* form;    // BOTH, NEWER_ONLY, EARLIER_ONLY
  const char* exp;     // EXPORT, ROUTED, ROUTED_PM, EARLIER, NONE
  const char* name;
  const char* codes;   // "(t, o)"
};

const TableRow kFamilyRows[] = {
#define ZN_OP(form, exp, name, def, fail, codes) {ZN_FAMILY, #form, #exp, #name, #codes},
#define ZN_OP_BODY ZN_OP
#include "framework/exports/families.def"
#undef ZN_OP
#undef ZN_OP_BODY
};

struct GenericRow {
  const char* form;
  SweepExport (*describe)(const char*);
  const char* name;
};

#define ZN_SWEEP_PARAMS(...) (ZnHandle handle __VA_OPT__(, ) __VA_ARGS__)
const GenericRow kGenericRows[] = {
#define ZN_GENERIC(form, name, R, fail, params, args) {#form, &Describe<R ZN_SWEEP_PARAMS params>::Of, #name},
#define ZN_GENERIC_VOID(form, name, params, args) {#form, &Describe<void ZN_SWEEP_PARAMS params>::Of, #name},
#include "framework/exports/generic.def"
#undef ZN_GENERIC
#undef ZN_GENERIC_VOID
};
#undef ZN_SWEEP_PARAMS

bool InForm(const char* form, bool newer) {
  return std::strcmp(form, "BOTH") == 0 || std::strcmp(form, newer ? "NEWER_ONLY" : "EARLIER_ONLY") == 0;
}

bool Exported(const char* exp, bool newer) {
  if (std::strcmp(exp, "NONE") == 0) return false;
  if (std::strcmp(exp, "EARLIER") == 0) return !newer;
  return true;
}

// "(t, o)" -> Text, Answer.
std::vector<Arg> ParseCodes(const std::string& codes) {
  static const std::map<std::string, Arg> kCodes = {
      {"t", Arg::Text}, {"o", Arg::Answer}, {"io", Arg::Bulk}, {"i", Arg::Int},
      {"p", Arg::IntOut}, {"v", Arg::Value}, {"f", Arg::Float}, {"tb", Arg::Trace}};
  std::vector<Arg> args;
  std::string code;
  for (char c : codes) {
    if (c == '(' || c == ' ') continue;
    if (c == ',' || c == ')') {
      if (!code.empty()) args.push_back(kCodes.at(code));
      code.clear();
    } else {
      code += c;
    }
  }
  return args;
}

// Pointer arguments of the tables that receive more than one integer.
void WidenOutParameters(SweepExport& e) {
  static const char* const kPairs[] = {"KorPow_QueryStatus", "KorLoad_QueryStatus"};
  for (const char* name : kPairs)
    if (e.name == name && e.args.size() == 3 && e.args[2] == Arg::IntOut) e.args[2] = Arg::IntPair;
}

// KorDSO_SaveScreen's name comes back as the file's title when it came empty: a text
// buffer of the interface's size (ZN_TEXT_BUFFER), not a capacity.
void NameBuffers(SweepExport& e) {
  if (e.name == "KorDSO_SaveScreen" && !e.args.empty() && e.args[0] == Arg::Bulk) e.args[0] = Arg::Answer;
}

}  // namespace

std::vector<SweepExport> TableExports(bool newerForm, const std::vector<std::string>& families) {
  std::vector<SweepExport> out;
  for (const GenericRow& row : kGenericRows)
    if (InForm(row.form, newerForm)) out.push_back(row.describe(row.name));
  // Each attribute id takes its own kind of value (a number, an object, a pointer kept):
  // every id meets every value.
  for (SweepExport& e : out)
    if (e.name == "ZnSetAttribute") {
      e.args.at(0) = Arg::AttrId;
      e.cross = true;
    }
  out.push_back({"GetAllWrapperObjects", Shape::Objects, {Arg::Wide, Arg::Wide, Arg::Map}, Ret::Int32, true, {}});
  out.push_back({"ZnControl", Shape::Control, {Arg::Session, Arg::Control}, Ret::Int32, false, {}});
  for (const TableRow& row : kFamilyRows) {
    bool carried = false;
    for (const std::string& f : families) carried = carried || f == row.family;
    if (!carried || !InForm(row.form, newerForm) || !Exported(row.exp, newerForm)) continue;
    const bool dmm = std::strcmp(row.family, "dmm") == 0;
    out.push_back({row.name, dmm ? Shape::KindHandle : Shape::Handle, ParseCodes(row.codes), Ret::Int32, false, {}});
    WidenOutParameters(out.back());
    NameBuffers(out.back());
  }
  return out;
}

SweepExport MemberExport(const std::string& symbol, const std::string& demangled, std::string& why) {
  static const std::map<std::string, Arg> kTypes = {
      {"wchar_t const*", Arg::Wide}, {"char const*", Arg::Text},     {"char*", Arg::TextBuffer},
      {"int", Arg::Int},             {"int*", Arg::IntOut},          {"long", Arg::Value},
      {"void*", Arg::Pointer},       {"unsigned int", Arg::Session}, {"unsigned short", Arg::Flag},
      {"float", Arg::Float},         {"double", Arg::Double}};
  const size_t open = demangled.find('(');
  SweepExport member{symbol, Shape::Member, {}, Ret::Word, true, demangled.substr(0, open)};
  const size_t close = demangled.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) {
    why = "cannot read the parameters of " + demangled;
    return {};
  }
  const std::string params = demangled.substr(open + 1, close - open - 1);
  size_t start = 0;
  while (start < params.size()) {
    size_t end = params.find(", ", start);
    if (end == std::string::npos) end = params.size();
    const std::string type = params.substr(start, end - start);
    const auto found = kTypes.find(type);
    if (found == kTypes.end()) {
      why = "no bad values for a parameter of type '" + type + "' of " + demangled;
      return {};
    }
    member.args.push_back(found->second);
    start = end + 2;
  }
  return member;
}

std::vector<std::string> DefinedFunctions(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (image.size() < sizeof(Elf64_Ehdr)) throw std::runtime_error("not an ELF file: " + path);
  Elf64_Ehdr eh;
  std::memcpy(&eh, image.data(), sizeof eh);
  auto section = [&](size_t i) {
    Elf64_Shdr sh;
    std::memcpy(&sh, image.data() + eh.e_shoff + i * eh.e_shentsize, sizeof sh);
    return sh;
  };
  std::vector<std::string> names;
  for (size_t i = 0; i < eh.e_shnum; ++i) {
    const Elf64_Shdr dynsym = section(i);
    if (dynsym.sh_type != SHT_DYNSYM) continue;
    const Elf64_Shdr strtab = section(dynsym.sh_link);
    for (size_t off = 0; off + sizeof(Elf64_Sym) <= dynsym.sh_size; off += sizeof(Elf64_Sym)) {
      Elf64_Sym sym;
      std::memcpy(&sym, image.data() + dynsym.sh_offset + off, sizeof sym);
      const int bind = ELF64_ST_BIND(sym.st_info);
      if (ELF64_ST_TYPE(sym.st_info) != STT_FUNC || sym.st_shndx == SHN_UNDEF) continue;
      if (bind != STB_GLOBAL && bind != STB_WEAK) continue;
      names.emplace_back(image.data() + strtab.sh_offset + sym.st_name);
    }
  }
  return names;
}

std::string Demangle(const std::string& symbol) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && text ? std::string(text.get()) : symbol;
}

}  // namespace hardening
