// Every export of every family, called as the host calls it: with a null handle, a handle
// of another family and a handle of another library it gives the fail value and calls
// nothing; with its own object it reaches the operation of its name, whose base default
// answers without touching the caller's buffers or the last status.
#include <gtest/gtest.h>

#include <cstring>

#include "export_call.h"
#include "iflib_fixture.h"
#include "zn_wrapper.h"

namespace iftest {
namespace {

// The kind handed to a KorDMM_ export here: 4 lets a routed one reach the meter; the
// others must not read it, so they get 1 (power source).
int KindFor(const Family& family, const ExportRow& row) {
  if (!family.kindFirst) return 0;
  return row.route ? 4 : 1;
}

class Forwarding : public ::testing::TestWithParam<Form> {
 protected:
  const IfLibrary& lib() const { return Lib(GetParam()); }
  void* Fn(const ExportRow& row) const {
    void* fn = lib().Symbol(row.name);
    EXPECT_NE(fn, nullptr) << row.name;
    return fn;
  }
  // Runs body(family, row, fn) for each export of the form's families.
  template <typename Body>
  void ForEachExport(Body&& body) const {
    for (const Family& family : FamiliesOf(GetParam()))
      for (const ExportRow& row : family.rows)
        if (InForm(row, GetParam()))
          if (void* fn = Fn(row)) body(family, row, fn);
  }
};

TEST_P(Forwarding, NullHandleGivesTheFailValue) {
  ForEachExport([&](const Family& family, const ExportRow& row, void* fn) {
    CallArgs args(row.codes);
    EXPECT_EQ(CallExport(fn, family.kindFirst, KindFor(family, row), nullptr, args), row.fail) << row.name;
    EXPECT_TRUE(args.Untouched()) << row.name;
  });
}

TEST_P(Forwarding, HandleOfAnotherFamilyCallsNothing) {
  const WrapperObjectMap recorders = lib().Recorders();
  ForEachExport([&](const Family& family, const ExportRow& row, void* fn) {
    for (const auto& [kind, handle] : recorders) {
      if (kind == family.kind) continue;
      CallArgs args(row.codes);
      EXPECT_EQ(CallExport(fn, family.kindFirst, KindFor(family, row), handle, args), row.fail)
          << row.name << " with the object of kind " << kind;
      EXPECT_TRUE(args.Untouched()) << row.name;
      const IfLibrary::Reached reached = lib().TakeReached(handle);
      EXPECT_EQ(reached.calls, 0) << row.name << " reached " << reached.last;
    }
  });
}

TEST_P(Forwarding, HandleThisLibraryDidNotCreateIsRefused) {
  // Objects of the other form's library (another namespace, another registry) and an
  // address that is no object at all.
  const WrapperObjectMap foreign = OtherLib(GetParam()).Recorders();
  zn::CObject stray;
  ForEachExport([&](const Family& family, const ExportRow& row, void* fn) {
    std::vector<ZnHandle> handles = {&stray};
    for (const auto& [kind, handle] : foreign) handles.push_back(handle);
    for (ZnHandle handle : handles) {
      CallArgs args(row.codes);
      EXPECT_EQ(CallExport(fn, family.kindFirst, KindFor(family, row), handle, args), row.fail) << row.name;
      EXPECT_TRUE(args.Untouched()) << row.name;
    }
  });
  for (const auto& [kind, handle] : foreign) EXPECT_EQ(OtherLib(GetParam()).TakeReached(handle).calls, 0);
}

TEST_P(Forwarding, OwnObjectAnswersTheBaseDefault) {
  const WrapperObjectMap objects = lib().Trivial();
  const auto lastStatus = reinterpret_cast<decltype(&GetLastStatus)>(lib().Symbol("GetLastStatus"));
  ASSERT_NE(lastStatus, nullptr);
  ForEachExport([&](const Family& family, const ExportRow& row, void* fn) {
    CObject* handle = objects.at(family.kind);
    CallArgs args(row.codes);
    EXPECT_EQ(CallExport(fn, family.kindFirst, KindFor(family, row), handle, args), row.def) << row.name;
    EXPECT_TRUE(args.Untouched()) << row.name;
    EXPECT_EQ(lastStatus(handle), zn::StatusInitial) << row.name << " stored a status";
  });
}

TEST_P(Forwarding, ExportReachesTheOperationOfItsName) {
  const WrapperObjectMap recorders = lib().Recorders();
  ForEachExport([&](const Family& family, const ExportRow& row, void* fn) {
    CObject* handle = recorders.at(family.kind);
    CallArgs args(row.codes);
    EXPECT_EQ(CallExport(fn, family.kindFirst, KindFor(family, row), handle, args), kIfReached) << row.name;
    const IfLibrary::Reached reached = lib().TakeReached(handle);
    EXPECT_EQ(reached.calls, 1) << row.name;
    EXPECT_EQ(reached.last, std::string(family.tag) + ":" + row.name);
  });
}

// Each argument arrives as the caller passed it, in its place: the same text and buffer
// addresses, the same integers and values, the float's exact bits.
TEST_P(Forwarding, ArgumentsArriveUnchangedAndInOrder) {
  const WrapperObjectMap recorders = lib().Recorders();
  ForEachExport([&](const Family& family, const ExportRow& row, void* fn) {
    CObject* handle = recorders.at(family.kind);
    CallArgs args(row.codes);
    ASSERT_EQ(CallExport(fn, family.kindFirst, KindFor(family, row), handle, args), kIfReached) << row.name;
    lib().TakeReached(handle);
    EXPECT_EQ(lib().LastArgs(handle), args.Words()) << row.name;
  });
}

TEST_P(Forwarding, ErrorInsideTheOperationGivesTheFailValue) {
  const WrapperObjectMap recorders = lib().Recorders();
  for (const auto& [kind, handle] : recorders) ASSERT_EQ(lib().SetThrowing(handle, true), 0);
  ForEachExport([&](const Family& family, const ExportRow& row, void* fn) {
    CObject* handle = recorders.at(family.kind);
    CallArgs args(row.codes);
    EXPECT_EQ(CallExport(fn, family.kindFirst, KindFor(family, row), handle, args), row.fail) << row.name;
    EXPECT_EQ(lib().TakeReached(handle).calls, 1) << row.name << " was not reached";
  });
}

struct Unexported {
  const char* name;
  int kind;
  bool newerOnly;
};
const Unexported kUnexported[] = {
    {"ClearProtection", 1, true},
    {"KorPM_Measure", 2, false},
    {"KorDMM_GetMeasRange", 4, false},
    {"KorDMM_GetSampleRate", 4, false},
};

// The operations without an export exist with the default of their table.
TEST_P(Forwarding, OperationsWithoutExportAnswerNotSupported) {
  const WrapperObjectMap objects = lib().Trivial();
  for (const Unexported& op : kUnexported) {
    if (op.newerOnly && GetParam() != Form::Newer) continue;
    char buffer[kBufferSize];
    std::memset(buffer, kCanary, sizeof buffer);
    EXPECT_EQ(lib().CallUnexported(objects.at(op.kind), op.name, buffer), 500) << op.name;
    for (unsigned char byte : buffer) ASSERT_EQ(byte, kCanary) << op.name << " wrote into the buffer";
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, Forwarding, ::testing::Values(Form::Newer, Form::Earlier),
                         [](const auto& info) { return std::string(FormName(info.param)); });

}  // namespace
}  // namespace iftest
