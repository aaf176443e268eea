// The exports a library carries, as the sweep calls them: written from the export tables
// (the generic table and the family .def tables) and from the library's own exported
// members, found in its dynamic symbol table.
#pragma once
#include <string>
#include <vector>

namespace hardening {

// What an argument is, and so which bad values it gets.
enum class Arg {
  Text,     // const char* read by the operation
  Wide,     // const wchar_t*
  Answer,   // char* answer buffer of ZN_TEXT_BUFFER bytes (code o)
  TextBuffer,  // char* of a member, read or written: every text in a buffer of at least ZN_TEXT_BUFFER
  Bulk,     // char* holding its capacity as text (code io)
  Int,      // int
  AttrId,   // the attribute id of ZnSetAttribute
  IntOut,   // int* filled by a getter
  IntPair,  // int* to the two status words of the QueryStatus exports
  Value,    // intptr_t that may carry a pointer
  Float,    // float
  Double,   // double
  Trace,    // TraceBuffers*
  Pointer,  // void* attribute value
  Session,  // ViSession
  Flag,     // unsigned short
  Map,      // WrapperObjectMap*
  Control,  // const ZnControlArgs*
};
enum class Ret { Int32, UInt32, Pointer, Void, Word };
enum class Shape { Handle, KindHandle, Member, Objects, Control };

struct SweepExport {
  std::string name;      // the symbol
  Shape shape;
  std::vector<Arg> args;  // after the handle (and the kind)
  Ret ret = Ret::Int32;
  bool changesObject = false;  // generic functions and members: may change what the object holds
  std::string label;           // as reports name it: the demangled name of a member
  bool cross = false;          // every combination of its arguments' values, not one at a time
  const std::string& Label() const { return label.empty() ? name : label; }
};

// The table exports of a library of the form with those families ("generic" first).
std::vector<SweepExport> TableExports(bool newerForm, const std::vector<std::string>& families);
// An exported member from its demangled name ("Class::Member(wchar_t const*)"); empty
// name when a parameter type is not one the sweep knows (what names it in why).
SweepExport MemberExport(const std::string& symbol, const std::string& demangled, std::string& why);

// The defined function symbols of a shared object's dynamic symbol table.
std::vector<std::string> DefinedFunctions(const std::string& path);
std::string Demangle(const std::string& symbol);

}  // namespace hardening
