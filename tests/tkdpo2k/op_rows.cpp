#include "tkdpo2k/op_rows.h"

#include <cstring>

namespace tktest {

std::string MemberName(const char* op, int arguments) {
  std::string name = "_ZN15CWrapperTkdpo2k" + std::to_string(std::strlen(op)) + op + "E";
  if (arguments == 0) return name + "v";
  name += "Pc";
  for (int i = 1; i < arguments; ++i) name += "S0_";
  return name;
}

int32_t OpRows::Call(const OpRow& row, char* const* a) {
  void* fn = row.op[0] == '_' ? Member(row.op) : lib_->Symbol(row.op);
  if (!fn) throw std::runtime_error(std::string("missing ") + row.op);
  const auto& t = row.in;
  using C = CObject*;
  using T = const char*;
  using O = char*;
  using V = intptr_t;  // an unread argument: a value for an export, a char* for a member
  // A host may pass anything there, so the value is no pointer to read through.
  constexpr V u = 7;
  C o = Object();
  if (row.ignored) {
    switch (t.size() * 10 + row.outs) {
      case 1: return reinterpret_cast<int (*)(C, V, O)>(fn)(o, u, a[0]);
      case 5: return reinterpret_cast<int (*)(C, V, O, O, O, O, O)>(fn)(o, u, a[0], a[1], a[2], a[3], a[4]);
      case 10: return reinterpret_cast<int (*)(C, V, T)>(fn)(o, u, t[0]);
    }
  } else {
    switch (t.size() * 10 + row.outs) {
      case 0: return reinterpret_cast<int (*)(C)>(fn)(o);
      case 1: return reinterpret_cast<int (*)(C, O)>(fn)(o, a[0]);
      case 2: return reinterpret_cast<int (*)(C, O, O)>(fn)(o, a[0], a[1]);
      case 3: return reinterpret_cast<int (*)(C, O, O, O)>(fn)(o, a[0], a[1], a[2]);
      case 10: return reinterpret_cast<int (*)(C, T)>(fn)(o, t[0]);
      case 11: return reinterpret_cast<int (*)(C, T, O)>(fn)(o, t[0], a[0]);
      case 12: return reinterpret_cast<int (*)(C, T, O, O)>(fn)(o, t[0], a[0], a[1]);
      case 20: return reinterpret_cast<int (*)(C, T, T)>(fn)(o, t[0], t[1]);
      case 21: return reinterpret_cast<int (*)(C, T, T, O)>(fn)(o, t[0], t[1], a[0]);
      case 30: return reinterpret_cast<int (*)(C, T, T, T)>(fn)(o, t[0], t[1], t[2]);
    }
  }
  throw std::runtime_error(std::string("no call shape for ") + row.op);
}

void OpRows::Run(const std::vector<OpRow>& rows) {
  for (const OpRow& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row));
    char answers[5][256];
    char* buffers[5];
    for (int i = 0; i < 5; ++i) buffers[i] = std::strcpy(answers[i], "untouched");
    Mark();
    EXPECT_EQ(Call(row, buffers), row.status);
    EXPECT_EQ(Traffic(), row.traffic);
    // Through the shared library every text goes with its length, and a query with a
    // reply-length variable of 0.
    for (const auto& e : Calls({"znWrite", "znRead"}))
      EXPECT_EQ(e.function + " " + e.args,
                e.function == "znWrite" ? "znWrite mode=1 length=" + std::to_string(e.data.size())
                                        : "znRead mode=1 queryLength=" + std::to_string(e.data.size()) + " capacity=0");
    for (int i = 0; i < row.outs; ++i)
      EXPECT_EQ(answers[i], row.answers.empty() ? std::string("untouched") : row.answers.at(static_cast<size_t>(i)))
          << "buffer " << i;
    EXPECT_EQ(LastStatus(), row.status);
  }
}

}  // namespace tktest
