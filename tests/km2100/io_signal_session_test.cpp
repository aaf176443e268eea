// The session operations of the digital I/O unit and the waveform source, one body for
// both classes: open, identity, a preset that does nothing, close that keeps the driver,
// and simulation that changes nothing.
#include <cstring>

#include "zn/types.h"

#include "km2100/km_fixture.h"

namespace kmtest {
namespace {

using Strings = std::vector<std::string>;
using NoArg = int (*)(CObject*);
using Out1 = int (*)(CObject*, char*);
using SetAttr = int (*)(CObject*, int, void*);
using LoadDriverFn = int (*)(CObject*, const wchar_t*);
using Init = int32_t (*)(CObject*, const wchar_t*, unsigned short, unsigned short, const wchar_t*, const wchar_t*);

// Planned as the driver's fault status; the tests expect it back unchanged, both as the result and
// as the last status.
constexpr int32_t kDriverError = -1073807339;
// The last status of an object that has not been opened yet. The hex value does not fit a signed
// int, so the cast turns it into -1074135040, the form GetLastStatus answers with.
constexpr int kInitial = static_cast<int>(0xBFFA0000u);

// One row per class under test. Every test body loops over both rows, so the label goes into the
// failure messages to tell which class broke.
struct Class {
  const char* label;
  // The key the fixture's Object(kind) looks up; a kind missing from its map makes at() throw.
  int kind;
  const char* remote;  // the class's remote-mode export
};

const Class kClasses[] = {{"DigitalIo", 3, "KorIO_RemoteMode"}, {"SignalSource", 8, "KorSig_RemoteMode"}};

// SetUp loads the library afresh for each test, so both classes start with unopened objects.
// Inside one test, though, they share the hub and its journal, which is why the loops set the mark
// again for each class.
class IoSignalSession : public KmTest {
 protected:
  // Reduces the journal since the mark to function names, in call order. Unlike Traffic(), which
  // keeps just the write and query functions, this also shows opens, closes and termination calls,
  // so an exact comparison catches any extra driver call.
  std::vector<std::string> Functions() const {
    std::vector<std::string> out;
    for (const auto& e : Calls()) out.push_back(e.function);
    return out;
  }
};

// Runs the preset twice for each class, before a driver is loaded and on an open session, and
// expects 0 with the last status unchanged both times.
TEST_P(IoSignalSession, PresetDoesNothing) {
  for (const Class& c : kClasses) {
    EXPECT_EQ(Export<NoArg>("ZnPreConfig")(Object(c.kind)), 0) << c.label;
    EXPECT_EQ(LastStatus(c.kind), kInitial) << c.label;
    Open(c.kind);
    // Setting attribute 543 leaves its value as the last status. The 77 is a number carried in the
    // pointer argument, not an address, and serves as a marker: a preset that stored its own 0
    // would overwrite it.
    Export<SetAttr>("ZnSetAttribute")(Object(c.kind), 543, reinterpret_cast<void*>(intptr_t{77}));
    Mark();
    EXPECT_EQ(Export<NoArg>("ZnPreConfig")(Object(c.kind)), 0) << c.label;
    EXPECT_TRUE(Calls().empty()) << c.label;  // not even the settings file is read
    EXPECT_EQ(LastStatus(c.kind), 77) << c.label;
  }
}

// Loads and opens by hand instead of through Open(), because Open() sets the mark at its end and
// would hide the very calls checked here.
TEST_P(IoSignalSession, OpenConfiguresTerminationOnly) {
  for (const Class& c : kClasses) {
    ASSERT_EQ(Export<LoadDriverFn>("LoadDriver")(Object(c.kind), L"KMC"), 1);
    Mark();
    EXPECT_EQ(Export<Init>("ZnInitWithOptions")(Object(c.kind), L"TCPIP0::10.1.1.1::INSTR", 1, 0, L"", nullptr), 0);
    EXPECT_EQ(Functions(), (Strings{"KMC_InitWithOptions", "KMC_ConfigureScpiCommandTermination"})) << c.label;
    const auto init = Calls({"KMC_InitWithOptions"});
    // Asserted, not expected, since the next line indexes init[0].
    ASSERT_EQ(init.size(), 1u);
    EXPECT_NE(init[0].args.find("resource=\"TCPIP0::10.1.1.1::INSTR\""), std::string::npos) << init[0].args;
    EXPECT_EQ(LastStatus(c.kind), 0);
    EXPECT_NE(Export<ViSession (*)(CObject*)>("GetSession")(Object(c.kind)), 0u);
  }
}

// A failed open does not cut the sequence short: the termination call still follows, and it does
// not replace the stored open error.
TEST_P(IoSignalSession, OpenFailureIsStoredAndTerminationStillConfigured) {
  for (const Class& c : kClasses) {
    ASSERT_EQ(Export<LoadDriverFn>("LoadDriver")(Object(c.kind), L"KMC"), 1);
    znsim::Fault f;
    f.function = "KMC_InitWithOptions";
    f.status = kDriverError;
    // Planned after LoadDriver and just before the open, so the open is the call that meets the
    // fault.
    znsim::Hub::Get().PlanFault(f);
    Mark();
    EXPECT_EQ(Export<Init>("ZnInitWithOptions")(Object(c.kind), L"ASRL3::INSTR", 0, 0, L"", L""), kDriverError);
    EXPECT_EQ(LastStatus(c.kind), kDriverError);
    EXPECT_EQ(Functions(), (Strings{"KMC_InitWithOptions", "KMC_ConfigureScpiCommandTermination"})) << c.label;
  }
}

// Links a second driver beside the standard one under its own name, so LoadDriver can pick it as
// "KMCBasic". Each class is tried first with no driver and then with this one.
TEST_P(IoSignalSession, OpenWithoutDriverOrTerminationEntry) {
  folder_->Link(std::string(ZN_KMC_VARIANTS_DIR) + "/basic/KMC.dll", "IVIDrivers", "KMCBasic.dll");
  for (const Class& c : kClasses) {
    Mark();
    // With no driver loaded the open answers -201 without storing it: the result and the last
    // status differ here, and the journal stays empty.
    EXPECT_EQ(Export<Init>("ZnInitWithOptions")(Object(c.kind), L"ASRL3::INSTR", 0, 0, L"", L""), -201);
    EXPECT_EQ(LastStatus(c.kind), kInitial);
    EXPECT_TRUE(Calls().empty());
    // The basic driver opens, without the termination entry.
    ASSERT_EQ(Export<LoadDriverFn>("LoadDriver")(Object(c.kind), L"KMCBasic"), 1);
    Mark();
    EXPECT_EQ(Export<Init>("ZnInitWithOptions")(Object(c.kind), L"ASRL3::INSTR", 0, 0, L"", L""), 0);
    // The missing entry is skipped, not reported: the open returned 0 and made a single driver
    // call.
    EXPECT_EQ(Functions(), Strings{"KMC_InitWithOptions"}) << c.label;
  }
}

// Follows one object through close without a driver, a normal close, use after close and a second
// open. The order matters, as each step relies on the state the one before it left.
TEST_P(IoSignalSession, CloseKeepsTheDriverLoaded) {
  using Handle = void* (*)(CObject*);
  for (const Class& c : kClasses) {
    Mark();
    EXPECT_EQ(Export<NoArg>("ZnClose")(Object(c.kind)), -201) << c.label;
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(LastStatus(c.kind), kInitial);
    Open(c.kind);
    // Read before the close, to compare with what GetSession answers afterwards.
    const ViSession vi = Export<ViSession (*)(CObject*)>("GetSession")(Object(c.kind));
    EXPECT_EQ(Export<NoArg>("ZnClose")(Object(c.kind)), 0) << c.label;
    // Open() set the mark, so KMC_close is the sole entry, and reading the session added none.
    EXPECT_EQ(Functions(), Strings{"KMC_close"});
    EXPECT_NE(Export<Handle>("GetDriverHandle")(Object(c.kind)), nullptr);
    EXPECT_EQ(Export<ViSession (*)(CObject*)>("GetSession")(Object(c.kind)), vi);  // kept
    // The closed session still goes to the driver, which refuses it.
    Mark();
    // This status can come only from the driver side; a wrapper that had dropped its driver would
    // answer -201, as the first close did.
    EXPECT_EQ(Export<NoArg>(c.remote)(Object(c.kind)), znsim::Hub::kNoSession) << c.label;
    EXPECT_EQ(Export<NoArg>("ZnClose")(Object(c.kind)), znsim::Hub::kNoSession) << c.label;
    EXPECT_EQ(LastStatus(c.kind), znsim::Hub::kNoSession);
    // And it opens again without a new LoadDriver.
    EXPECT_EQ(Export<Init>("ZnInitWithOptions")(Object(c.kind), L"TCPIP0::10.1.1.1::INSTR", 0, 0, L"", L""), 0);
    EXPECT_EQ(Export<NoArg>(c.remote)(Object(c.kind)), 0) << c.label;
  }
}

// Covers four cases in turn: no driver, a normal reply, an overlong reply and a failed query.
TEST_P(IoSignalSession, IdentityIsTheInstrumentsWholeReply) {
  for (const Class& c : kClasses) {
    char info[400] = "untouched";
    EXPECT_EQ(Export<Out1>("ZnGetInstrInfo")(Object(c.kind), info), -201);
    EXPECT_STREQ(info, "untouched");
    Open(c.kind);
    EXPECT_EQ(Export<Out1>("ZnGetInstrInfo")(Object(c.kind), info), 0);
    EXPECT_EQ(Traffic(), Strings{"Q *IDN?"});
    EXPECT_STREQ(info, Is3300() ? "ZN,KM3300,SN000001,1.00" : "ZN,KM2100,SN000001,1.00");
    // A reply of 300 characters comes back as 255, which with the terminator fills 256 bytes. The
    // local buffer holds 400, so the cut is made by the export and not by the test's array.
    znsim::Hub::Get().ScriptReply(kLan, "*IDN?", std::string(300, 'I'));
    EXPECT_EQ(Export<Out1>("ZnGetInstrInfo")(Object(c.kind), info), 0);
    EXPECT_EQ(std::string(info), std::string(255, 'I'));
    znsim::Fault f;
    f.function = "KMC_QueryString";
    f.status = kDriverError;
    znsim::Hub::Get().PlanFault(f);
    // The buffer still holds the long reply; resetting it makes any write during the failed query
    // visible.
    std::strcpy(info, "untouched");
    EXPECT_EQ(Export<Out1>("ZnGetInstrInfo")(Object(c.kind), info), kDriverError);
    EXPECT_STREQ(info, "untouched");
    EXPECT_EQ(LastStatus(c.kind), kDriverError);
  }
}

// Turns on simulation in the section of the model under test, before any object is opened, then
// expects real driver traffic all the same.
TEST_P(IoSignalSession, SimulationChangesNothing) {
  WriteSettings(Is3300() ? "[KM3300]\nSimulate=1\n" : "[KM2100]\nSimulate=1\n");
  for (const Class& c : kClasses) {
    Open(c.kind);
    char info[256] = {};
    EXPECT_EQ(Export<Out1>("ZnGetInstrInfo")(Object(c.kind), info), 0);
    // This only rules out the simulated text; the traffic check below shows that the query really
    // reached the driver.
    EXPECT_STRNE(info, Is3300() ? "KM3300 Simulating" : "KM2100 Simulating");
    EXPECT_EQ(Export<NoArg>(c.remote)(Object(c.kind)), 0);
    EXPECT_EQ(Traffic(), (Strings{"Q *IDN?", "W SYST:REM"})) << c.label;
    // Attributes are not swallowed as the power source's are in simulation.
    Export<SetAttr>("ZnSetAttribute")(Object(c.kind), 543, reinterpret_cast<void*>(intptr_t{5}));
    EXPECT_EQ(LastStatus(c.kind), 5) << c.label;
  }
}

// Runs every test once per library, with the label at the end of the name, as in
// Models/IoSignalSession.PresetDoesNothing/KM2100.
INSTANTIATE_TEST_SUITE_P(Models, IoSignalSession, ::testing::ValuesIn(Libraries()), LibraryName);

}  // namespace
}  // namespace kmtest
