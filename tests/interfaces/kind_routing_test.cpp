// The 17 kind-routed KorDMM_ exports choose their interface by the kind code: 1 the power
// source, 2 the load, 6 the power meter's DmmReading (Measure and Fetch only), anything
// else the meter. The other meter exports never read the kind.
#include <gtest/gtest.h>

#include "export_call.h"
#include "iflib_fixture.h"

namespace iftest {
namespace {

struct Target {
  const char* tag;
  std::string operation;
};

Target RoutedTarget(const ExportRow& row, int kind) {
  if (kind == 1) return {"power", row.name};
  if (kind == 2) return {"load", row.name};
  if (kind == 6 && row.route == 'P') return {"pm", "DmmReading"};
  return {"meter", row.name};
}

struct Held {
  int kind;
  const char* tag;
};
// The recorders the table calls with; the power meter exists in the earlier form only.
const Held kHeld[] = {{1, "power"}, {2, "load"}, {3, "io"}, {4, "meter"}, {6, "pm"}};

class KindRouting : public ::testing::TestWithParam<Form> {
 protected:
  const IfLibrary& lib() const { return Lib(GetParam()); }
};

TEST_P(KindRouting, RoutedExportsChooseByKind) {
  const WrapperObjectMap recorders = lib().Recorders();
  size_t routed = 0;
  for (const ExportRow& row : kDmmRows) {
    if (!row.route) continue;
    ++routed;
    void* fn = lib().Symbol(row.name);
    ASSERT_NE(fn, nullptr) << row.name;
    for (int kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1}) {
      const Target target = RoutedTarget(row, kind);
      CallArgs none(row.codes);
      EXPECT_EQ(CallExport(fn, true, kind, nullptr, none), -201) << row.name << " kind " << kind;
      for (const Held& held : kHeld) {
        const auto it = recorders.find(held.kind);
        if (it == recorders.end()) continue;
        CallArgs args(row.codes);
        const int result = CallExport(fn, true, kind, it->second, args);
        const IfLibrary::Reached reached = lib().TakeReached(it->second);
        const std::string where = std::string(row.name) + " kind " + std::to_string(kind) + " on " + held.tag;
        if (std::string(held.tag) == target.tag) {
          EXPECT_EQ(result, kIfReached) << where;
          EXPECT_EQ(reached.calls, 1) << where;
          EXPECT_EQ(reached.last, std::string(target.tag) + ":" + target.operation) << where;
          EXPECT_EQ(lib().LastArgs(it->second), args.Words()) << where << ": the arguments changed on the way";
        } else {
          EXPECT_EQ(result, -201) << where;
          EXPECT_EQ(reached.calls, 0) << where << " reached " << reached.last;
        }
      }
    }
  }
  EXPECT_EQ(routed, 17u);
}

TEST_P(KindRouting, OtherMeterExportsIgnoreTheKind) {
  const WrapperObjectMap recorders = lib().Recorders();
  for (const ExportRow& row : kDmmRows) {
    if (row.route || !InForm(row, GetParam())) continue;
    void* fn = lib().Symbol(row.name);
    ASSERT_NE(fn, nullptr) << row.name;
    for (int kind : {0, 1, 2, 4, 6, 9, -1}) {
      CallArgs onMeter(row.codes);
      EXPECT_EQ(CallExport(fn, true, kind, recorders.at(4), onMeter), kIfReached) << row.name << " kind " << kind;
      EXPECT_EQ(lib().TakeReached(recorders.at(4)).last, std::string("meter:") + row.name);
      CallArgs onPower(row.codes);
      EXPECT_EQ(CallExport(fn, true, kind, recorders.at(1), onPower), -201) << row.name << " kind " << kind;
      EXPECT_EQ(lib().TakeReached(recorders.at(1)).calls, 0) << row.name;
    }
  }
}

// Kind 6 on objects that override nothing: the earlier form's power meter answers with
// DmmReading's default and leaves the answer buffer alone; the newer form has no power
// meter, so every handle is refused.
TEST_P(KindRouting, PowerMeterReadingOnTrivialObjects) {
  const WrapperObjectMap objects = lib().Trivial();
  for (const char* name : {"KorDMM_Measure", "KorDMM_Fetch"}) {
    void* fn = lib().Symbol(name);
    ASSERT_NE(fn, nullptr);
    for (const auto& [kind, handle] : objects) {
      CallArgs args("to");
      const int expected = GetParam() == Form::Earlier && kind == 6 ? 500 : -201;
      EXPECT_EQ(CallExport(fn, true, 6, handle, args), expected) << name << " on kind " << kind;
      EXPECT_TRUE(args.Untouched()) << name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, KindRouting, ::testing::Values(Form::Newer, Form::Earlier),
                         [](const auto& info) { return std::string(FormName(info.param)); });

}  // namespace
}  // namespace iftest
