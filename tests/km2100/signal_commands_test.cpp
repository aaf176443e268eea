// The arbitrary-waveform source's commands and queries, one row per call with the
// KM3300's differences in the same row; the general waveform settings keep the
// interface's 500. The one table runs on an opened source, on one without a session, on
// a driver without the string entries, with a null answer buffer and with a failing
// driver call.
#include <algorithm>
#include <cstring>
#include <map>

#include "km2100/km_fixture.h"

namespace kmtest {
namespace {

using Strings = std::vector<std::string>;
using SetAttr = int (*)(CObject*, int, void*);

constexpr int kSig = 8;
// Differs from 0, 500, -201 and kDriverError, the statuses the rows expect, so any store into the
// last status shows.
constexpr int kPrevious = 77;  // the last status each row starts from
constexpr int32_t kDriverError = -1073807339;

// Argument list that follows the object pointer. Invoke casts the export to the matching function
// type, so a row with the wrong shape would call through the wrong signature.
enum class Shape { None, Out, Text, Value, ValueText, ValueValue };

// One call by export name. Only the fields that the shape uses are passed on; the others keep
// their defaults.
struct SigCall {
  const char* op;
  Shape shape;
  const char* text = "";
  intptr_t a = 0;
  intptr_t b = 0;
};

// Answer buffer in which writes show: "untouched" and its terminator take the first 10 chars, and
// the rest stays 'x'. A test can thus tell a skipped write from an empty answer and see how far a
// write went.
struct Answer {
  char buffer[400];
  Answer() { std::fill(std::begin(buffer), std::end(buffer), 'x'), std::strcpy(buffer, "untouched"); }
};

// Looks the export up by name and calls it with the shape's arguments. The buffer is handed over
// for Shape::Out alone, so for the other shapes it must come back unchanged.
int Invoke(const zntest::Library& lib, CObject* o, const SigCall& c, char* buffer) {
  switch (c.shape) {
    case Shape::None: return lib.Get<int (*)(CObject*)>(c.op)(o);
    case Shape::Out: return lib.Get<int (*)(CObject*, char*)>(c.op)(o, buffer);
    case Shape::Text: return lib.Get<int (*)(CObject*, const char*)>(c.op)(o, c.text);
    case Shape::Value: return lib.Get<int (*)(CObject*, intptr_t)>(c.op)(o, c.a);
    case Shape::ValueText: return lib.Get<int (*)(CObject*, intptr_t, const char*)>(c.op)(o, c.a, c.text);
    case Shape::ValueValue: return lib.Get<int (*)(CObject*, intptr_t, intptr_t)>(c.op)(o, c.a, c.b);
  }
  // Reached only with a value outside the enumerators, since each case returns.
  throw std::runtime_error("no call shape");
}

// What one row must cause. Traffic lists the driver calls in order, each a kind letter and the
// command, and is empty when nothing may reach the driver. Without a text the answer buffer must
// still read "untouched".
struct Expect {
  Strings traffic;
  int status = 0;
  bool stores = true;  // the status becomes the last status
  std::optional<std::string> text = std::nullopt;
  // Works on temporaries, so a row can chain it onto Sends(...) and move the result into the
  // table.
  Expect Text(std::string t) && { text = std::move(t); return std::move(*this); }
};
Expect Sends(Strings traffic) { return Expect{std::move(traffic)}; }
Expect NotSupported() { return Expect{{}, 500, false}; }  // the interface's default
// A refusal is returned to the caller but not stored, so the earlier last status survives it.
Expect Refuses() { return Expect{{}, -201, false}; }

// An empty km3300 means that both models behave as the km2100 column says.
struct Row {
  SigCall call;
  Expect km2100;
  std::optional<Expect> km3300 = std::nullopt;
};

// In order: the state queries see what the rows before them did.
const std::vector<Row>& SigRows() {
  // Built once, at the first call. The numbers in the file-sending and waiting rows (1234, -1, 7,
  // 9) are absent from the expected traffic: they must not change what is sent.
  static const std::vector<Row> rows = {
      {{"KorSig_RemoteMode", Shape::None}, Sends({"W SYST:REM"})},
      {{"KorSig_SystemError", Shape::Out}, Sends({"Q SYST:ERR?"}).Text("0,\"No error\"")},
      {{"KorSig_GetArbState", Shape::Out}, Sends({"B ARB?"}).Text("0")},
      {{"KorSig_Trigger", Shape::None}, Sends({"W TRIG:ARB"})},
      {{"KorSig_GetArbState", Shape::Out}, Sends({"B ARB?"}).Text("1")},
      {{"KorSig_SetTriggerSource", Shape::Text, "BUS"}, Sends({"W TRIG:ARB:SOUR BUS"})},
      {{"KorSig_SetArbFunction", Shape::Text, "CURR"}, Sends({"W ARB:FUNC:TYPE CURR"}), Sends({"W ARB:FUNC CURR"})},
      {{"KorSig_SetArbType", Shape::Text, "SQU"}, Sends({"W ARB:FUNC:SHAP SQU"}), Sends({"W ARB:TYPE SQU"})},
      {{"KorSig_SetArbZoomCofficient", Shape::Text, "2.5"}, Sends({"W ARB:ZOOM:COF 2.5"})},
      {{"KorSig_SetArbTermStatus", Shape::Text, "LAST"}, Sends({"W ARB:TERM LAST"})},
      {{"KorSig_SetArbRepeat", Shape::Text, "5"}, Sends({"W ARB:COUN 5"})},
      {{"KorSig_SetArbSave", Shape::Text, "1"}, Sends({"W ARB:SAVE 1"})},
      {{"KorSig_SetArbRecall", Shape::Text, "2"}, Sends({"W ARB:REC 2"})},
      {{"KorSig_WaitForArbFileSending", Shape::ValueValue, "", 0, 0}, Sends({"B ARB:FILE:STAT?"})},
      {{"KorSig_BeginSendingArbFile", Shape::ValueText, "wave1", 1234}, Sends({"W ARB:BEGIN wave1"})},
      {{"KorSig_BeginSendingArbFile", Shape::ValueText, "wave 2.csv", -1}, Sends({"W ARB:BEGIN wave 2.csv"})},
      {{"KorSig_WaitForArbFileSending", Shape::ValueValue, "", 7, 9}, Sends({"B ARB:FILE:STAT?"})},
      {{"KorSig_BeginRestoringArbFile", Shape::None}, Refuses()},
      // The general waveform settings.
      {{"KorSig_SetOutputState", Shape::Value, "", 1}, NotSupported()},
      {{"KorSig_SetType", Shape::Value, "", 1}, NotSupported()},
      {{"KorSig_SetFrequency", Shape::Value, "", 1000}, NotSupported()},
      {{"KorSig_SetPhase", Shape::Value, "", 1}, NotSupported()},
      {{"KorSig_SetDuty", Shape::Value, "", 1}, NotSupported()},
      {{"KorSig_SetAmplitude", Shape::Value, "", 1}, NotSupported()},
      {{"KorSig_SetOffset", Shape::Value, "", 1}, NotSupported()},
      {{"KorSig_SetLowLevel", Shape::Value, "", 1}, NotSupported()},
      {{"KorSig_SetHighLevel", Shape::Value, "", 1}, NotSupported()},
      {{"KorSig_SetImpedance", Shape::Value, "", 1}, NotSupported()},
      {{"KorSig_SetCycles", Shape::Value, "", 1}, NotSupported()},
      {{"KorSig_SetModulationState", Shape::Value, "", 1}, NotSupported()},
      {{"KorSig_SetModulationType", Shape::Value, "", 1}, NotSupported()},
  };
  return rows;
}

std::string Label(const Row& row) { return std::string(row.call.op) + "(" + row.call.text + ")"; }

class SignalCommands : public KmTest {
 protected:
  // For KorSig_SetArbType with "SQU" a KM3300 gives "W ARB:TYPE SQU" and other models "W
  // ARB:FUNC:SHAP SQU"; a row without its own KM3300 entry falls back to the km2100 one.
  const Expect& Of(const Row& row) const { return Is3300() && row.km3300 ? *row.km3300 : row.km2100; }
  void SetLastStatus(int status) {
    // The attribute's value travels in the pointer argument itself, so the status is widened to
    // pointer size first and nothing is dereferenced.
    Export<SetAttr>("ZnSetAttribute")(Object(kSig), 543, reinterpret_cast<void*>(intptr_t{status}));
  }
  // Marks right before the call, so that Traffic() afterwards holds this call's commands alone and
  // not those of opening or of earlier rows.
  int Run(const SigCall& call, char* buffer) {
    Mark();
    return Invoke(*lib_, Object(kSig), call, buffer);
  }
};

TEST_P(SignalCommands, EveryRowOnAnOpenedSource) {
  Open(kSig);
  for (const Row& row : SigRows()) {
    const Expect& e = Of(row);
    // Planted anew for each row; otherwise a row that must not store would be compared with what
    // the row before it left.
    SetLastStatus(kPrevious);
    Answer answer;
    const int status = Run(row.call, answer.buffer);
    EXPECT_EQ(Traffic(), e.traffic) << Label(row);
    EXPECT_EQ(status, e.status) << Label(row);
    EXPECT_EQ(LastStatus(kSig), e.stores ? e.status : kPrevious) << Label(row);
    EXPECT_STREQ(answer.buffer, e.text.value_or("untouched").c_str()) << Label(row);
  }
}

// The first pass has no driver, the second a loaded driver but no session, as Open is never
// called. Both expect the same: 500 where the interface's default answers, and -201 for the rest,
// including rows that succeed on an opened source.
TEST_P(SignalCommands, EveryRowRefusedWithoutDriverOrSession) {
  for (bool loaded : {false, true}) {
    if (loaded) {
      ASSERT_EQ(Export<int (*)(CObject*, const wchar_t*)>("LoadDriver")(Object(kSig), L"KMC"), 1);
    }
    for (const Row& row : SigRows()) {
      Answer answer;
      EXPECT_EQ(Run(row.call, answer.buffer), Of(row).status == 500 ? 500 : -201) << Label(row);
      EXPECT_TRUE(Traffic().empty()) << Label(row);
      // The same value after every row of both passes: neither 500 nor -201 gets stored.
      EXPECT_EQ(LastStatus(kSig), static_cast<int>(0xBFFA0000u)) << Label(row);
      EXPECT_STREQ(answer.buffer, "untouched");
    }
  }
}

TEST_P(SignalCommands, DriverWithoutTheStringEntriesRefusesWhatNeedsThem) {
  // The variant has to be in the driver folder before Open, which asks for it by its file name
  // without the extension.
  folder_->Link(std::string(ZN_KMC_VARIANTS_DIR) + "/basic/KMC.dll", "IVIDrivers", "KMCBasic.dll");
  Open(kSig, kLan, L"KMCBasic");
  for (const Row& row : SigRows()) {
    SetLastStatus(kPrevious);
    Answer answer;
    EXPECT_EQ(Run(row.call, answer.buffer), Of(row).status == 500 ? 500 : -201) << Label(row);
    EXPECT_TRUE(Traffic().empty()) << Label(row);
    // The session is open here, yet the refusal still stores nothing, even for commands whose
    // status is stored when the driver has the entries.
    EXPECT_EQ(LastStatus(kSig), kPrevious) << Label(row);
  }
}

TEST_P(SignalCommands, NullAnswerBufferStillSendsAndWritesNothing) {
  Open(kSig);
  for (const Row& row : SigRows()) {
    if (row.call.shape != Shape::Out) continue;
    // Only the status and the traffic are compared. KorSig_Trigger is skipped by the shape filter,
    // so the second state query does not see the "1" its row names.
    EXPECT_EQ(Run(row.call, nullptr), 0) << Label(row);
    EXPECT_EQ(Traffic(), Of(row).traffic) << Label(row);
  }
}

TEST_P(SignalCommands, DriverFailureIsStoredAndLeavesTheAnswer) {
  Open(kSig);
  for (const Row& row : SigRows()) {
    const Expect& e = Of(row);
    // Rows without traffic make no driver call that could fail.
    if (e.traffic.empty()) continue;
    // Armed before the call and tied to the row's own command, for example "W SYST:REM". The
    // driver's status must then come back unchanged and, unlike -201, replace the last status.
    FailNextCallOf(e.traffic.front(), kDriverError);
    SetLastStatus(kPrevious);
    Answer answer;
    EXPECT_EQ(Run(row.call, answer.buffer), kDriverError) << Label(row);
    EXPECT_EQ(LastStatus(kSig), kDriverError) << Label(row);
    EXPECT_STREQ(answer.buffer, "untouched") << Label(row);
  }
}

// The answer is normalised to "0" or "1": any number other than zero counts as on, so "7" and
// "-2.5" both give "1", and the words ON and OFF are read as well.
TEST_P(SignalCommands, StateAnswers) {
  Open(kSig);
  struct Case {
    const char* reply;
    int32_t status;  // of the state query
    const char* answer;
  } cases[] = {{"1", 0, "1"}, {"0", 0, "0"}, {"ON", 0, "1"}, {"OFF", 0, "0"}, {"7", 0, "1"}, {"-2.5", 0, "1"}};
  for (const Case& c : cases) {
    znsim::Hub::Get().ScriptReply(kLan, "ARB?", c.reply);
    Answer answer;
    EXPECT_EQ(Run({"KorSig_GetArbState", Shape::Out}, answer.buffer), c.status) << c.reply;
    EXPECT_STREQ(answer.buffer, c.answer) << c.reply;
  }
  // A reply the driver cannot read as a state is its failure: the buffer keeps its text.
  znsim::Hub::Get().ScriptReply(kLan, "ARB?", "RUNNING");
  Answer answer;
  // Only the sign is checked, so the test does not depend on the driver's exact code.
  EXPECT_LT(Run({"KorSig_GetArbState", Shape::Out}, answer.buffer), 0);
  EXPECT_STREQ(answer.buffer, "untouched");
}

TEST_P(SignalCommands, WaitingAsksOnceAndDoesNotWait) {
  Open(kSig);
  // Switched on before the start time is read; with a running clock the equality at the end could
  // not hold.
  znsim::Hub::Get().UseTestClock(true);
  const int64_t start = znsim::Hub::Get().NowNs();
  znsim::Hub::Get().ScriptReply(kLan, "ARB:FILE:STAT?", "0", 0);  // never done
  Answer answer;
  // The reply "0" does not turn into an error or a retry: one query goes out and the call returns
  // 0, whatever the two numbers are.
  EXPECT_EQ(Run({"KorSig_WaitForArbFileSending", Shape::ValueValue, "", 5000, 1}, answer.buffer), 0);
  EXPECT_EQ(Traffic(), Strings{"B ARB:FILE:STAT?"});
  EXPECT_TRUE(Calls({"Sleep"}).empty());
  EXPECT_EQ(znsim::Hub::Get().NowNs(), start);
}

TEST_P(SignalCommands, ErrorTextComesWhole) {
  Open(kSig);
  // Pairs of reply length and answer length. Up to 255 characters arrive unchanged; a reply of 300
  // is cut to 255 plus the terminator.
  for (auto [length, expected] : std::vector<std::pair<size_t, size_t>>{{150, 150}, {255, 255}, {300, 255}}) {
    znsim::Hub::Get().ScriptReply(kLan, "SYST:ERR?", std::string(length, 'E'));
    Answer answer;
    EXPECT_EQ(Run({"KorSig_SystemError", Shape::Out}, answer.buffer), 0);
    EXPECT_EQ(std::string(answer.buffer), std::string(expected, 'E'));
    // One past the terminator must still hold the filler. For 150 characters the terminator is at
    // index 150 and index 151 is checked; for 300 they are 255 and 256.
    EXPECT_EQ(answer.buffer[expected + 1], 'x');
  }
}

// Covers a source that was never opened, an open one and one closed again.
TEST_P(SignalCommands, RestoringIsRefusedInEveryState) {
  using NoArg = int (*)(CObject*);
  EXPECT_EQ(Export<NoArg>("KorSig_BeginRestoringArbFile")(Object(kSig)), -201);
  Open(kSig);
  // Makes the 0 read at the end a fresh store by ZnClose and not a leftover from opening.
  SetLastStatus(kPrevious);
  EXPECT_EQ(Export<NoArg>("KorSig_BeginRestoringArbFile")(Object(kSig)), -201);
  EXPECT_EQ(Export<NoArg>("ZnClose")(Object(kSig)), 0);
  EXPECT_EQ(Export<NoArg>("KorSig_BeginRestoringArbFile")(Object(kSig)), -201);
  EXPECT_EQ(LastStatus(kSig), 0);  // ZnClose's, not the refusal's
}

// Runs each test once per entry of Libraries(); Of then picks the column for the model.
INSTANTIATE_TEST_SUITE_P(Models, SignalCommands, ::testing::ValuesIn(Libraries()), LibraryName);

}  // namespace
}  // namespace kmtest
