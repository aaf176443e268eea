/*
 * Reads a script line by line and either carries out a directive on the simulator hub or calls an
 * export of the loaded module. Run splits a line and hands its tokens to ExecLine, which falls
 * back to CallExportLine for a word that is no directive. Helpers report a bad line by throwing
 * ScriptError, which Run turns into a counted error before it goes on. The object map, the
 * declared signatures and the journal mark persist across lines, so a sig line must come before
 * the first call that relies on it.
 */
#include "host/script_runner.h"

#include <cmath>
#include <cstdio>

#include "host/call_args.h"
#include "host/ffi_call.h"
#include "host/journal_print.h"
#include "host/script_lexer.h"
#include "host/script_values.h"
#include "host/text_codec.h"
#include "sim/hub/hub.h"

namespace zn::host {
namespace {

// A line that cannot be run; caught per line, so the run goes on.
struct ScriptError {
  // Holds the reason only; ReportError adds the script name and line number.
  std::string message;
};

// Flushes each text so that output already printed survives if a later call ends the process.
void Print(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
}

// Index i counts from the directive word at 0, so it is also the argument number in the message.
// The index is not checked here: ExpectArgs or a size test must come first.
ScriptText TextArg(const std::vector<std::string>& tokens, size_t i) {
  ScriptText text;
  std::string error;
  if (!DecodeText(tokens[i], text, error)) throw ScriptError{"argument " + std::to_string(i) + ": " + error};
  return text;
}

// Parses at 32 bits, then applies min. Hex can name a negative value, so with min 0 the text
// 0xFFFFFFFF becomes -1 and is refused.
int64_t IntArg(const std::vector<std::string>& tokens, size_t i, int64_t min) {
  const auto v = ParseSigned(tokens[i], 32);
  if (!v || *v < min) throw ScriptError{"argument " + std::to_string(i) + ": malformed number '" + tokens[i] + "'"};
  return *v;
}

// Counts the tokens after the directive word; tokens must not be empty, which Run ensures by
// skipping blank lines.
void ExpectArgs(const std::vector<std::string>& tokens, size_t min, size_t max, const char* usage) {
  const size_t given = tokens.size() - 1;
  if (given < min || given > max) throw ScriptError{std::string("wrong number of arguments; usage: ") + usage};
}

}  // namespace

// Keeps references to options and deliverable, so both must outlive the runner.
ScriptRunner::ScriptRunner(const HostOptions& options, const LoadedModule& deliverable,
                           GetAllWrapperObjectsFn getObjects, std::string scriptName)
    : options_(options), deliverable_(deliverable), getObjects_(getObjects), scriptName_(std::move(scriptName)) {}

// Lists the keys map_ holds after the call, whether or not this call put them there. Keys 1 and 4
// with result -1 give "objects: 1 4 (result -1)"; a zero result is not shown.
std::string ScriptRunner::CallObjects(const wchar_t* type, const wchar_t* driver) {
  const int result = getObjects_(type, driver, &map_);
  std::string line = "objects:";
  for (const auto& [kind, object] : map_) line += " " + std::to_string(kind);
  if (result != 0) line += " (result " + std::to_string(result) + ")";
  return line;
}

// An option that was not given arrives as an empty text, not as null.
void ScriptRunner::FirstObjects() {
  const std::wstring type = WideFromUtf8(options_.type);
  const std::wstring driver = WideFromUtf8(options_.driver);
  Print(CallObjects(type.c_str(), driver.c_str()) + "\n");
  PrintNewJournal();
}

void ScriptRunner::PrintNewJournal() {
  auto& hub = znsim::Hub::Get();
  if (options_.journal) {
    PrintJournal(hub.JournalSince(journalSeen_), stdout);
    std::fflush(stdout);
  }
  // Moves the mark even when nothing is printed, so entries are not carried over to a later print.
  journalSeen_ = hub.LastSeq();
}

// Writes to stdout as well, so the error stands in sequence among the results there.
void ScriptRunner::ReportError(int line, const std::string& message) {
  const std::string text = scriptName_ + ":" + std::to_string(line) + ": error: " + message + "\n";
  Print(text);
  std::fputs(text.c_str(), stderr);
  ++errors_;
  if (options_.stopOnError) stopped_ = true;
}

void ScriptRunner::Run(std::istream& in) {
  std::string text;
  std::vector<std::string> tokens;
  // Testing stopped_ before getline leaves the rest of the input unread after a stop. Blank and
  // comment lines still count, which keeps the numbers equal to those in the script.
  for (int line = 1; !stopped_ && std::getline(in, text); ++line) {
    std::string error;
    if (!SplitLine(text, tokens, error)) {
      ReportError(line, error);
      continue;
    }
    if (tokens.empty()) continue;
    try {
      ExecLine(line, tokens);
    } catch (const ScriptError& e) {
      ReportError(line, e.message);
    }
  }
}

// Directive words are matched first, so an export with the same name as one cannot be called from
// a script.
void ScriptRunner::ExecLine(int line, const std::vector<std::string>& tokens) {
  auto& hub = znsim::Hub::Get();
  const std::string& word = tokens[0];
  const std::string prefix = std::to_string(line) + ": ";
  if (word == "sig") {
    Declare(tokens);
  } else if (word == "objects") {
    ExpectArgs(tokens, 0, 2, "objects [\"type\" [\"driver\"]]");
    // An omitted argument becomes an empty text, while the word null passes a null pointer.
    const ScriptText type = tokens.size() > 1 ? TextArg(tokens, 1) : ScriptText{};
    const ScriptText driver = tokens.size() > 2 ? TextArg(tokens, 2) : ScriptText{};
    Print(prefix + CallObjects(type.null ? nullptr : type.wide.c_str(), driver.null ? nullptr : driver.wide.c_str()) +
          "\n");
    PrintNewJournal();
  } else if (word == "echo") {
    ExpectArgs(tokens, 1, 1, "echo \"text\"");
    Print(TextArg(tokens, 1).narrow + "\n");
  } else if (word == "journal") {
    ExpectArgs(tokens, 0, 0, "journal");
    const auto entries = hub.Journal();
    Print(prefix + "journal (" + std::to_string(entries.size()) + " entries)\n");
    PrintJournal(entries, stdout);
    std::fflush(stdout);
    // The full listing counts as seen, so PrintNewJournal does not repeat these entries.
    journalSeen_ = hub.LastSeq();
  } else if (word == "clear-journal") {
    ExpectArgs(tokens, 0, 0, "clear-journal");
    hub.ClearJournal();
    journalSeen_ = hub.LastSeq();
  } else if (word == "sim-reply") {
    ExpectArgs(tokens, 3, 4, "sim-reply \"resource\" \"command\" \"reply\" [times]");
    const int times = tokens.size() > 4 ? static_cast<int>(IntArg(tokens, 4, 0)) : 1;
    hub.ScriptReply(TextArg(tokens, 1).narrow, TextArg(tokens, 2).narrow, TextArg(tokens, 3).narrow, times);
  } else if (word == "sim-fault") {
    ExpectArgs(tokens, 3, 3, "sim-fault \"function\" nth status");
    znsim::Fault fault;
    fault.function = TextArg(tokens, 1).narrow;
    fault.nth = static_cast<int>(IntArg(tokens, 2, 0));
    // INT32_MIN admits the whole 32-bit range, hex patterns included: 0xBFFA0000 is stored as
    // -1074135040.
    fault.status = static_cast<int32_t>(IntArg(tokens, 3, INT32_MIN));
    hub.PlanFault(std::move(fault));
  } else if (word == "sim-clock") {
    ExpectArgs(tokens, 1, 1, "sim-clock on|off");
    if (tokens[1] != "on" && tokens[1] != "off") throw ScriptError{"sim-clock takes on or off"};
    hub.UseTestClock(tokens[1] == "on");
  } else if (word == "sim-advance") {
    ExpectArgs(tokens, 1, 1, "sim-advance <ms>");
    const auto ms = ParseDouble(tokens[1]);
    // The parser accepts inf and nan, hence the finite test. The upper limit keeps the nanoseconds
    // within 64 bits: 1e12 ms is 1e18 ns, below about 9.2e18.
    if (!ms || !std::isfinite(*ms) || *ms < 0 || *ms > 1e12) throw ScriptError{"malformed time '" + tokens[1] + "'"};
    hub.AdvanceNs(std::llround(*ms * 1e6));
  } else if (word == "sim-seed") {
    ExpectArgs(tokens, 1, 1, "sim-seed <n>");
    const auto seed = ParseUnsigned(tokens[1], 64);
    if (!seed) throw ScriptError{"malformed seed '" + tokens[1] + "'"};
    hub.SetRandomSeed(*seed);
  } else {
    CallExportLine(line, tokens);
  }
}

// The words from index 2 on form the shape: "sig Foo i32 h ptr" declares Foo with result i32 and
// parameters h and ptr. An earlier declaration of the name, built-in ones included, is replaced.
void ScriptRunner::Declare(const std::vector<std::string>& tokens) {
  if (tokens.size() < 3) throw ScriptError{"usage: sig <Export> <ret> <param>..."};
  std::string error;
  auto sig = ParseSignature(std::span<const std::string>(tokens).subspan(2), error);
  if (!sig) throw ScriptError{"sig " + tokens[1] + ": " + error};
  signatures_.Declare(tokens[1], std::move(*sig));
}

// Looks up the signature, parses the arguments and finds the export before printing, so a failure
// in those steps leaves just the error line.
void ScriptRunner::CallExportLine(int line, const std::vector<std::string>& tokens) {
  const std::string& name = tokens[0];
  const Signature* sig = signatures_.Find(name);
  if (!sig) throw ScriptError{"unknown export '" + name + "' (declare it with a sig line)"};
  const std::vector<std::string> argTokens(tokens.begin() + 1, tokens.end());
  CallArgs args;
  std::string error;
  if (!args.Parse(*sig, argTokens, ObjectRefs{&map_, &foreign_}, error)) throw ScriptError{name + ": " + error};
  void* fn = deliverable_.Find(name);
  if (!fn) throw ScriptError{"export '" + name + "' is missing from " + options_.deliverable};

  std::string shown;
  for (const auto& t : argTokens) shown += (shown.empty() ? "" : ", ") + t;
  // Flushed first, so a call that crashes the process still shows which line it was.
  Print(std::to_string(line) + ": " + name + "(" + shown + ")");
  std::string result;
  if (!CallExport(fn, *sig, args, result, error)) {
    // Ends the half-printed call line, so the error message starts on its own line.
    Print("\n");
    throw ScriptError{name + ": " + error};
  }
  // The report is taken after the call, once the export has had its chance to write to the
  // arguments.
  Print(" = " + result + args.Report() + "\n");
  PrintNewJournal();
}

}  // namespace zn::host
