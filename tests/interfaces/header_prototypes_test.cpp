// The host header's prototypes of the family exports against the interface tables: the
// same names, forms and parameter types (a buffer with the capacity protocol is a char*
// like any text buffer, so it reads as o here).
#include <gtest/gtest.h>

#include <map>
#include <type_traits>

#include "export_rows.h"
#include "header_c_check.h"
#include "zn_wrapper.h"

namespace iftest {
namespace {

// The comparison is exact, so a type outside the list reads as '?' instead of stopping the build.
// Where intptr_t is the same type as int, the int branch comes first and 'v' is not returned.
template <typename T>
char CodeOf() {
  if constexpr (std::is_same_v<T, const char*>) return 't';
  else if constexpr (std::is_same_v<T, char*>) return 'o';
  else if constexpr (std::is_same_v<T, int>) return 'i';
  else if constexpr (std::is_same_v<T, int*>) return 'p';
  else if constexpr (std::is_same_v<T, intptr_t>) return 'v';
  else if constexpr (std::is_same_v<T, float>) return 'f';
  else if constexpr (std::is_same_v<T, TraceBuffers*>) return 'b';
  else return '?';
}

// "to" for int(ZnHandle, const char*, char*); "kind" marks int(int, ZnHandle, ...).
template <typename F>
struct Shape;
// The handle gets no code; each later parameter adds one character in order, and no parameters
// give an empty text. The primary template has no definition, so a prototype of any other shape
// stops the build.
template <typename... A>
struct Shape<int(ZnHandle, A...)> {
  static std::string Codes() { return std::string{CodeOf<A>()...}; }
};
template <typename... A>
struct Shape<int(int, ZnHandle, A...)> {
  static std::string Codes() { return "kind " + std::string{CodeOf<A>()...}; }
};

struct Declared {
  std::string codes;
  char form;
};

#define ZN_MARK_BOTH 'B'
#define ZN_MARK_NEWER_ONLY 'N'
#define ZN_MARK_EARLIER_ONLY 'E'
// decltype takes the function type without calling or linking the export, so a name the header
// does not declare fails to compile.
#define ZN_ROW(form, name) {#name, {Shape<decltype(name)>::Codes(), form}},
#define ZN_ROW_EXPORT(form, name) ZN_ROW(ZN_MARK_##form, name)
#define ZN_ROW_ROUTED ZN_ROW_EXPORT
#define ZN_ROW_ROUTED_PM ZN_ROW_EXPORT
#define ZN_ROW_EARLIER(form, name) ZN_ROW('E', name)
#define ZN_ROW_NONE(form, name)
// The exp column picks the row macro and form picks the mark: BOTH with EXPORT becomes
// ZN_ROW_EXPORT, then ZN_MARK_BOTH, and stores 'B'. EARLIER stores 'E' whatever the form says, and
// NONE adds no row.
#define ZN_OP(form, exp, name, def, fail, codes) ZN_ROW_##exp(form, name)
#define ZN_OP_BODY ZN_OP

// What the header declares, read through the prototypes themselves.
const std::map<std::string, Declared>& HeaderDeclarations() {
  static const std::map<std::string, Declared> declared = {
#include "framework/exports/ana.def"
#include "framework/exports/dmm.def"
#include "framework/exports/dso.def"
#include "framework/exports/io.def"
#include "framework/exports/load.def"
#include "framework/exports/pm.def"
#include "framework/exports/pow.def"
#include "framework/exports/sig.def"
  };
  return declared;
}

// Brings a table row to the spelling Shape gives: "tx" in a family that takes the kind first
// becomes "kind to".
std::string Normalized(const Family& family, const ExportRow& row) {
  std::string codes = row.codes;
  for (char& c : codes)
    if (c == 'x') c = 'o';
  return family.kindFirst ? "kind " + codes : codes;
}

TEST(HeaderPrototypes, MatchTheInterfaceTables) {
  const auto& declared = HeaderDeclarations();
  size_t rows = 0;
  for (const Family& family : FamiliesOf(Form::Earlier)) {
    for (const ExportRow& row : family.rows) {
      ++rows;
      const auto it = declared.find(row.name);
      // The assertion stops the test here because the next lines dereference the iterator.
      ASSERT_NE(it, declared.end()) << row.name << " is not declared";
      EXPECT_EQ(it->second.codes, Normalized(family, row)) << row.name;
      EXPECT_EQ(it->second.form, row.form) << row.name;
    }
  }
  // The lookups above only find table rows missing from the header; equal counts also catch the
  // reverse.
  EXPECT_EQ(rows, declared.size()) << "the header declares exports the tables do not list";
}

TEST(HeaderPrototypes, CompileAsC) {
  EXPECT_EQ(ZnIfCTraceBuffersSize(), sizeof(TraceBuffers));
  EXPECT_EQ(ZnIfCTraceCurrentOffset(), offsetof(TraceBuffers, current));
  EXPECT_EQ(ZnIfCTextBuffer(), ZN_TEXT_BUFFER);
  EXPECT_GE(ZN_TEXT_BUFFER, 256);
  EXPECT_GT(ZN_BULK_BUFFER, ZN_TEXT_BUFFER);
}

}  // namespace
}  // namespace iftest
