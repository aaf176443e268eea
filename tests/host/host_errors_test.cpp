// Script errors: each names its line, goes to stdout and stderr, and the run goes on
// (or stops with --stop-on-error). Start-up failures end the host with exit code 3.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "host_run.h"

namespace zn::host::test {
namespace {

// One row of the table; line may hold a newline, which makes it two script lines.
struct BadLine {
  const char* line;
  const char* message;  // the text after "<stdin>:2: error: ", or its start
};

// Several rows sit just past a limit: 2147483648 is one above the largest signed 32-bit value,
// 0x100000000 needs 33 bits, 65536 is one above the largest u16, and "long" needs five bytes with
// its terminator where buf[4] has four. In the messages, arguments count from 1 with the object
// handle as the first, and the word in brackets is the parameter type from the signature.
const BadLine kBadLines[] = {
    {"NoSuchExport @1", "unknown export 'NoSuchExport'"},
    {"GetLastStatus", "GetLastStatus: wrong number of arguments: 1 expected, 0 given"},
    {"GetLastStatus @1 @4", "GetLastStatus: wrong number of arguments: 1 expected, 2 given"},
    {"ZnSetAttribute @1 12x 0", "ZnSetAttribute: argument 2 (i32): malformed 32-bit integer '12x'"},
    {"ZnSetAttribute @1 2147483648 0", "ZnSetAttribute: argument 2 (i32): malformed 32-bit integer"},
    {"ZnSetAttribute @1 0x100000000 0", "ZnSetAttribute: argument 2 (i32): malformed 32-bit integer"},
    {"ZnSetAttribute @1 - 0", "ZnSetAttribute: argument 2 (i32): malformed 32-bit integer '-'"},
    {"ZnSetAttribute @1 1 1.5", "ZnSetAttribute: argument 3 (ptr): malformed pointer value '1.5'"},
    {"SetSession @1 -1", "SetSession: argument 2 (u32): malformed unsigned 32-bit integer '-1'"},
    // arguments are checked before the export is looked up
    {"ZnInitWithOptions @1 \"r\" 65536 0 \"\" \"\"", "ZnInitWithOptions: argument 3 (u16): malformed"},
    {"sig F i32 h f32\nF @1 1.5.2", "F: argument 2 (f32): malformed number '1.5.2'"},
    {"SetType @1 PowerSource", "SetType: argument 2 (w): expected a quoted text or null, got 'PowerSource'"},
    {"SetType @1 \"abc", "unterminated string"},
    {"SetType @1 \"a\\qb\"", "SetType: argument 2 (w): unknown escape \\q"},
    {"SetType @1 \"\\x4\"", "SetType: argument 2 (w): \\x needs two hex digits"},
    {"SetType @1 \"a\"b", "SetType: argument 2 (w): unexpected text after the closing quote"},
    {"ZnGetInstrInfo @1 buf[abc]", "ZnGetInstrInfo: argument 2 (abuf): malformed buffer capacity in 'buf[abc]'"},
    {"ZnGetInstrInfo @1 buf[99999999999]", "ZnGetInstrInfo: argument 2 (abuf): malformed buffer capacity"},
    {"ZnGetInstrInfo @1 buf[16", "ZnGetInstrInfo: argument 2 (abuf): missing ']' in 'buf[16'"},
    {"ZnGetInstrInfo @1 buf16", "ZnGetInstrInfo: argument 2 (abuf): expected buf[<capacity>], got 'buf16'"},
    {"ZnGetInstrInfo @1 buf[4]=\"long\"", "ZnGetInstrInfo: argument 2 (abuf): initial text does not fit"},
    {"ZnGetInstrInfo @1 buf[8]=junk", "ZnGetInstrInfo: argument 2 (abuf): expected a quoted text or canary"},
    {"ZnGetInstrInfo @1 buf[8]x", "ZnGetInstrInfo: argument 2 (abuf): unexpected text after ']'"},
    {"ZnGetProductType @1 outx", "ZnGetProductType: argument 2 (i32out): expected out or null, got 'outx'"},
    {"ZnGetProductType @1 out=abc", "ZnGetProductType: argument 2 (i32out): malformed initial value"},
    {"GetLastStatus @5", "GetLastStatus: argument 1 (h): object @5 is not in the map (objects: 1 4)"},
    {"GetLastStatus @x", "GetLastStatus: argument 1 (h): malformed object '@x'"},
    {"GetLastStatus 1", "GetLastStatus: argument 1 (h): expected @1..@8, @null or @foreign, got '1'"},
    {"ZnClose @1", "export 'ZnClose' is missing from"},
    {"sig TestLib_Nothing i32 h\nTestLib_Nothing @1", "export 'TestLib_Nothing' is missing from"},
    {"sig F i33 h", "sig F: unknown result type 'i33' (i32 u32 void ptr f64)"},
    {"sig F i32 h dbl", "sig F: unknown parameter type 'dbl'"},
    {"sig F", "usage: sig <Export> <ret> <param>..."},
    {"objects 1", "argument 1: expected a quoted text or null, got '1'"},
    {"objects \"a\" \"b\" \"c\"", "wrong number of arguments; usage: objects"},
    {"echo", "wrong number of arguments; usage: echo \"text\""},
    {"journal 1", "wrong number of arguments; usage: journal"},
    {"sim-clock maybe", "sim-clock takes on or off"},
    {"sim-advance -1", "malformed time '-1'"},
    {"sim-fault \"f\" x 1", "argument 2: malformed number 'x'"},
    {"sim-reply \"r\" \"c\"", "wrong number of arguments; usage: sim-reply"},
    {"sim-seed -3", "malformed seed '-3'"},
};

// Each row gets a host process of its own, so a sig declared by one row cannot reach the next. The
// bad line stands between an echo and a good call: the first shows that the run had started, the
// second that it went on.
TEST(HostErrors, MalformedLineNamesItsLineAndTheRunGoesOn) {
  for (const BadLine& bad : kBadLines) {
    SCOPED_TRACE(bad.line);
    const std::string bad_text = bad.line;
    // A two-line row (a sig first) puts the failing line one further.
    const int badLine = 2 + static_cast<int>(std::count(bad_text.begin(), bad_text.end(), '\n'));
    const HostRun run = RunHost({"--no-shared", TestLib(), "-"},
                                "echo \"before\"\n" + bad_text + "\nGetLastStatus @1\n");
    EXPECT_EQ(run.exitCode, 1);
    const std::string prefix = "<stdin>:" + std::to_string(badLine) + ": error: ";
    const auto lines = Lines(run.out);
    // An assertion, since the checks below index up to lines[3]. A sig line that succeeds prints
    // nothing, so rows of two lines also give four lines of output. A failure here ends the test
    // and leaves the later rows unrun.
    ASSERT_EQ(lines.size(), 4u) << run.out;
    EXPECT_EQ(lines[0], "objects: 1 4");
    EXPECT_EQ(lines[1], "before");
    // Only as much of the line as the expected text covers is compared, so a row can leave out the
    // tail, such as the hint about sig lines. A line that is too short gives a shorter substring
    // and fails the comparison without throwing.
    EXPECT_EQ(lines[2].substr(0, prefix.size() + std::strlen(bad.message)), prefix + bad.message);
    // Results carry the number of their script line: 3 after a one-line row, 4 after a row with a
    // sig line first.
    EXPECT_EQ(lines[3], std::to_string(badLine + 1) + ": GetLastStatus(@1) = 0");
    // Stderr must hold the complete error line just as stdout shows it, and nothing else.
    EXPECT_EQ(run.err, lines[2] + "\n");
  }
}

TEST(HostErrors, StopOnErrorEndsTheRunWithExitTwo) {
  const std::string script = "GetLastStatus @1\nNoSuchExport\nGetLastStatus @4\n";
  struct Case {
    std::vector<std::string> options;
    int exitCode;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {{"--stop-on-error"}, 2, {"objects: 1 4", "1: GetLastStatus(@1) = 0", "<stdin>:2: error: unknown export 'NoSuchExport' (declare it with a sig line)"}},
      {{}, 1, {"objects: 1 4", "1: GetLastStatus(@1) = 0", "<stdin>:2: error: unknown export 'NoSuchExport' (declare it with a sig line)", "3: GetLastStatus(@4) = 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exitCode);
    std::vector<std::string> args{"--no-shared"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    // Options go before the library and the script, the two positional arguments, whose order
    // matters.
    args.insert(args.end(), {TestLib(), "-"});
    const HostRun run = RunHost(args, script);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(Lines(run.out), c.lines);
  }
}

TEST(HostErrors, EveryErrorIsCountedAndAScriptFileNamesItself) {
  const std::string path = Script("two_errors.zn");
  const HostRun run = RunHost({"--no-shared", TestLib(), path});
  EXPECT_EQ(run.exitCode, 1);
  const std::string hint = " (declare it with a sig line)";
  const std::vector<std::string> errors{path + ":2: error: unknown export 'First'" + hint,
                                        path + ":4: error: unknown export 'Second'" + hint};
  EXPECT_EQ(Lines(run.err), errors);
  // Stdout keeps the errors in script order between the results, while stderr has the errors
  // alone.
  EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"objects: 1 4", "1: GetLastStatus(@1) = 0", errors[0],
                                                      "3: GetLastStatus(@4) = 0", errors[1]}));
}

struct SetupFailure {
  std::vector<std::string> args;
  const char* message;  // part of the host's message on stderr
};

TEST(HostErrors, StartUpFailureEndsTheHostWithExitThree) {
  const std::string script = Script("buffers.zn");
  const SetupFailure cases[] = {
      {{}, "a deliverable and a script are needed"},
      {{TestLib()}, "a deliverable and a script are needed"},
      {{"--bogus", TestLib(), script}, "unknown option --bogus"},
      {{TestLib(), script, "extra"}, "unexpected argument extra"},
      {{TestLib(), script, "--type"}, "option --type needs a value"},
      {{"--no-shared", "/nonexistent/lib.so", script}, "cannot load /nonexistent/lib.so"},
      {{"--no-shared", ZN_HOST_HUB, script}, "does not export GetAllWrapperObjects"},
      {{"--no-shared", TestLib(), "/nonexistent/script.zn"}, "cannot read script /nonexistent/script.zn"},
      {{"--shared", "/nonexistent/ZnSharedData.dll", TestLib(), script}, "cannot load /nonexistent/ZnSharedData.dll"},
      {{"--shared", "x", "--no-shared", TestLib(), script}, "--shared and --no-shared exclude each other"},
      {{"--module-dir", "/tmp", "--ini", "x.ini", TestLib(), script}, "--module-dir is used as it is"},
      {{"--module-dir", "/nonexistent/folder", TestLib(), script}, "module folder not found"},
      {{"--module-dir", "/tmp", "--fresh-module-dir", "/tmp/x", TestLib(), script},
       "--module-dir and --fresh-module-dir exclude each other"},
      {{"--drivers", "/nonexistent/folder", TestLib(), script}, "not a folder: /nonexistent/folder"},
  };
  for (const SetupFailure& c : cases) {
    SCOPED_TRACE(c.message);
    const HostRun run = RunHost(c.args);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace zn::host::test
