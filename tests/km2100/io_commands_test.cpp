// The digital I/O unit's commands and queries, one row per call with the KM3300's
// differences in the same row. The one table runs on an opened unit, on one without a
// session, on a driver without the string entries, with null out-pointers and with a
// failing driver call.
#include <algorithm>
#include <cstring>
#include <map>

#include "km2100/km_fixture.h"

namespace kmtest {
namespace {

using Strings = std::vector<std::string>;
using SetAttr = int (*)(CObject*, int, void*);

// The kind under which the tests fetch the digital I/O object.
constexpr int kIo = 3;
constexpr int kPrevious = 77;  // the last status each row starts from
// Differs from 0, 77, 500 and -201, so a result shows at once whether it came from the driver, the
// stored status, the interface default or a refusal.
constexpr int32_t kDriverError = -1073807339;

// Each value names the parameters after the object: Out is a char*, Ptr an int*, Text a const
// char* and Value an intptr_t. A row's shape must match the real export, because Invoke casts the
// symbol to that signature and nothing checks it.
enum class Shape { None, Out, Int, IntInt, IntPtr, Ptr, IntIntOut, IntText, IntOut, Text, IntFloat, Value, ValueValue, ValueFloat };

// Invoke reads only the fields its shape needs. The order is fixed, so a row with a text but no
// second number still writes a 0 for b, as in {..., 2, 0, "PWM"}.
struct IoCall {
  const char* op;
  Shape shape;
  int a = 0;
  int b = 0;
  const char* text = "";
  float f = 0;
};

// The caller's out-values, filled so that an untouched one shows.
struct Outs {
  int number = -77;
  char buffer[400];
  // The 'x' filler goes in first and stays behind the short text, so a write past the end of an
  // answer shows. With 400 characters the buffer is larger than the longest scripted reply, 300.
  Outs() { std::fill(std::begin(buffer), std::end(buffer), 'x'), std::strcpy(buffer, "untouched"); }
};

// Looks the export up by name and calls it with the signature its shape stands for. With nullOut
// both out-pointers are null, whichever of them the shape uses.
int Invoke(const zntest::Library& lib, CObject* o, const IoCall& c, Outs& outs, bool nullOut = false) {
  int* p = nullOut ? nullptr : &outs.number;
  char* b = nullOut ? nullptr : outs.buffer;
  switch (c.shape) {
    case Shape::None: return lib.Get<int (*)(CObject*)>(c.op)(o);
    case Shape::Out: return lib.Get<int (*)(CObject*, char*)>(c.op)(o, b);
    case Shape::Int: return lib.Get<int (*)(CObject*, int)>(c.op)(o, c.a);
    case Shape::IntInt: return lib.Get<int (*)(CObject*, int, int)>(c.op)(o, c.a, c.b);
    case Shape::IntPtr: return lib.Get<int (*)(CObject*, int, int*)>(c.op)(o, c.a, p);
    case Shape::Ptr: return lib.Get<int (*)(CObject*, int*)>(c.op)(o, p);
    case Shape::IntIntOut: return lib.Get<int (*)(CObject*, int, int, char*)>(c.op)(o, c.a, c.b, b);
    case Shape::IntText: return lib.Get<int (*)(CObject*, int, const char*)>(c.op)(o, c.a, c.text);
    case Shape::IntOut: return lib.Get<int (*)(CObject*, int, char*)>(c.op)(o, c.a, b);
    case Shape::Text: return lib.Get<int (*)(CObject*, const char*)>(c.op)(o, c.text);
    case Shape::IntFloat: return lib.Get<int (*)(CObject*, int, float)>(c.op)(o, c.a, c.f);
    case Shape::Value: return lib.Get<int (*)(CObject*, intptr_t)>(c.op)(o, c.a);
    case Shape::ValueValue: return lib.Get<int (*)(CObject*, intptr_t, intptr_t)>(c.op)(o, c.a, c.b);
    case Shape::ValueFloat: return lib.Get<int (*)(CObject*, intptr_t, float)>(c.op)(o, c.a, c.f);
  }
  // Each shape returns above, so only a value outside the enum gets here.
  throw std::runtime_error("no call shape");
}

// Must list each shape for which Invoke passes p or b; one left out would be skipped by the
// null-pointer test without notice.
bool HasOut(Shape s) {
  return s == Shape::Out || s == Shape::IntPtr || s == Shape::Ptr || s == Shape::IntIntOut || s == Shape::IntOut;
}

// What one model does with the call.
struct Expect {
  Strings traffic;
  int status = 0;
  // When false, the call must leave the last status as it was, whatever it returns.
  bool stores = true;  // the status becomes the last status
  // An empty optional means that the caller's value must stay untouched, not that it is unchecked.
  std::optional<std::string> text = std::nullopt;
  std::optional<int> number = std::nullopt;
  // Works on temporaries only and moves the object on, so that a row can chain it, as in
  // Sends(...).Text(...).
  Expect Text(std::string t) && { text = std::move(t); return std::move(*this); }
  Expect Number(int n) && { number = n; return std::move(*this); }
};
// The remaining fields keep their defaults: status 0, stored as the last status, and no out-value
// written.
Expect Sends(Strings traffic) { return Expect{std::move(traffic)}; }
// The call returns the last status itself, so the expected result is the 77 set before the row.
Expect Keeps() { return Expect{{}, kPrevious, false}; }       // nothing sent, previous status
Expect NotSupported() { return Expect{{}, 500, false}; }     // the interface's default

struct Row {
  IoCall call;
  Expect km2100;
  // Empty when the KM3300 behaves like the KM2100.
  std::optional<Expect> km3300 = std::nullopt;
};

// In order: the reads see what the rows before them set on the simulated unit.
const std::vector<Row>& IoRows() {
  // Reverse states are cut to a signed 16-bit number before they are sent: 70000 - 65536 gives
  // 4464, 65536 gives 0, 65535 gives -1 and -32769 gives 32767. An output level goes out as given
  // on the KM2100, while the KM3300 turns any nonzero value, even -2, into HIGH. The duty cycle
  // has six decimals, so 4e-7 is sent as 0.000000 and 0.9999996 as 1.000000. Moving a row can
  // change a later answer: output 3 reads 0 only because its last write was LOW.
  static const std::vector<Row> rows = {
      {{"KorIO_RemoteMode", Shape::None}, Sends({"W SYST:REM"})},
      {{"KorIO_SystemError", Shape::Out}, Sends({"Q SYST:ERR?"}).Text("0,\"No error\"")},
      {{"KorIO_WriteSignalOutput", Shape::IntInt, 3, 1}, Sends({"W IO:STAT 3,1"}), Sends({"W IO:OUTPut:LEVel 3,HIGH"})},
      {{"KorIO_WriteSignalOutput", Shape::IntInt, 3, 0}, Sends({"W IO:STAT 3,0"}), Sends({"W IO:OUTPut:LEVel 3,LOW"})},
      {{"KorIO_WriteSignalOutput", Shape::IntInt, 4, -2}, Sends({"W IO:STAT 4,-2"}),
       Sends({"W IO:OUTPut:LEVel 4,HIGH"})},
      {{"KorIO_ReadSignalOutput", Shape::IntPtr, 3}, NotSupported(), Sends({"Q IO:OUTPut:LEVel? 3"}).Number(0)},
      {{"KorIO_ReadSignalOutput", Shape::IntPtr, 4}, NotSupported(), Sends({"Q IO:OUTPut:LEVel? 4"}).Number(1)},
      {{"KorIO_ReadSignalInput", Shape::IntPtr, 4}, NotSupported(), Sends({"Q IO:INPut:LEVel? 4"}).Number(1)},
      {{"KorIO_GetSlaveCount", Shape::Ptr}, Keeps(), Sends({"L IO:SLAVe:FRONt:COUNt?"}).Number(2)},
      {{"KorIO_GetSlaveSignalInput", Shape::IntIntOut, 1, 2}, Keeps(),
       Sends({"Q IO:SLAVe:FRONt:INPut? 1,2"}).Text("0")},
      {{"KorIO_SetIoType", Shape::IntText, 2, 0, "PWM"}, Sends({"W IO:TYPE 2,PWM"})},
      {{"KorIO_GetIoType", Shape::IntOut, 2}, Sends({"Q IO:TYPE? 2"}).Text("PWM")},
      {{"KorIO_GetIoType", Shape::IntOut, 5}, Sends({"Q IO:TYPE? 5"}).Text("DIG")},
      {{"KorIO_SetIoDirction", Shape::IntText, 2, 0, "OUT"}, Sends({"W IO:DIRE 2,OUT"})},
      {{"KorIO_GetIoDirction", Shape::IntOut, 2}, Sends({"Q IO:DIRE? 2"}).Text("OUT")},
      {{"KorIO_SetReverseState", Shape::IntInt, 2, 70000}, Sends({"W IO:REVE 2,4464"})},
      {{"KorIO_GetReverseState", Shape::IntPtr, 2}, Sends({"Q IO:REVE? 2"}).Number(1)},
      {{"KorIO_SetReverseState", Shape::IntInt, 2, 65536}, Sends({"W IO:REVE 2,0"})},
      {{"KorIO_GetReverseState", Shape::IntPtr, 2}, Sends({"Q IO:REVE? 2"}).Number(0)},
      {{"KorIO_SetReverseState", Shape::IntInt, 3, 65535}, Sends({"W IO:REVE 3,-1"})},
      {{"KorIO_SetReverseState", Shape::IntInt, 3, -32769}, Sends({"W IO:REVE 3,32767"})},
      {{"KorIO_SetPulseWidth", Shape::IntText, 1, 0, "0.002"}, Sends({"W IO:PULS:WIDT 1,0.002"})},
      {{"KorIO_SetTrigType", Shape::IntText, 1, 0, "FALL"}, Sends({"W IO:TRIG:TYPE 1,FALL"}), NotSupported()},
      {{"KorIO_SetTrigSource", Shape::IntText, 1, 0, "EXT"}, Sends({"W IO:TRIG:SOUR 1,EXT"}), NotSupported()},
      // PWM state and frequency go to the current channel: none selected yet.
      {{"KorIO_SetPwmState", Shape::Int, 1}, Sends({"W IO:PWM 0,1"})},
      {{"KorIO_SetPwmHighTime", Shape::IntText, 2, 0, "0.01"}, Keeps(), Sends({"W IO:PWM:HIGH:TIME 2,0.01"})},
      {{"KorIO_SetPwmFreq", Shape::Text, 0, 0, "1000"}, Sends({"W IO:PWM:FREQ 0,1000"})},
      {{"KorIO_SetPwmDuty", Shape::IntFloat, 1, 0, "", 0.25f}, Sends({"W IO:PWM:DUTY 1,0.250000"})},
      {{"KorIO_SetPwmDuty", Shape::IntFloat, 2, 0, "", 0.1f}, Sends({"W IO:PWM:DUTY 2,0.100000"})},
      {{"KorIO_SetPwmDuty", Shape::IntFloat, 3, 0, "", 1.0f / 3}, Sends({"W IO:PWM:DUTY 3,0.333333"})},
      {{"KorIO_SetPwmDuty", Shape::IntFloat, 3, 0, "", -0.5f}, Sends({"W IO:PWM:DUTY 3,-0.500000"})},
      {{"KorIO_SetPwmDuty", Shape::IntFloat, 4, 0, "", 4e-7f}, Sends({"W IO:PWM:DUTY 4,0.000000"})},
      {{"KorIO_SetPwmDuty", Shape::IntFloat, 4, 0, "", 0.9999996f}, Sends({"W IO:PWM:DUTY 4,1.000000"})},
      {{"KorIO_SetPwmDuty", Shape::IntFloat, 5, 0, "", 75.5f}, Sends({"W IO:PWM:DUTY 5,75.500000"})},
      {{"KorIO_SelectChannel", Shape::Int, 3}, Sends({"W IO:SELECT 3"})},
      // The interface's defaults.
      {{"KorIO_SetOutputMask", Shape::Value, 1}, NotSupported()},
      {{"KorIO_GetOutputMask", Shape::Value, 1}, NotSupported()},
      {{"KorIO_WriteOutput", Shape::Value, 1}, NotSupported()},
      {{"KorIO_ReadOutput", Shape::Value, 1}, NotSupported()},
      {{"KorIO_ReadInput", Shape::Value, 1}, NotSupported()},
      {{"KorIO_GetPwmFreq", Shape::Value, 1}, NotSupported()},
      {{"KorIO_GetPwmDuty", Shape::ValueValue, 1, 2}, NotSupported()},
      {{"KorIO_SetPwmCount", Shape::ValueValue, 1, 2}, NotSupported()},
      {{"KorIO_GetPwmCount", Shape::ValueValue, 1, 2}, NotSupported()},
      {{"KorIO_SetAnalVoltage", Shape::ValueFloat, 1, 0, "", 2.5f}, NotSupported()},
      {{"KorIO_GetAnalVoltage", Shape::ValueValue, 1, 2}, NotSupported()},
  };
  return rows;
}

// The float is not part of the label, so the two duty rows on channel 3 read alike; the traffic in
// the failure message tells them apart.
std::string Label(const Row& row) {
  return std::string(row.call.op) + "(" + std::to_string(row.call.a) + "," + std::to_string(row.call.b) + "," +
         row.call.text + ")";
}

class IoCommands : public KmTest {
 protected:
  // The KM3300 entry counts only on that model and only when the row has one; otherwise the KM2100
  // entry holds for both.
  const Expect& Of(const Row& row) const { return Is3300() && row.km3300 ? *row.km3300 : row.km2100; }
  void SetLastStatus(int status) {
    // The attribute's value travels in the pointer argument itself. Widening to intptr_t first
    // gives the cast an integer of pointer size and keeps the sign of negative statuses.
    Export<SetAttr>("ZnSetAttribute")(Object(kIo), 543, reinterpret_cast<void*>(intptr_t{status}));
  }
  int Run(const IoCall& call, Outs& outs, bool nullOut = false) {
    // Marks the traffic right before the call, so that Traffic() afterwards shows what this call
    // sent and not what opening the unit or earlier rows did.
    Mark();
    return Invoke(*lib_, Object(kIo), call, outs, nullOut);
  }
};

// Each row starts with last status 77 and fresh out-values. A KM2100 KorIO_GetSlaveCount, for
// example, must then send nothing, return 77, leave 77 stored and leave the number at -77.
TEST_P(IoCommands, EveryRowOnAnOpenedUnit) {
  Open(kIo);
  for (const Row& row : IoRows()) {
    const Expect& e = Of(row);
    SetLastStatus(kPrevious);
    Outs outs;
    const int status = Run(row.call, outs);
    EXPECT_EQ(Traffic(), e.traffic) << Label(row);
    EXPECT_EQ(status, e.status) << Label(row);
    // A stored status replaces the 77, even when it is 0; the 500 of an interface default does
    // not.
    EXPECT_EQ(LastStatus(kIo), e.stores ? e.status : kPrevious) << Label(row);
    EXPECT_EQ(outs.number, e.number.value_or(-77)) << Label(row);
    EXPECT_STREQ(outs.buffer, e.text.value_or("untouched").c_str()) << Label(row);
  }
}

TEST_P(IoCommands, EveryRowRefusedWithoutDriverOrSession) {
  // The first pass has no driver at all; the second has one loaded but no session opened. The
  // order matters because the driver stays loaded.
  for (bool loaded : {false, true}) {
    if (loaded) {
      ASSERT_EQ(Export<int (*)(CObject*, const wchar_t*)>("LoadDriver")(Object(kIo), L"KMC"), 1);
    }
    for (const Row& row : IoRows()) {
      // An interface default needs no driver and still answers 500. The rows that otherwise return
      // the previous status are refused here as well, so they do check for a session although they
      // send nothing.
      const int expected = Of(row).status == 500 ? 500 : -201;
      Outs outs;
      EXPECT_EQ(Run(row.call, outs), expected) << Label(row) << " driver loaded " << loaded;
      EXPECT_TRUE(Traffic().empty()) << Label(row);
      // No row sets a last status in this test, so this is the value the object had from the
      // start, and a refusal must not replace it. The cast turns the unsigned constant into the
      // negative int that LastStatus is compared with.
      EXPECT_EQ(LastStatus(kIo), static_cast<int>(0xBFFA0000u)) << Label(row);
      EXPECT_EQ(outs.number, -77);
      EXPECT_STREQ(outs.buffer, "untouched");
    }
  }
}

TEST_P(IoCommands, DriverWithoutTheStringEntriesRefusesWhatNeedsThem) {
  // The basic driver has only the twelve inherent entries.
  folder_->Link(std::string(ZN_KMC_VARIANTS_DIR) + "/basic/KMC.dll", "IVIDrivers", "KMCBasic.dll");
  Open(kIo, kLan, L"KMCBasic");
  for (const Row& row : IoRows()) {
    const Expect& e = Of(row);
    SetLastStatus(kPrevious);
    Outs outs;
    // The missing entries matter only once a call wants to send. A row without traffic keeps its
    // usual 77 or 500; every other row is refused with -201, and that refusal is not stored.
    const int expected = e.traffic.empty() ? e.status : -201;
    EXPECT_EQ(Run(row.call, outs), expected) << Label(row);
    EXPECT_TRUE(Traffic().empty()) << Label(row);
    EXPECT_EQ(LastStatus(kIo), kPrevious) << Label(row);
    EXPECT_EQ(outs.number, -77);
  }
}

TEST_P(IoCommands, NullOutPointersStillSendAndWriteNothing) {
  Open(kIo);
  for (const Row& row : IoRows()) {
    // Shapes without an out-pointer would only repeat the first test.
    if (!HasOut(row.call.shape)) continue;
    const Expect& e = Of(row);
    SetLastStatus(kPrevious);
    Outs outs;
    // The status is the same as with valid pointers: 0 for a query that was sent, 77 or 500 for a
    // row that sends nothing.
    EXPECT_EQ(Run(row.call, outs, true), e.status) << Label(row);
    EXPECT_EQ(Traffic(), e.traffic) << Label(row);
  }
}

TEST_P(IoCommands, DriverFailureIsStoredAndLeavesTheOutputs) {
  Open(kIo);
  for (const Row& row : IoRows()) {
    const Expect& e = Of(row);
    // A row without traffic has no first entry to fail and never reaches the driver, so a failure
    // planned for it could hit a later row instead.
    if (e.traffic.empty()) continue;
    // The failing call is chosen by the row's first expected traffic entry, so writes and queries
    // are both covered.
    FailNextCallOf(e.traffic.front(), kDriverError);
    SetLastStatus(kPrevious);
    Outs outs;
    // The driver's status must come back unchanged and also become the last status, unlike a -201
    // refusal.
    EXPECT_EQ(Run(row.call, outs), kDriverError) << Label(row);
    EXPECT_EQ(LastStatus(kIo), kDriverError) << Label(row);
    EXPECT_EQ(outs.number, -77) << Label(row);
    EXPECT_STREQ(outs.buffer, "untouched") << Label(row);
  }
}

TEST_P(IoCommands, SelectedChannelSteersPwmStateAndFrequency) {
  Open(kIo);
  using Wide = void (*)(CObject*, const wchar_t*);
  // One step either makes the call, with a planned driver failure if fails is set, or sets the
  // channel by name when setChannel is given.
  struct Step {
    IoCall call;
    bool fails;
    Strings traffic;
    const wchar_t* setChannel = nullptr;  // the generic SetChannel export instead
  };
  // The steps share one object, so each depends on those before it. The channel goes from 0 to 3,
  // stays 3 when the selection of 5 fails, becomes 4 through "CH4" and ends at -1, which is taken
  // without a range check.
  const std::vector<Step> steps = {
      {{"KorIO_SetPwmState", Shape::Int, 1}, false, {"W IO:PWM 0,1"}},
      {{"KorIO_SelectChannel", Shape::Int, 3}, false, {"W IO:SELECT 3"}},
      {{"KorIO_SetPwmState", Shape::Int, 1}, false, {"W IO:PWM 3,1"}},
      {{"KorIO_SetPwmFreq", Shape::Text, 0, 0, "1000"}, false, {"W IO:PWM:FREQ 3,1000"}},
      // A selection the instrument did not take leaves the channel.
      {{"KorIO_SelectChannel", Shape::Int, 5}, true, {"W IO:SELECT 5"}},
      {{"KorIO_SetPwmState", Shape::Int, 0}, false, {"W IO:PWM 3,0"}},
      // The duty cycle names its own channel.
      {{"KorIO_SetPwmDuty", Shape::IntFloat, 7, 0, "", 0.5f}, false, {"W IO:PWM:DUTY 7,0.500000"}},
      {{"KorIO_SetPwmFreq", Shape::Text, 0, 0, "50"}, false, {"W IO:PWM:FREQ 3,50"}},
      {{}, false, {}, L"CH4"},
      {{"KorIO_SetPwmFreq", Shape::Text, 0, 0, "60"}, false, {"W IO:PWM:FREQ 4,60"}},
      {{"KorIO_SelectChannel", Shape::Int, -1}, false, {"W IO:SELECT -1"}},
      {{"KorIO_SetPwmState", Shape::Int, 1}, false, {"W IO:PWM -1,1"}},
  };
  for (const Step& step : steps) {
    Mark();
    if (step.setChannel) {
      // Setting the channel by name changes only the object: the unit hears nothing until the next
      // PWM command carries the new number.
      Export<Wide>("SetChannel")(Object(kIo), step.setChannel);
      EXPECT_TRUE(Traffic().empty());
      // The call of such a step is empty and has no export name, so it must not reach Invoke.
      continue;
    }
    if (step.fails) {
      // Planned right before the call, so that the selection's own write is the one that fails.
      znsim::Fault f;
      f.function = "KMC_WriteString";
      f.status = kDriverError;
      znsim::Hub::Get().PlanFault(f);
    }
    Outs outs;
    EXPECT_EQ(Run(step.call, outs), step.fails ? kDriverError : 0) << step.call.op;
    // Holds for the failed step too: the command was handed to the driver, and only the channel
    // change is dropped.
    EXPECT_EQ(Traffic(), step.traffic) << step.call.op;
  }
}

TEST_P(IoCommands, LevelAndStateReplies) {
  Open(kIo);
  // The output reading takes any reply that begins with HIGH, in either case, as 1, so "Highest"
  // gives 1 but "HIG" gives 0. Otherwise the leading number counts: "12abc" gives 12, a text
  // without digits gives 0, and 99999999999 stops at 2147483647.
  struct Reply {
    const char* reply;
    int output;   // KM3300 KorIO_ReadSignalOutput
    int input;    // KM3300 KorIO_ReadSignalInput: the number only
    int reverse;  // KorIO_GetReverseState
  };
  const Reply replies[] = {
      {"HIGH", 1, 0, 0},  {"high", 1, 0, 0},   {"Highest", 1, 0, 0}, {"HIG", 0, 0, 0},    {"LOW", 0, 0, 0},
      {"low", 0, 0, 0},   {"LOWx", 0, 0, 0},   {"1", 1, 1, 1},       {"0", 0, 0, 0},      {"-3", -3, -3, -3},
      {"+7", 7, 7, 7},    {"12abc", 12, 12, 12}, {"abc", 0, 0, 0},   {"", 0, 0, 0},
      {"99999999999", 2147483647, 2147483647, 2147483647},
  };
  for (const Reply& r : replies) {
    auto& hub = znsim::Hub::Get();
    // All three replies are set for channel 1 before the calls, so each reading sees the same
    // text.
    hub.ScriptReply(kLan, "IO:OUTPut:LEVel? 1", r.reply);
    hub.ScriptReply(kLan, "IO:INPut:LEVel? 1", r.reply);
    hub.ScriptReply(kLan, "IO:REVE? 1", r.reply);
    Outs output, input, reverse;
    const int outStatus = Run({"KorIO_ReadSignalOutput", Shape::IntPtr, 1}, output);
    const int inStatus = Run({"KorIO_ReadSignalInput", Shape::IntPtr, 1}, input);
    EXPECT_EQ(Run({"KorIO_GetReverseState", Shape::IntPtr, 1}, reverse), 0);
    EXPECT_EQ(reverse.number, r.reverse) << r.reply;
    // The KM2100 answers both level readings with the interface default, so only its reverse state
    // has a number to compare.
    if (!Is3300()) {
      EXPECT_EQ(outStatus, 500);
      EXPECT_EQ(inStatus, 500);
      continue;
    }
    EXPECT_EQ(outStatus, 0);
    EXPECT_EQ(inStatus, 0);
    EXPECT_EQ(output.number, r.output) << r.reply;
    EXPECT_EQ(input.number, r.input) << r.reply;
  }
}

TEST_P(IoCommands, RepliesNeverOutgrowTheirBuffers) {
  Open(kIo);
  // The two lengths differ where a buffer cuts the reply: 150 characters arrive as 99 plus the
  // terminator, and 300 characters of error text as 255. A reply of 99 just fits and arrives
  // whole.
  struct Case {
    IoCall call;
    const char* query;
    size_t replyLength;
    size_t answerLength;  // what reaches the caller
    bool km3300Only = false;
  };
  const Case cases[] = {
      // The line queries read into 100 characters.
      {{"KorIO_GetIoType", Shape::IntOut, 1}, "IO:TYPE? 1", 150, 99},
      {{"KorIO_GetIoDirction", Shape::IntOut, 1}, "IO:DIRE? 1", 99, 99},
      // The error text and the slave input come whole, as the driver reads them.
      {{"KorIO_SystemError", Shape::Out}, "SYST:ERR?", 200, 200},
      {{"KorIO_SystemError", Shape::Out}, "SYST:ERR?", 300, 255},
      {{"KorIO_GetSlaveSignalInput", Shape::IntIntOut, 1, 1}, "IO:SLAVe:FRONt:INPut? 1,1", 180, 180, true},
  };
  for (const Case& c : cases) {
    // The KM2100 sends no slave query, so the scripted reply would never be read there.
    if (c.km3300Only && !Is3300()) continue;
    znsim::Hub::Get().ScriptReply(kLan, c.query, std::string(c.replyLength, 'A'));
    Outs outs;
    EXPECT_EQ(Run(c.call, outs), 0) << c.query;
    EXPECT_EQ(std::string(outs.buffer), std::string(c.answerLength, 'A')) << c.query;
    // The terminator sits at answerLength, so the next character must still be the filler from
    // Outs. The highest index checked is 256, well inside the 400 characters.
    EXPECT_EQ(outs.buffer[c.answerLength + 1], 'x') << c.query;  // nothing written past the NUL
  }
}

// Runs each test above once for every library in Libraries(), with a new fixture each time, so no
// channel or status carries over between tests.
INSTANTIATE_TEST_SUITE_P(Models, IoCommands, ::testing::ValuesIn(Libraries()), LibraryName);

}  // namespace
}  // namespace kmtest
