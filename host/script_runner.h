// Runs a zn-host script: one export call or directive a line, each result printed.
#pragma once
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "host/loaded_module.h"
#include "host/options.h"
#include "host/signatures.h"
#include "zn/object_map.h"

namespace zn::host {

class ScriptRunner {
 public:
  ScriptRunner(const HostOptions& options, const LoadedModule& deliverable, GetAllWrapperObjectsFn getObjects,
               std::string scriptName);

  bool LoadSignatures(std::string& error) { return signatures_.LoadBuiltIn(error); }
  // The call before the script, with --type and --driver; prints "objects: ...".
  void FirstObjects();
  // Runs every line, or up to the first error with --stop-on-error.
  void Run(std::istream& in);
  int Errors() const { return errors_; }
  bool Stopped() const { return stopped_; }
  // With --journal: prints the entries recorded since the last printed one.
  void PrintNewJournal();

 private:
  void ExecLine(int line, const std::vector<std::string>& tokens);
  void CallExportLine(int line, const std::vector<std::string>& tokens);
  void Declare(const std::vector<std::string>& tokens);
  std::string CallObjects(const wchar_t* type, const wchar_t* driver);
  void ReportError(int line, const std::string& message);

  struct ForeignObject final : CObject {};

  const HostOptions& options_;
  const LoadedModule& deliverable_;
  GetAllWrapperObjectsFn getObjects_;
  std::string scriptName_;
  SignatureTable signatures_;
  WrapperObjectMap map_;
  ForeignObject foreign_;
  uint64_t journalSeen_ = 0;
  int errors_ = 0;
  bool stopped_ = false;
};

}  // namespace zn::host
