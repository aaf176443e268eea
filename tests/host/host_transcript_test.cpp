// Scripts under scripts/ run against the test library print exactly their transcripts.
#include <gtest/gtest.h>

#include "host_run.h"

namespace zn::host::test {
namespace {

struct Transcript {
  const char* name;      // test name and the expected file's stem
  const char* script;    // scripts/<script>.zn
  std::vector<std::string> options;
};

const Transcript kTranscripts[] = {
    // objects line, results, buffers, out values, exact doubles and floats, null handles
    {"calls", "calls", {"--type", "T1"}},
    // buffer content, missing terminators, guard overruns
    {"buffers", "buffers", {}},
    // a second GetAllWrapperObjects and its texts
    {"objects", "objects", {}},
    // each call's journal entries, the journal directive, the sim directives
    {"journal", "journal", {"--journal"}},
    // the same script without --journal: only the journal directive prints entries
    {"journal_quiet", "journal", {}},
    // each entry's data shown up to 3 bytes, the rest counted
    {"journal_data", "journal", {"--journal", "--journal-data=3"}},
};

void PrintTo(const Transcript& t, std::ostream* os) { *os << t.name; }

class HostTranscript : public testing::TestWithParam<Transcript> {};

TEST_P(HostTranscript, PrintsTheExpectedTranscript) {
  const Transcript& t = GetParam();
  std::vector<std::string> args{"--no-shared"};
  args.insert(args.end(), t.options.begin(), t.options.end());
  args.push_back(TestLib());
  args.push_back(Script(std::string(t.script) + ".zn"));
  const HostRun run = RunHost(args);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, ReadFile(Script(std::string(t.name) + ".expected")));
}

INSTANTIATE_TEST_SUITE_P(Scripts, HostTranscript, testing::ValuesIn(kTranscripts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zn::host::test
