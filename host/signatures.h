// Export signatures: a result type and the parameter types, written as one line of words
// ("i32 h i32 ptr"), as in the built-in family tables and in a script's sig lines.
#pragma once
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zn::host {

enum class RetType { I32, U32, Void, Ptr, F64 };

enum class ParamType {
  Handle,   // h: object handle
  Kind,     // kind: instrument-kind code
  I32,
  U32,
  U16,
  I64,
  F64,
  F32,
  Ptr,      // intptr_t value
  WText,    // w: const wchar_t*
  AText,    // a: const char*
  ABuf,     // abuf: char* caller buffer
  WBuf,     // wbuf: wchar_t* caller buffer
  I32Out,   // int*
  I32PairOut,  // i32pairout: int[2], a status-word pair
  F64Out,   // double*
  U32Out,   // uint32_t*
  TracePair,  // tbufs: TraceBuffers*, two text buffers of the size protocol
};

struct Signature {
  RetType ret = RetType::I32;
  std::vector<ParamType> params;
};

// Words: ret is one of i32 u32 void ptr f64; params as the enumerators' comments name them
// (h kind i32 u32 u16 i64 f64 f32 ptr w a abuf wbuf i32out i32pairout f64out u32out tbufs).
std::optional<Signature> ParseSignature(std::span<const std::string> words, std::string& error);
std::optional<Signature> ParseSignature(std::string_view shape, std::string& error);
const char* ParamTypeName(ParamType type);

// One row of a family table: the export's name and its shape ("ret param param ...").
struct SignatureRow {
  const char* name;
  const char* shape;
};

// One table per export family; each lives in signatures_<family>.cpp.
struct SignatureFamily {
  const char* family;
  std::span<const SignatureRow> (*rows)();
};
std::span<const SignatureFamily> SignatureFamilies();

std::span<const SignatureRow> GenericSignatures();
std::span<const SignatureRow> PowSignatures();
std::span<const SignatureRow> LoadSignatures();
std::span<const SignatureRow> DmmSignatures();
std::span<const SignatureRow> IoSignatures();
std::span<const SignatureRow> SigSignatures();
std::span<const SignatureRow> AnaSignatures();
std::span<const SignatureRow> PmSignatures();
std::span<const SignatureRow> DsoSignatures();

// The built-in tables, then what a script declares (a later declaration replaces).
class SignatureTable {
 public:
  // Loads every family; a malformed built-in row is reported in error.
  bool LoadBuiltIn(std::string& error);
  void Declare(const std::string& name, Signature signature);
  const Signature* Find(const std::string& name) const;

 private:
  std::map<std::string, Signature> byName_;
};

}  // namespace zn::host
