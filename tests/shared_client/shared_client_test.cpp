// The shared-library bindings against the stand-in and its variants. Each suite runs
// in its own process with the variant on the search path (see CMakeLists.txt).
#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "framework/shared_library_client.h"
#include "sim/hub/hub.h"

namespace {

using zn::SharedLibraryError;
using znsim::Hub;

// Calls the zn:: bindings and checks what they hand back and what they leave in the hub, a
// process-wide singleton that the fixture resets before each test. The fixture does not load the
// shared library, so a test calls LoadSharedLibrary before using a binding, and Absent relies on
// that load failing. The suite names are aliases of one fixture: what differs between them is the
// library the process finds, not the setup. AllBindings supplies the calls that Absent and
// ExpectOnlyMissing walk through.
class SharedClient : public ::testing::Test {
 protected:
  void SetUp() override {
    Hub::Get().Reset();
    Hub::Get().SetModuleDir(L"/opt/zn4400");
  }
};

// Every binding, called with harmless arguments; for the tests that every one of them
// raises the error, or that a variant breaks only its own.
struct Binding {
  const char* name;
  // Widened to int64_t so that one table can hold status codes, truth values and random numbers,
  // and one comparison serves them all.
  std::function<int64_t()> call;
};

std::vector<Binding> AllBindings(ViSession vi) {
  // Static storage lets the lambdas use the buffers without capturing them and keeps the buffers
  // alive after this function has returned, which is when the calls are made. Several bindings
  // write to the same buffer, so its contents mean nothing from one call to the next.
  static char text[256];
  static wchar_t wide[zn::MAX_PATH];
  return {
      {"QueryModuleDir", [] { std::wstring f; return zn::QueryModuleDir(&f); }},
      {"CopyModuleDir", [] { return zn::CopyModuleDir(wide); }},
      {"WriteLogText", [] { return zn::WriteLogText(L"x"); }},
      {"WriteLogFormat", [] { return zn::WriteLogFormat(1, L"src", L"%d", 1); }},
      {"WriteLogFormatFixedSource", [] { return zn::WriteLogFormatFixedSource(1, L"%d", 1); }},
      {"SharedWrite", [vi] { return zn::SharedWrite(vi, "*CLS\n", 5); }},
      {"SharedRead", [vi] { int n = 256; return zn::SharedRead(vi, "*IDN?\n", 0, text, &n); }},
      {"SharedReadData", [vi] { int n = 0; return zn::SharedReadData(vi, 4, text, &n); }},
      {"RandomLong", [] { return int64_t{zn::RandomLong()}; }},
      {"RandomDouble", [] { return static_cast<int64_t>(zn::RandomDouble(0, 1)); }},
      {"SharedIsNumericString", [] { return zn::SharedIsNumericString("1"); }},
      {"SharedGetFacSN", [vi] { return zn::SharedGetFacSN(vi, text); }},
      {"SharedGetFacMac", [vi] { return zn::SharedGetFacMac(vi, text); }},
      {"SharedGetChanFacSN", [vi] { return zn::SharedGetChanFacSN(vi, text); }},
      {"SharedGetChanId", [vi] { return zn::SharedGetChanId(vi, text); }},
  };
}

// --- the full stand-in ---

using Full = SharedClient;

TEST_F(Full, LoadsByPlainName) { EXPECT_EQ(zn::LoadSharedLibrary(), 0); }

TEST_F(Full, ModuleFolder) {
  ASSERT_EQ(zn::LoadSharedLibrary(), 0);
  std::wstring folder = L"old";
  // Non-zero means the folder was found, the reverse of CopyModuleDir below, whose result is 0.
  EXPECT_NE(zn::QueryModuleDir(&folder), 0);
  EXPECT_EQ(folder, L"/opt/zn4400");

  wchar_t buffer[zn::MAX_PATH] = L"untouched";
  EXPECT_EQ(zn::CopyModuleDir(buffer), 0);
  EXPECT_STREQ(buffer, L"/opt/zn4400");
  EXPECT_EQ(zn::ModuleDirOrEmpty(), L"/opt/zn4400");

  Hub::Get().SetModuleDir(L"");  // the shared library cannot tell its folder
  EXPECT_EQ(zn::ModuleDirOrEmpty(), L"");
}

TEST_F(Full, ModuleFolderThatDoesNotFitLeavesTheBuffer) {
  ASSERT_EQ(zn::LoadSharedLibrary(), 0);
  // A slash plus MAX_PATH letters is already one character more than the buffer holds, before the
  // terminator is counted.
  Hub::Get().SetModuleDir(L"/" + std::wstring(zn::MAX_PATH, L'd'));
  wchar_t buffer[zn::MAX_PATH] = L"untouched";
  // The result is 0 although nothing was copied, so only the prefilled buffer tells the two
  // outcomes apart.
  EXPECT_EQ(zn::CopyModuleDir(buffer), 0);
  EXPECT_STREQ(buffer, L"untouched");
}

TEST_F(Full, LogLines) {
  ASSERT_EQ(zn::LoadSharedLibrary(), 0);
  struct Row {
    std::function<int()> call;
    int level;
    const wchar_t* source;
    const wchar_t* text;
  };
  // The first two rows carry percent signs that must arrive unchanged, since WriteLogText and
  // WriteLogLine take plain text and not a format. In the third row %s takes wide text and %S
  // narrow text, so volt, 5 and narrow become "volt=5 (narrow)". The bindings without a source
  // argument log under ZN4K.
  const Row rows[] = {
      {[] { return zn::WriteLogText(L"Load driver \"a%sb%d\" successfully!"); }, 1, L"ZN4K",
       L"Load driver \"a%sb%d\" successfully!"},
      {[] { return zn::WriteLogLine(3, L"KM2100", L"100% done"); }, 3, L"KM2100", L"100% done"},
      {[] { return zn::WriteLogFormat(3, L"KM2100", L"%s=%d (%S)", L"volt", 5, "narrow"); }, 3,
       L"KM2100", L"volt=5 (narrow)"},
      {[] { return zn::WriteLogFormat(1, L"src", L"%.3f", 1.5); }, 1, L"src", L"1.500"},
      {[] { return zn::WriteLogFormatFixedSource(2, L"[%s] %ld", L"Scope", int32_t{-7}); }, 2,
       L"ZN4K", L"[Scope] -7"},
  };
  for (const Row& row : rows) {
    // Each row starts from an empty log, which is why exactly one entry is expected below.
    Hub::Get().Reset();
    EXPECT_EQ(row.call(), 0);
    const auto logs = Hub::Get().Logs();
    ASSERT_EQ(logs.size(), 1u) << row.text;
    EXPECT_EQ(logs[0].level, row.level);
    EXPECT_EQ(logs[0].source, row.source);
    EXPECT_EQ(logs[0].text, row.text);
  }
}

TEST_F(Full, InstrumentTrafficOnTheSession) {
  ASSERT_EQ(zn::LoadSharedLibrary(), 0);
  Hub& hub = Hub::Get();
  const ViSession vi = hub.OpenSession("TCPIP0::10.0.0.5::INSTR");
  // The script is keyed by resource and by the command without its newline; the "*IDN?\n" sent
  // below still matches.
  hub.ScriptReply("TCPIP0::10.0.0.5::INSTR", "*IDN?", "ZN,KM2100,1,2");

  EXPECT_EQ(zn::SharedWrite(vi, "*RST\n", 5), 0);
  char reply[256] = {};
  int capacity = sizeof reply;
  EXPECT_EQ(zn::SharedRead(vi, "*IDN?\n", 6, reply, &capacity), 0);
  EXPECT_STREQ(reply, "ZN,KM2100,1,2");

  // The last argument queues the reply raw, without an added newline, so the four bytes read below
  // are all of it.
  hub.ScriptReply("TCPIP0::10.0.0.5::INSTR", "DATA?", "ABCD", 1, true);
  // A length of 0 sends the text up to its terminator, while the 5 used for *RST counts the bytes,
  // newline included.
  ASSERT_EQ(zn::SharedWrite(vi, "DATA?\n", 0), 0);
  char data[8] = {};
  int got = 0;
  EXPECT_EQ(zn::SharedReadData(vi, 4, data, &got), 0);
  EXPECT_EQ(got, 4);
  EXPECT_EQ(std::string(data, 4), "ABCD");

  const auto writes = hub.Calls("znWrite");
  // The query sent by SharedRead is journaled under znRead, so only *RST and DATA? count as
  // writes.
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].session, vi);
  EXPECT_EQ(writes[0].data, "*RST\n");
  EXPECT_EQ(writes[0].length, 5);
  ASSERT_EQ(hub.Calls("znRead").size(), 1u);
  EXPECT_EQ(hub.Calls("znRead")[0].session, vi);
  ASSERT_EQ(hub.Calls("znReadData").size(), 1u);
}

TEST_F(Full, InstrumentStatusPassesThrough) {
  ASSERT_EQ(zn::LoadSharedLibrary(), 0);
  Hub& hub = Hub::Get();
  const ViSession vi = hub.OpenSession("ASRL1::INSTR");
  znsim::Fault fault;
  fault.function = "znWrite";
  fault.status = -1073807339;
  hub.PlanFault(fault);
  // The binding returns the planned status unchanged; it does not turn it into an error value of
  // its own.
  EXPECT_EQ(zn::SharedWrite(vi, "OUTP 1\n", 0), -1073807339);
  hub.CloseSession(vi);
  EXPECT_EQ(zn::SharedWrite(vi, "OUTP 1\n", 0), Hub::kNoSession);
}

TEST_F(Full, RandomValues) {
  ASSERT_EQ(zn::LoadSharedLibrary(), 0);
  Hub& hub = Hub::Get();
  // Queued values are handed out in order: 1 goes to RandomLong and 2.25 to RandomDouble.
  hub.QueueRandom(1);
  hub.QueueRandom(2.25);
  EXPECT_EQ(zn::RandomLong(), 1);
  EXPECT_DOUBLE_EQ(zn::RandomDouble(2.0, 3.0), 2.25);
  const auto longs = hub.Calls("znRand_l");
  ASSERT_EQ(longs.size(), 1u);
  // RandomLong takes no arguments; the range 0 to 1 is supplied by the binding itself.
  EXPECT_EQ(longs[0].args, "0,1");
  // Both queued values are used up by now, so the results are not known in advance and only the
  // bounds can be checked, both ends included.
  for (int i = 0; i < 50; ++i) {
    const double d = zn::RandomDouble(-1.0, 1.0);
    EXPECT_GE(d, -1.0);
    EXPECT_LE(d, 1.0);
  }
}

TEST_F(Full, NumericTextAndFactoryData) {
  ASSERT_EQ(zn::LoadSharedLibrary(), 0);
  EXPECT_NE(zn::SharedIsNumericString("-2.5"), 0);
  EXPECT_EQ(zn::SharedIsNumericString("abc"), 0);

  Hub& hub = Hub::Get();
  const ViSession vi = hub.OpenSession("TCPIP0::10.0.0.9::INSTR");
  hub.SetFactoryText(vi, "FacSN", "KM18A0042");
  hub.SetFactoryText(vi, "ChanId", "3,Output 3");
  char text[256] = {};
  EXPECT_EQ(zn::SharedGetFacSN(vi, text), 0);
  EXPECT_STREQ(text, "KM18A0042");
  EXPECT_EQ(zn::SharedGetChanId(vi, text), 0);
  EXPECT_STREQ(text, "3,Output 3");
  // No text was set for these two, yet they succeed. Only the status is checked.
  EXPECT_EQ(zn::SharedGetFacMac(vi, text), 0);
  EXPECT_EQ(zn::SharedGetChanFacSN(vi, text), 0);
}

// --- no shared library anywhere on the search path ---

using Absent = SharedClient;

TEST_F(Absent, LoadFailsAndEveryBindingRaises) {
  EXPECT_EQ(zn::LoadSharedLibrary(), zn::StatusNoSharedLibrary);
  EXPECT_EQ(zn::SharedLibraryHandle(), nullptr);
  const ViSession vi = Hub::Get().OpenSession("TCPIP0::1::INSTR");
  // Taken after the session is opened, so that only entries added by the bindings could move it.
  const uint64_t before = Hub::Get().LastSeq();
  for (const Binding& b : AllBindings(vi)) {
    try {
      b.call();
      // Records the failure without leaving the loop, so the remaining bindings are still tried.
      ADD_FAILURE() << b.name << " did not raise";
    } catch (const SharedLibraryError& e) {
      EXPECT_STREQ(e.what(), "Shared library hasn't been initialized yet.") << b.name;
    }
  }
  // These two are not in the AllBindings table and need checks of their own.
  EXPECT_THROW(zn::ModuleDirOrEmpty(), SharedLibraryError);
  EXPECT_THROW(zn::WriteLogLine(1, L"s", L"t"), SharedLibraryError);
  EXPECT_EQ(Hub::Get().LastSeq(), before);  // nothing was called
}

// --- variants that lack single functions ---

// Runs every binding; the ones named must give their "missing" result, the others
// must still reach the stand-in (checked by the journal growing).
void ExpectOnlyMissing(const std::vector<std::pair<std::string, int64_t>>& missing) {
  // A failed assertion here leaves only this helper; the test that called it carries on with its
  // next line.
  ASSERT_EQ(zn::LoadSharedLibrary(), 0);
  Hub& hub = Hub::Get();
  const ViSession vi = hub.OpenSession("TCPIP0::2::INSTR");
  for (const Binding& b : AllBindings(vi)) {
    // Taken anew for each binding, so that growth of the journal is credited to the one just
    // called.
    const uint64_t before = hub.LastSeq();
    const int64_t result = b.call();
    bool isMissing = false;
    // A misspelled name matches no binding, and the one it was meant for then fails the growth
    // check below.
    for (const auto& [name, expected] : missing) {
      if (name == b.name) {
        isMissing = true;
        EXPECT_EQ(result, expected) << b.name;
      }
    }
    if (isMissing)
      EXPECT_EQ(hub.LastSeq(), before) << b.name << " reached the stand-in";
    else
      EXPECT_GT(hub.LastSeq(), before) << b.name << " did not reach the stand-in";
  }
}

using NoWriteLog = SharedClient;
TEST_F(NoWriteLog, LogBindingsGiveMissingResult) {
  ExpectOnlyMissing({{"WriteLogText", -212}, {"WriteLogFormat", -212}, {"WriteLogFormatFixedSource", -212}});
  EXPECT_EQ(zn::WriteLogLine(3, L"s", L"t"), -212);
  EXPECT_TRUE(Hub::Get().Logs().empty());
}

using NoModuleDir = SharedClient;
TEST_F(NoModuleDir, FolderBindingsLeaveTheirOutput) {
  // For CopyModuleDir 0 is also the result of a successful copy, so the outputs are checked
  // separately below.
  ExpectOnlyMissing({{"QueryModuleDir", 0}, {"CopyModuleDir", 0}});
  std::wstring folder = L"kept";
  EXPECT_EQ(zn::QueryModuleDir(&folder), 0);
  EXPECT_EQ(folder, L"kept");
  wchar_t buffer[zn::MAX_PATH] = {};
  EXPECT_EQ(zn::CopyModuleDir(buffer), 0);
  EXPECT_STREQ(buffer, L"");
  EXPECT_EQ(zn::ModuleDirOrEmpty(), L"");
}

using NoWrite = SharedClient;
TEST_F(NoWrite, WriteGivesMissingResult) { ExpectOnlyMissing({{"SharedWrite", -212}}); }

using NoRandom = SharedClient;
TEST_F(NoRandom, RandomsAreZero) {
  ExpectOnlyMissing({{"RandomLong", 0}, {"RandomDouble", 0}});
  // 0.0 lies outside 5 to 6, which shows that the range plays no part when the function is
  // missing.
  EXPECT_EQ(zn::RandomDouble(5.0, 6.0), 0.0);
}

using NoIo = SharedClient;
TEST_F(NoIo, ReadAndFactoryBindingsGiveMissingResult) {
  // SharedIsNumericString gives 0 where the others give -212, because its result is a truth value
  // and any non-zero number would mean yes.
  ExpectOnlyMissing({{"SharedRead", -212},
                     {"SharedReadData", -212},
                     {"SharedIsNumericString", 0},
                     {"SharedGetFacSN", -212},
                     {"SharedGetFacMac", -212},
                     {"SharedGetChanFacSN", -212},
                     {"SharedGetChanId", -212}});
}

}  // namespace
