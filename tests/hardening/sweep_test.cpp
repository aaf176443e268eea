// Every export of every library called with bad input: null and foreign handles, objects
// of another kind, every live object fresh, with its driver, and with a session on a LAN
// and on a serial resource; null pointers, ordinary, long and conversion texts, bulk
// buffers with bogus capacities, odd kinds. Each call must come back with a status, in
// time, with no write past what the caller declared (and, in the sanitizer build, no
// report). The exports come from the export tables and the library's exported members;
// the library must export nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <set>

#include "hardening/libraries.h"
#include "hardening/sweep_runner.h"
#include "sim/hub/hub.h"

namespace hardening {
namespace {

enum class State { Fresh, Driver, Lan, Serial };
const char* StateName(State s) {
  switch (s) {
    case State::Fresh: return "fresh";
    case State::Driver: return "driver loaded";
    case State::Lan: return "LAN session";
    case State::Serial: return "serial session";
  }
  return "";
}

const char* KindName(int kind) {
  static const char* const kNames[] = {"?", "power source", "load", "digital I/O", "meter",
                                       "analyzer", "power meter", "oscilloscope", "signal source"};
  return kind >= 1 && kind <= 8 ? kNames[kind] : "?";
}

// One object of the kind in the state, made again on Renew.
class LiveObject {
 public:
  LiveObject(const LoadedLibrary& lib, int kind, State state) : lib_(lib), kind_(kind), state_(state) { Renew(); }
  void Renew() {
    if (object_) lib_.Close(object_);
    objects_ = lib_.Objects();
    object_ = objects_.at(kind_);
    other_ = objects_.begin()->second == object_ ? objects_.rbegin()->second : objects_.begin()->second;
    const LibraryRow& row = lib_.Row();
    if (state_ != State::Fresh) lib_.LoadDriver(object_, kind_);
    if (state_ == State::Lan) lib_.Init(object_, kind_, row.lan(1));
    if (state_ == State::Serial) lib_.Init(object_, kind_, row.serial(1));
  }
  CObject* Object() const { return object_; }
  CObject* Other() const { return other_; }

 private:
  const LoadedLibrary& lib_;
  int kind_;
  State state_;
  WrapperObjectMap objects_;
  CObject* object_ = nullptr;
  CObject* other_ = nullptr;
};

class ExportSweep : public LibraryTest {
 protected:
  // The table exports of the row's families and the members the library exports; what
  // it exports beyond those goes into unknown.
  std::vector<SweepExport> Exports(std::vector<std::string>& unknown) const {
    const LibraryRow& row = GetParam();
    std::vector<SweepExport> exports = TableExports(row.newerForm, row.families);
    std::set<std::string> known;
    for (const SweepExport& e : exports) known.insert(e.name);
    for (const std::string& own : row.ownExports) known.insert(own);
    for (const std::string& symbol : DefinedFunctions(LibraryPath(row))) {
      if (known.count(symbol)) continue;
      const std::string demangled = Demangle(symbol);
      std::string why;
      if (demangled != symbol && demangled.find("::") != std::string::npos) {
        SweepExport member = MemberExport(symbol, demangled, why);
        if (!member.name.empty()) {
          exports.push_back(member);
          continue;
        }
      }
      unknown.push_back(why.empty() ? symbol : why);
    }
    return exports;
  }
};

// A library that lands before its row is left out of these suites, and said so.
TEST(ExportSweepRows, EveryBuiltLibraryHasARow) {
  const std::vector<std::string> missing = FilesWithoutRow();
  if (!missing.empty()) {
    std::string list;
    for (const std::string& file : missing) list += " " + file;
    GTEST_SKIP() << "no row in tests/hardening/libraries.cpp yet for:" << list;
  }
}

TEST_P(ExportSweep, EveryExportTakesBadInput) {
  const LibraryRow& row = GetParam();
  std::vector<std::string> unknown;
  Sweep sweep(Exports(unknown), [&](const char* name) { return lib_->So().Symbol(name); });
  EXPECT_EQ(unknown, std::vector<std::string>{}) << "exports the sweep does not know";
  EXPECT_EQ(sweep.Missing(), std::vector<std::string>{}) << "table exports the library lacks";

  SweepContext context;
  auto wide = [](const std::string& text) { return std::wstring(text.begin(), text.end()); };
  context.wideTexts = {row.driverOf(row.driveKind), wide(row.lan(1)), wide(row.serial(1))};
  context.controlNames = row.controlNames;
  auto trim = [] { znsim::Hub::Get().ClearJournal(); };

  // Handles that are no object of this library.
  const Guarded zeroed(4096, 0);
  static const char kText[] = "KorPow_SetVoltage";
  const std::vector<Target> foreign = {
      {"null handle", [] { return static_cast<void*>(nullptr); }, {}, 1},
      {"zeroed heap block", [&] { return static_cast<void*>(zeroed.Data()); }, {}, 1},
      {"pointer into a text", [] { return static_cast<void*>(const_cast<char*>(kText + 3)); }, {}, 1},
  };
  const WrapperObjectMap objects = lib_->Objects();
  context.other = objects.begin()->second;
  for (const Target& t : foreign) sweep.Run(t, context, trim);

  // Every object in every state; objects of the other kinds are the "other kind" handles
  // of each family's exports.
  for (State state : {State::Fresh, State::Driver, State::Lan, State::Serial}) {
    for (int kind : row.kinds) {
      LiveObject live(*lib_, kind, state);
      const Target target{std::string(KindName(kind)) + ", " + StateName(state), [&] { return static_cast<void*>(live.Object()); },
                          [&] { live.Renew(); }, kind};
      context.other = live.Other();
      sweep.Run(target, context, trim);
    }
  }
  context.other = objects.begin()->second;
  sweep.RunFree(context);
  trim();

  std::cout << "export sweep: " << row.label << ": " << sweep.Calls() << " calls\n";
  EXPECT_EQ(sweep.Faults(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Libraries, ExportSweep, ::testing::ValuesIn(BuiltRows()), RowName);
INSTANTIATE_TEST_SUITE_P(TestLibraries, ExportSweep, ::testing::ValuesIn(TestLibraryRows()), RowName);

}  // namespace
}  // namespace hardening
