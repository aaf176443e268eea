// ZnPowWrapper_KM2100 and ZnPowWrapper_KM3300 loaded into one process at once: each
// library's objects answer with their own model's texts and neither disturbs the other;
// every object of both opens and closes on a LAN and on a serial resource. Then every
// instrument class of each library in the order the host calls it, against the journal.
#include <functional>
#include <set>

#include "zn/types.h"

#include "km2100/km_fixture.h"

namespace kmtest {
namespace {

using Strings = std::vector<std::string>;
using NoArg = int (*)(CObject*);
using Out1 = int (*)(CObject*, char*);
using Text1 = int (*)(CObject*, const char*);
using Text2 = int (*)(CObject*, const char*, const char*);
using IntInt = int (*)(CObject*, int, int);
using Int1 = int (*)(CObject*, int);
using Wide = void (*)(CObject*, const wchar_t*);
using SetAttr = int (*)(CObject*, int, void*);
using GetSession = ViSession (*)(CObject*);
using LoadDriverFn = int (*)(CObject*, const wchar_t*);
using Init = int32_t (*)(CObject*, const wchar_t*, unsigned short, unsigned short, const wchar_t*, const wchar_t*);

// Loads both model libraries into one process and drives the five instrument classes of each
// through open, operations and close. BothLibraries keeps one Side per library and reads the
// journal per session, so a command that reached the wrong instrument would show up on the wrong
// side. The tests need LoadDriver before ZnInitWithOptions, and an object must not be used once
// its library is unloaded. HostOrder runs one library at a time and checks every step of the
// host's sequence against the table in Scenarios().
constexpr int kKinds[] = {1, 2, 4, 3, 8};  // power, load, meter, digital I/O, signal

// Widens character by character, which is right only for plain ASCII such as resource names.
std::wstring WideText(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// One library with its objects and the resource its instrument sits on.
struct Side {
  // Points into the list that Libraries() returns, so that list has to outlive the Side.
  const KmLibrary* lib;
  std::string resource;
  std::unique_ptr<zntest::Library> so;
  // These pointers go stale once the library is unloaded. Declared after so, the map is destroyed
  // before it.
  WrapperObjectMap objects;

  template <typename Fn>
  Fn Export(const char* name) const {
    return so->Get<Fn>(name);
  }
  // at() throws for a kind the library did not supply, so a missing object cannot pass as a null
  // pointer.
  CObject* Object(int kind) const { return objects.at(kind); }
  // Asks the object each time, so the result follows reopening and closing.
  ViSession Session(int kind) const { return Export<GetSession>("GetSession")(Object(kind)); }
  // The "*IDN?" reply expected from the side's instrument, for example "ZN,KM2100,SN000001,1.00".
  std::string Idn() const { return std::string("ZN,") + lib->label + ",SN000001,1.00"; }
};

class BothLibraries : public ::testing::Test {
 protected:
  void SetUp() override { Load("TCPIP0::10.1.1.1::INSTR", "TCPIP0::10.1.1.2::INSTR"); }
  // The libraries go first, while the folder they loaded the driver from and the hub they report
  // to are still there.
  void TearDown() override {
    sides_.clear();
    folder_.reset();
    znsim::Hub::Get().Reset();
  }

  // Order matters: the shared libraries, the module folder with the driver and the hub's module
  // directory are in place before the first model library is loaded. The closing Mark() keeps the
  // calls made while loading out of the tests' counts.
  void Load(const std::string& km2100, const std::string& km3300) {
    zntest::PreloadShared(ZN_SHARED_DIR);
    znsim::Hub::Get().Reset();
    folder_ = std::make_unique<zntest::ModuleFolder>();
    folder_->Link(std::string(ZN_KMC_DIR) + "/KMC.dll", "IVIDrivers");
    znsim::Hub::Get().SetModuleDir(folder_->WidePath());
    sides_.clear();
    for (const KmLibrary& lib : Libraries()) {
      Side side{&lib, lib.km3300 ? km3300 : km2100, std::make_unique<zntest::Library>(lib.path), {}};
      side.objects = side.so->Objects(L"KM", L"KMC");
      // Moving the Side hands over the library handle without unloading it, so the object pointers
      // taken above stay valid.
      sides_.push_back(std::move(side));
    }
    Mark();
  }

  // LoadDriver and ZnInitWithOptions on the side's resource, with its model's instrument.
  void Open(const Side& s, int kind) {
    // An ASSERT in a helper leaves only the helper. A test that calls Open goes on after a failure
    // here, and its own checks then fail too.
    ASSERT_EQ(s.Export<LoadDriverFn>("LoadDriver")(s.Object(kind), L"KMC"), 1);
    // The option picks the simulated instrument; without it the resource answers as a KM2100.
    const std::wstring options = s.lib->km3300 ? L"Model=km3300_power" : L"";
    ASSERT_EQ(s.Export<Init>("ZnInitWithOptions")(s.Object(kind), WideText(s.resource).c_str(), 0, 0, options.c_str(), L""), 0);
  }
  void OpenAll() {
    for (const Side& s : sides_)
      for (int kind : kKinds) Open(s, kind);
    Mark();
  }

  void Mark() { mark_ = znsim::Hub::Get().LastSeq(); }
  // The string traffic since the mark on one session: "W <command>", "Q <query>", ...
  Strings Traffic(ViSession vi) const {
    // Keeps only the string commands and the string and bool queries of one session, in order.
    // Other driver calls such as KMC_close are left out, so an empty result does not mean that the
    // session was idle; JournalSize() counts everything.
    Strings out;
    for (const auto& e : znsim::Hub::Get().JournalSince(mark_)) {
      if (e.session != vi || e.function.rfind("KMC_", 0) != 0) continue;
      if (e.function == "KMC_WriteString") out.push_back("W " + e.data);
      else if (e.function == "KMC_QueryString") out.push_back("Q " + e.data);
      else if (e.function == "KMC_QueryBool") out.push_back("B " + e.data);
    }
    return out;
  }
  size_t JournalSize() const { return znsim::Hub::Get().JournalSince(mark_).size(); }

  std::unique_ptr<zntest::ModuleFolder> folder_;
  std::vector<Side> sides_;
  uint64_t mark_ = 0;
};

TEST_F(BothLibraries, SimulationAnswersWithEachModelsText) {
  // One file holds both sections, and each library must take its flag from its own. It is written
  // before Open because LoadDriver reads it.
  folder_->WriteFile("config/zn4400_fixed.ini", "[KM2100]\nSimulate=1\n[KM3300]\nSimulate=1\n");
  for (const Side& s : sides_) Open(s, 1);
  Mark();
  for (const Side& s : sides_) {
    char info[256] = {};
    EXPECT_EQ(s.Export<Out1>("ZnGetInstrInfo")(s.Object(1), info), 0);
    EXPECT_EQ(std::string(info), std::string(s.lib->label) + " Simulating");
  }
  // Stronger than empty traffic: no call of any kind reached the journal.
  EXPECT_EQ(JournalSize(), 0u);
}

TEST_F(BothLibraries, ModelTextsStayWithTheirLibrary) {
  OpenAll();
  struct Call {
    int kind;
    std::function<int(const Side&)> run;
    Strings km2100, km3300;
  };
  // Each row is one operation whose command differs by model: KorSig_SetArbType with "SIN" sends
  // "ARB:FUNC:SHAP SIN" on the KM2100 and "ARB:TYPE SIN" on the KM3300.
  const std::vector<Call> calls = {
      {1, [](const Side& s) { return s.Export<Text1>("KorPow_SetCurrRange")(s.Object(1), "5"); },
       {"W CURR:LIM 5"}, {"W CURR:RANG 5"}},
      {3, [](const Side& s) { return s.Export<IntInt>("KorIO_WriteSignalOutput")(s.Object(3), 1, 1); },
       {"W IO:STAT 1,1"}, {"W IO:OUTPut:LEVel 1,HIGH"}},
      {8, [](const Side& s) { return s.Export<Text1>("KorSig_SetArbType")(s.Object(8), "SIN"); },
       {"W ARB:FUNC:SHAP SIN"}, {"W ARB:TYPE SIN"}},
      {8, [](const Side& s) { return s.Export<Text1>("KorSig_SetArbFunction")(s.Object(8), "CURR"); },
       {"W ARB:FUNC:TYPE CURR"}, {"W ARB:FUNC CURR"}},
  };
  for (const Call& call : calls) {
    Mark();
    // Both libraries make the call before either journal is looked at, so a command sent to the
    // other library's session would appear there as an extra entry.
    for (const Side& s : sides_) EXPECT_EQ(call.run(s), 0) << s.lib->label;
    for (const Side& s : sides_) {
      EXPECT_EQ(Traffic(s.Session(call.kind)), s.lib->km3300 ? call.km3300 : call.km2100) << s.lib->label;
      EXPECT_EQ(znsim::Hub::Get().ResourceOf(s.Session(call.kind)), s.resource);
    }
  }
  // Every object of each library reaches its own model's instrument.
  for (const Side& s : sides_)
    for (int kind : kKinds) {
      char info[256] = {};
      EXPECT_EQ(s.Export<Out1>("ZnGetInstrInfo")(s.Object(kind), info), 0);
      EXPECT_EQ(info, s.Idn()) << s.lib->label << " kind " << kind;
    }
}

TEST_F(BothLibraries, NeitherDisturbsTheOther) {
  OpenAll();
  // The index relies on Libraries() listing the KM2100 first. Both references stay valid to the
  // end because sides_ itself is not resized.
  const Side& km2100 = sides_[0];
  const Side& km3300 = sides_[1];
  // A handle of the other library is refused before anything is called.
  EXPECT_EQ(km3300.Export<NoArg>("KorIO_RemoteMode")(km2100.Object(3)), -201);
  EXPECT_EQ(km3300.Export<NoArg>("KorSig_Trigger")(km2100.Object(8)), -201);
  EXPECT_EQ(km2100.Export<Text2>("KorPow_SetVoltage")(km3300.Object(1), "", "5"), -201);
  EXPECT_EQ(km2100.Export<NoArg>("ZnClose")(km3300.Object(3)), -201);
  // The refusals have to come before any driver or VISA call, so the whole journal is empty, not
  // just the string traffic.
  EXPECT_EQ(JournalSize(), 0u);

  // Statuses are the object's own.
  km3300.Export<SetAttr>("ZnSetAttribute")(km3300.Object(3), 543, reinterpret_cast<void*>(intptr_t{77}));
  znsim::Fault f;
  f.function = "KMC_WriteString";
  f.status = -1073807339;
  // The fault strikes the next KMC_WriteString, which is the KM2100 call below. The KM3300 object
  // of the same kind must still report the 77 set through attribute 543.
  znsim::Hub::Get().PlanFault(f);
  EXPECT_EQ(km2100.Export<NoArg>("KorIO_RemoteMode")(km2100.Object(3)), -1073807339);
  EXPECT_EQ(km3300.Export<NoArg>("GetLastStatus")(km3300.Object(3)), 77);

  // The KM2100 power source's close lets the driver go for itself only.
  EXPECT_EQ(km2100.Export<NoArg>("ZnClose")(km2100.Object(1)), 0);
  Mark();
  // Digital I/O shares the library with the closed power source, yet its driver and session still
  // work.
  EXPECT_EQ(km2100.Export<NoArg>("KorIO_RemoteMode")(km2100.Object(3)), 0);
  EXPECT_EQ(km3300.Export<Text1>("KorPow_SetCurrRange")(km3300.Object(1), "2"), 0);
  EXPECT_EQ(Traffic(km2100.Session(3)), Strings{"W SYST:REM"});
  EXPECT_EQ(Traffic(km3300.Session(1)), Strings{"W CURR:RANG 2"});

  // Unloading the KM2100 library leaves the KM3300's objects working.
  sides_[0].objects.clear();
  sides_[0].so.reset();
  Mark();
  for (int kind : kKinds) {
    char info[256] = {};
    EXPECT_EQ(km3300.Export<Out1>("ZnGetInstrInfo")(km3300.Object(kind), info), 0) << kind;
    EXPECT_EQ(info, km3300.Idn());
  }
  EXPECT_EQ(km3300.Export<IntInt>("KorIO_WriteSignalOutput")(km3300.Object(3), 2, 0), 0);
  // The "*IDN?" comes from the loop above, which asked this object as one of five; level 0 goes
  // out as LOW.
  EXPECT_EQ(Traffic(km3300.Session(3)), (Strings{"Q *IDN?", "W IO:OUTPut:LEVel 2,LOW"}));
}

// Which library sits on the LAN and which on the serial resource.
struct Plan {
  // Becomes the test's name suffix, so it may hold only letters, digits and underscores.
  const char* label;
  const char* km2100;
  const char* km3300;
};

class BothLibrariesOnEachInterface : public BothLibraries, public ::testing::WithParamInterface<Plan> {
 protected:
  // Replaces the base SetUp instead of extending it, so the libraries are loaded once, with the
  // plan's resources.
  void SetUp() override { Load(GetParam().km2100, GetParam().km3300); }
};

// Works in three passes over all objects, opening, identifying and closing, so that all sessions
// are open at the same time and a mix-up between them can show.
TEST_P(BothLibrariesOnEachInterface, EveryObjectOpensIdentifiesAndCloses) {
  std::set<ViSession> sessions;
  for (const Side& s : sides_)
    for (int kind : kKinds) {
      Mark();
      Open(s, kind);
      const auto init = znsim::Hub::Get().Calls("KMC_InitWithOptions");
      ASSERT_FALSE(init.empty());
      // The quotes are part of the search, so a longer resource name that merely contains this one
      // does not match.
      EXPECT_NE(init.back().args.find("resource=\"" + s.resource + "\""), std::string::npos) << init.back().args;
      EXPECT_EQ(init.back().session, s.Session(kind));
      sessions.insert(s.Session(kind));
    }
  // Two libraries times five kinds; a shared or reused handle would make the set smaller.
  EXPECT_EQ(sessions.size(), 10u);  // a session of its own for every object
  for (const Side& s : sides_)
    for (int kind : kKinds) {
      Mark();
      char info[256] = {};
      EXPECT_EQ(s.Export<Out1>("ZnGetInstrInfo")(s.Object(kind), info), 0);
      EXPECT_EQ(info, s.Idn()) << s.lib->label << " kind " << kind;
      EXPECT_EQ(Traffic(s.Session(kind)), Strings{"Q *IDN?"});
      EXPECT_EQ(znsim::Hub::Get().ResourceOf(s.Session(kind)), s.resource);
    }
  for (const Side& s : sides_)
    for (int kind : kKinds) {
      // The handle is taken before ZnClose, as it is needed afterwards to ask the hub about this
      // very session.
      const ViSession vi = s.Session(kind);
      Mark();
      EXPECT_EQ(s.Export<NoArg>("ZnClose")(s.Object(kind)), 0) << s.lib->label << " kind " << kind;
      const auto closes = znsim::Hub::Get().JournalSince(mark_);
      ASSERT_FALSE(closes.empty());
      // Nothing may precede KMC_close, but later entries are allowed. The power source is closed
      // first, and the four other objects of its library must still close properly.
      EXPECT_EQ(closes.front().function, "KMC_close");
      EXPECT_EQ(closes.front().session, vi);
      EXPECT_FALSE(znsim::Hub::Get().IsOpen(vi));
    }
}

INSTANTIATE_TEST_SUITE_P(Resources, BothLibrariesOnEachInterface,
                         ::testing::Values(Plan{"Km2100OnLan", "TCPIP0::10.1.1.1::INSTR", "ASRL3::INSTR"},
                                           Plan{"Km2100OnSerial", "ASRL3::INSTR", "TCPIP0::10.1.1.2::INSTR"}),
                         [](const auto& info) { return std::string(info.param.label); });

// One instrument class in the host's order: SetType, SetChannel, LoadDriver,
// ZnInitWithOptions, ZnPreConfig, a few operations, ZnClose.
struct Scenario {
  const char* label;
  int kind;
  Strings opening;                 // driver calls of ZnInitWithOptions
  // An empty list demands that ZnPreConfig send nothing, while nullopt skips the comparison
  // altogether.
  std::optional<Strings> preset;   // ZnPreConfig's traffic; none: the class's own tests own it
  std::function<void(KmTest&, CObject*)> operations;
  Strings km2100, km3300;          // the operations' traffic
};

// Op opens the fixture's Export to the scenario lambdas, which are written outside the class.
class HostOrder : public KmTest {
 public:
  template <typename Fn>
  Fn Op(const char* name) const {
    return Export<Fn>(name);
  }
  // The driver calls since the mark, string traffic as "W ...", others by name.
  Strings DriverCalls() const {
    Strings out;
    for (const auto& e : znsim::Hub::Get().JournalSince(mark_)) {
      // Direct VISA calls are filtered out here, so the expected lists name driver calls only.
      if (e.road != znsim::Road::Driver) continue;
      if (e.function == "KMC_WriteString") out.push_back("W " + e.data);
      else if (e.function == "KMC_QueryString") out.push_back("Q " + e.data);
      else if (e.function == "KMC_QueryBool") out.push_back("B " + e.data);
      else if (e.function == "KMC_QueryLong") out.push_back("L " + e.data);
      else out.push_back(e.function);
    }
    return out;
  }
};

// Return values of 0 and above count as success, since failures such as -201 are negative; the
// call's text is printed when it fails.
#define ZN_EXPECT_OK(call) EXPECT_GE((call), 0) << #call

const std::vector<Scenario>& Scenarios() {
  static const std::vector<Scenario> scenarios = {
      {"power", 1, {"KMC_InitWithOptions", "KMC_ConfigureScpiCommandTermination", "KMC_GetIOSession"},
       Strings{"W SYST:REM", "W OUTP 0"},
       [](KmTest& t, CObject* o) {
         // The cast is unchecked. It is valid because the only caller, the HostOrder test, passes
         // itself.
         auto& h = static_cast<HostOrder&>(t);
         ZN_EXPECT_OK(h.Op<Text2>("KorPow_SetVoltage")(o, "", "12"));
         ZN_EXPECT_OK(h.Op<Text1>("KorPow_SetCurrRange")(o, "5"));
         ZN_EXPECT_OK(h.Op<Text1>("KorPow_SetOutputState")(o, "1"));
       },
       {"W VOLT 12", "W CURR:LIM 5", "W OUTP 1"},
       {"W VOLT 12", "W CURR:RANG 5", "W OUTP 1"}},
      {"load", 2, {"KMC_InitWithOptions", "KMC_ConfigureScpiCommandTermination"}, std::nullopt,
       [](KmTest& t, CObject* o) {
         auto& h = static_cast<HostOrder&>(t);
         char info[256] = {};
         int type = 0;
         ZN_EXPECT_OK(h.Op<Out1>("ZnGetInstrInfo")(o, info));
         ZN_EXPECT_OK(h.Op<int32_t (*)(CObject*, int*)>("ZnGetProductType")(o, &type));
       },
       {"Q *IDN?", "Q PROD:TYPE?"},
       {"Q *IDN?", "Q PROD:TYPE?"}},
      {"meter", 4, {"KMC_InitWithOptions", "KMC_ConfigureScpiCommandTermination"}, std::nullopt,
       [](KmTest& t, CObject* o) {
         char info[256] = {};
         ZN_EXPECT_OK(static_cast<HostOrder&>(t).Op<Out1>("ZnGetInstrInfo")(o, info));
       },
       {"Q *IDN?"},
       {"Q *IDN?"}},
      {"digital I/O", 3, {"KMC_InitWithOptions", "KMC_ConfigureScpiCommandTermination"}, Strings{},
       [](KmTest& t, CObject* o) {
         auto& h = static_cast<HostOrder&>(t);
         ZN_EXPECT_OK(h.Op<Int1>("KorIO_SetPwmState")(o, 1));  // the host's channel
         // Up to here the channel is the 1 from SetChannel's "CH1", hence "IO:PWM 1,1". The
         // selection makes it 2 for the frequency, hence "IO:PWM:FREQ 2,500";
         // KorIO_WriteSignalOutput takes its channel as an argument.
         ZN_EXPECT_OK(h.Op<Int1>("KorIO_SelectChannel")(o, 2));
         ZN_EXPECT_OK(h.Op<Text1>("KorIO_SetPwmFreq")(o, "500"));
         ZN_EXPECT_OK(h.Op<IntInt>("KorIO_WriteSignalOutput")(o, 2, 1));
       },
       {"W IO:PWM 1,1", "W IO:SELECT 2", "W IO:PWM:FREQ 2,500", "W IO:STAT 2,1"},
       {"W IO:PWM 1,1", "W IO:SELECT 2", "W IO:PWM:FREQ 2,500", "W IO:OUTPut:LEVel 2,HIGH"}},
      {"signal source", 8, {"KMC_InitWithOptions", "KMC_ConfigureScpiCommandTermination"}, Strings{},
       [](KmTest& t, CObject* o) {
         auto& h = static_cast<HostOrder&>(t);
         char state[100] = {};
         ZN_EXPECT_OK(h.Op<Text1>("KorSig_SetArbFunction")(o, "VOLT"));
         ZN_EXPECT_OK(h.Op<Text1>("KorSig_SetArbRepeat")(o, "3"));
         ZN_EXPECT_OK(h.Op<NoArg>("KorSig_Trigger")(o));
         ZN_EXPECT_OK(h.Op<Out1>("KorSig_GetArbState")(o, state));
         EXPECT_STREQ(state, "1");
       },
       {"W ARB:FUNC:TYPE VOLT", "W ARB:COUN 3", "W TRIG:ARB", "B ARB?"},
       {"W ARB:FUNC VOLT", "W ARB:COUN 3", "W TRIG:ARB", "B ARB?"}},
  };
  return scenarios;
}

TEST_P(HostOrder, EveryClassInTheHostsOrder) {
  for (const Scenario& s : Scenarios()) {
    CObject* o = Object(s.kind);
    Mark();
    Export<Wide>("SetType")(o, Is3300() ? L"KM3300" : L"KM2100");
    Export<Wide>("SetChannel")(o, L"CH1");
    ASSERT_EQ(Export<LoadDriverFn>("LoadDriver")(o, L"KMC"), 1) << s.label;
    const std::wstring options = Is3300() ? L"Model=km3300_power" : L"";
    EXPECT_EQ(Export<Init>("ZnInitWithOptions")(o, WideText(kSerial).c_str(), 1, 0, options.c_str(), L""), 0) << s.label;
    EXPECT_EQ(DriverCalls(), s.opening) << s.label;
    Mark();
    ZN_EXPECT_OK(Export<NoArg>("ZnPreConfig")(o));
    // The traffic is compared only where the scenario states it; the success of ZnPreConfig is
    // required for every class.
    if (s.preset) {
      EXPECT_EQ(DriverCalls(), *s.preset) << s.label;
    }
    Mark();
    s.operations(*this, o);
    EXPECT_EQ(DriverCalls(), Is3300() ? s.km3300 : s.km2100) << s.label;
    Mark();
    const ViSession vi = Export<GetSession>("GetSession")(o);
    EXPECT_EQ(znsim::Hub::Get().ResourceOf(vi), kSerial);
    // Closing before the next scenario matters because all five classes use the same serial
    // resource in turn.
    EXPECT_EQ(Export<NoArg>("ZnClose")(o), 0) << s.label;
    EXPECT_EQ(DriverCalls(), Strings{"KMC_close"}) << s.label;
    EXPECT_FALSE(znsim::Hub::Get().IsOpen(vi));
  }
}

INSTANTIATE_TEST_SUITE_P(Models, HostOrder, ::testing::ValuesIn(Libraries()), LibraryName);

}  // namespace
}  // namespace kmtest
