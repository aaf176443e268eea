// The system's libraries as the hardening suites drive them: one row each. A row names
// the file, the export families it was built with, how its module folder is laid out
// (drivers, device files, settings), where its simulated instruments sit on a LAN and on
// a serial resource, and how one object of it is driven end to end. A new library joins
// every suite with its row in libraries.cpp.
#pragma once
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/library_fixture.h"
#include "zn/object_map.h"

namespace hardening {

class LoadedLibrary;

struct LibraryRow {
  const char* label;                   // "KM2100"
  const char* file;                    // "ZnPowWrapper_KM2100.so", in the deliverables folder
  bool newerForm;                      // the framework form it is built on
  std::vector<std::string> families;   // as its zn_add_deliverable names them, "generic" first
  const wchar_t* type;                 // GetAllWrapperObjects' two texts
  const wchar_t* driver;
  std::vector<int> kinds;              // the kinds of the objects it hands out
  // Drivers, device files and settings into a fresh module folder (files under the
  // stand-ins' build folder are named relative to it).
  std::function<void(const zntest::ModuleFolder&)> layout;
  // Stand-ins the library loads by bare name (model DLLs): loaded by path first.
  std::vector<std::string> preload;
  // The functions of its model DLL that ZnControl forwards to.
  std::vector<std::string> controlNames;
  // The resource of simulated instrument number unit (1, 2, ...) on each interface.
  std::function<std::string(int unit)> lan;
  std::function<std::string(int unit)> serial;
  // LoadDriver's name and ZnInitWithOptions' options for an object of the kind.
  std::function<std::wstring(int kind)> driverOf;
  std::function<std::wstring(int kind)> optionsOf;
  // The object driven end to end, and the drive: commands and readings on an open
  // session, each step checked; returns what went wrong, empty when nothing did.
  int driveKind;
  std::function<std::vector<std::string>(const LoadedLibrary&, CObject*, const std::string& resource)> drive;
  // A library of the tests, not the system: where it is, and its own exports beyond the
  // tables (the sweep leaves them alone).
  std::string path = {};
  std::vector<std::string> ownExports = {};
};

inline void PrintTo(const LibraryRow& row, std::ostream* os) { *os << row.label; }

// Every row, built or not.
const std::vector<LibraryRow>& AllRows();
// The rows whose library this build made (the others have not landed in this tree).
std::vector<LibraryRow> BuiltRows();
// The libraries the tests build from the framework alone (no drive): every family of
// each form with the bases' own operations, for the sweep.
std::vector<LibraryRow> TestLibraryRows();
// The deliverables this build made that have no row: each must get one.
std::vector<std::string> FilesWithoutRow();
std::string RowName(const ::testing::TestParamInfo<LibraryRow>& info);

std::string LibraryPath(const LibraryRow& row);
std::string StandIn(const std::string& relative);  // a file of the stand-ins' build folder
// Links a stand-in into a subfolder unless a row already did.
void LinkOnce(const zntest::ModuleFolder& folder, const std::string& relative, const std::string& sub);

// The shared library stand-in made the process's own, once.
void PreloadSharedOnce();

// A library loaded as the host loads it, with typed calls of the generic exports.
class LoadedLibrary {
 public:
  LoadedLibrary(const LibraryRow& row, const std::string& path);
  explicit LoadedLibrary(const LibraryRow& row) : LoadedLibrary(row, LibraryPath(row)) {}
  const LibraryRow& Row() const { return row_; }
  zntest::Library& So() const { return *so_; }
  template <typename Fn>
  Fn Get(const char* name) const {
    return so_->Get<Fn>(name);
  }
  WrapperObjectMap Objects() const { return so_->Objects(row_.type, row_.driver); }

  int LoadDriver(CObject* object, int kind) const;
  int32_t Init(CObject* object, int kind, const std::string& resource) const;
  // LoadDriver and ZnInitWithOptions: 0 when the session is open, else the failing status.
  int32_t Open(CObject* object, int kind, const std::string& resource) const;
  int32_t Close(CObject* object) const;
  int LastStatus(CObject* object) const;
  uint32_t Session(CObject* object) const;
  void Unload() { so_->Unload(); }

 private:
  const LibraryRow& row_;
  std::unique_ptr<zntest::Library> so_;
};

// A fresh module folder laid out for the rows, made the hub's module folder.
std::unique_ptr<zntest::ModuleFolder> LayOut(const std::vector<LibraryRow>& rows);

// A suite over the rows: a clean hub and the row's module folder for each case, and its
// library loaded unless the case loads its own.
class LibraryTest : public ::testing::TestWithParam<LibraryRow> {
 protected:
  explicit LibraryTest(bool loads = true) : loads_(loads) {}
  void SetUp() override;
  void TearDown() override;

  std::unique_ptr<zntest::ModuleFolder> folder_;
  std::unique_ptr<LoadedLibrary> lib_;

 private:
  bool loads_;
};

}  // namespace hardening
