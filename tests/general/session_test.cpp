// The session operations of the meter, the load and the power source, the placeholder
// setters of all eight classes, and the five classes that carry no traffic: calls in,
// driver traffic, results and the last status out.
#include <tuple>

#include "general/general_fixture.h"
#include "platform/visa.h"

namespace gentest {
namespace {

using Strings = std::vector<std::string>;
using Init = int32_t (*)(CObject*, const wchar_t*, unsigned short, unsigned short, const wchar_t*, const wchar_t*);
using NoArgs = int (*)(CObject*);
constexpr int kInitial = static_cast<int>(0xBFFA0000u);
constexpr int32_t kFail = -1073807343;

std::string Sections(const std::string& init) { return "<Initialization>" + init + "</Initialization>"; }
std::string Cmd(const std::string& write) { return "<Cmd Write=\"" + write + "\"/>"; }

class Session : public GeneralTest {
 protected:
  void SetUp() override {
    GeneralTest::SetUp();
    const std::string init = Sections(Cmd("*RST") + Cmd("INST _CH_") + Cmd("SENS:TC _TC_"));
    std::string classes;
    for (const char* name : {"DMM", "Load", "Power", "IO", "Signal", "PM", "DSO", "Analyzer"}) classes += ClassXml(name, init);
    WriteDevice("Dev", DeviceXml("Dev", classes));
    map_ = Objects(L"Dev");
    ASSERT_EQ(map_.size(), 8u);
  }
  CObject* At(int kind) const { return map_.at(kind); }
  int Call(const char* name, int kind) const { return Export<NoArgs>(name)(At(kind)); }
  int LoadDriver(int kind, const wchar_t* name) const {
    return Export<int (*)(CObject*, const wchar_t*)>("LoadDriver")(At(kind), name);
  }
  int32_t InitWith(int kind, const wchar_t* resource, unsigned short idQuery = 0, unsigned short reset = 0,
                   const wchar_t* options = kModelOption) const {
    return Export<Init>("ZnInitWithOptions")(At(kind), resource, idQuery, reset, options, L"ignored");
  }
  void SetChannel(int kind, const wchar_t* text) const {
    Export<void (*)(CObject*, const wchar_t*)>("SetChannel")(At(kind), text);
  }
  int SetMappingType(int kind, const wchar_t* text) const {
    return Export<int (*)(CObject*, const wchar_t*)>("SetMappingType")(At(kind), text);
  }
  int ProductType(int kind, int* type) const {
    return Export<int (*)(CObject*, int*)>("ZnGetProductType")(At(kind), type);
  }

  WrapperObjectMap map_;
};

constexpr int kDriven[] = {4, 2, 1};
constexpr int kThin[] = {3, 5, 6, 7, 8};

TEST_F(Session, HostOrderOnEachDrivenClass) {
  for (int kind : kDriven) {
    SCOPED_TRACE(kind);
    Export<void (*)(CObject*, const wchar_t*)>("SetType")(At(kind), L"GEN");
    SetChannel(kind, L"CH2");
    EXPECT_EQ(SetMappingType(kind, L"k"), 0);
    Mark();
    EXPECT_EQ(LoadDriver(kind, L" KMC "), 1);
    EXPECT_NE(Export<void* (*)(CObject*)>("GetDriverHandle")(At(kind)), nullptr);
    EXPECT_EQ(InitWith(kind, kLanW, 1, 1), 0);
    EXPECT_NE(Export<ViSession (*)(CObject*)>("GetSession")(At(kind)), 0u);
    EXPECT_EQ(Call("ZnPreConfig", kind), 0);
    EXPECT_EQ(LastStatus(At(kind)), 0);
    EXPECT_EQ(Call("ZnClose", kind), 0);
    const Strings expected = {
        "KMC_InitWithOptions resource=\"TCPIP0::10.3.3.3::INSTR\" idQuery=1 reset=1 options=\"Model=general_scpi\"",
        "KMC_ConfigureScpiCommandTermination enable=1 termChar=10",
        "W *RST",
        "W INST CH2",
        "W SENS:TC k",
        "KMC_close ",
    };
    EXPECT_EQ(Traffic(true), expected);
    // The session value stays; the driver stays loaded and answers for the closed session.
    EXPECT_NE(Export<ViSession (*)(CObject*)>("GetSession")(At(kind)), 0u);
    EXPECT_EQ(Call("ZnPreConfig", kind), znsim::Hub::kNoSession);
    EXPECT_EQ(LastStatus(At(kind)), znsim::Hub::kNoSession);
    EXPECT_EQ(DeviceFunction(At(kind)), kind == 1 ? 1 : 2);
  }
}

TEST_F(Session, WithoutDriverOrSession) {
  for (int kind : kDriven) {
    SCOPED_TRACE(kind);
    int type = 77;
    EXPECT_EQ(DeviceFunction(At(kind)), kind == 1 ? 1 : 2);
    EXPECT_EQ(InitWith(kind, kLanW), -201);
    EXPECT_EQ(Call("ZnClose", kind), -201);
    EXPECT_EQ(ProductType(kind, &type), -201);
    EXPECT_EQ(LastStatus(At(kind)), kInitial);
    // The engine's own refusal is stored.
    EXPECT_EQ(Call("ZnPreConfig", kind), -201);
    EXPECT_EQ(LastStatus(At(kind)), -201);
    // A driver without a session: still nothing reaches it.
    EXPECT_EQ(LoadDriver(kind, L"KMC"), 1);
    EXPECT_EQ(ProductType(kind, &type), -201);
    EXPECT_EQ(Call("ZnPreConfig", kind), -201);
    EXPECT_EQ(Traffic(true), Strings{});
    // A session set directly serves as one opened by ZnInitWithOptions.
    Export<void (*)(CObject*, ViSession)>("SetSession")(At(kind), 12345);
    EXPECT_EQ(ProductType(kind, &type), 0);
    EXPECT_EQ(type, 77);  // written nothing
    EXPECT_EQ(LastStatus(At(kind)), -201);
  }
}

TEST_F(Session, LoadDriverOutcomes) {
  struct Case {
    const wchar_t* name;
    int result;
    bool loaded;
  };
  const Case cases[] = {{L"KMC", 1, true}, {L"kmc.DLL", 0, false}, {L"Missing", 0, false}, {L"", -201, false},
                        {L"  ", -201, false}, {nullptr, -201, false}, {L"../IVIDrivers/KMC", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    EXPECT_EQ(LoadDriver(4, L"KMC"), 1);
    EXPECT_EQ(LoadDriver(4, c.name), c.result);
    EXPECT_EQ(Export<void* (*)(CObject*)>("GetDriverHandle")(At(4)) != nullptr, c.loaded);
    // After a failed load every operation that needs the driver answers -201.
    EXPECT_EQ(InitWith(4, kLanW), c.loaded ? 0 : -201);
  }
}

TEST_F(Session, LogAndDebugLines) {
  using Log = std::tuple<int, std::wstring, std::wstring>;
  auto logs = [] {
    std::vector<Log> out;
    for (const znsim::LogLine& l : znsim::Hub::Get().Logs()) out.emplace_back(l.level, l.source, l.text);
    znsim::Hub::Get().ClearLogs();
    return out;
  };
  const std::wstring driver = folder_->WidePath() + L"/IVIDrivers/KMC.dll";
  for (int kind : kDriven) {
    SCOPED_TRACE(kind);
    Export<void (*)(CObject*, const wchar_t*)>("SetType")(At(kind), L"GEN");
    logs();
    EXPECT_EQ(LoadDriver(kind, L" KMC "), 1);
    EXPECT_EQ(logs(), (std::vector<Log>{{1, L"GEN", L"Load driver \"" + driver + L"\" successfully!"}}));
    EXPECT_EQ(LoadDriver(kind, L"Missing"), 0);
    EXPECT_EQ(logs(), (std::vector<Log>{{3, L"GEN", L"Load driver \"Missing.dll\" unsuccessfully!"}}));
    EXPECT_EQ(LoadDriver(kind, L" "), -201);
    EXPECT_EQ(logs(), (std::vector<Log>{{3, L"GEN", L"Driver name is empty."}}));
    // Opening, preparing and closing write no line of their own; the attributes of the
    // newer form (the synchro lock's debug line among them) do nothing here.
    EXPECT_EQ(LoadDriver(kind, L"KMC"), 1);
    logs();
    EXPECT_EQ(InitWith(kind, kLanW), 0);
    EXPECT_EQ(Call("ZnPreConfig", kind), 0);
    EXPECT_EQ(Export<int (*)(CObject*, int, void*)>("ZnSetAttribute")(At(kind), 611, reinterpret_cast<void*>(7)), 0);
    EXPECT_EQ(Call("ZnClose", kind), 0);
    EXPECT_EQ(logs(), std::vector<Log>{});
    EXPECT_EQ(znsim::Hub::Get().DebugLines(), std::vector<std::wstring>{});
  }
}

TEST_F(Session, ADriverWithoutTheEntriesItNeeds) {
  folder_->Link(std::string(ZN_KMC_VARIANTS_DIR) + "/basic/KMC.dll", "IVIDrivers", "Basic.dll");
  // The first twelve entries only: the session opens, nothing can be written.
  EXPECT_EQ(LoadDriver(2, L"Basic"), 1);
  EXPECT_EQ(InitWith(2, kLanW), 0);
  EXPECT_EQ(Call("ZnPreConfig", 2), -201);
  EXPECT_EQ(LastStatus(At(2)), -201);
  EXPECT_EQ(Call("ZnClose", 2), 0);
  EXPECT_EQ(Traffic(true), (Strings{"KMC_InitWithOptions resource=\"TCPIP0::10.3.3.3::INSTR\" idQuery=0 reset=0 "
                                    "options=\"Model=general_scpi\"",
                                    "KMC_close "}));
}

TEST_F(Session, InitWithOptionsStatusAndTexts) {
  EXPECT_EQ(LoadDriver(1, L"KMC"), 1);
  FailNext("KMC_InitWithOptions", kFail);
  EXPECT_EQ(InitWith(1, kLanW), kFail);
  EXPECT_EQ(LastStatus(At(1)), kFail);
  EXPECT_EQ(InitWith(1, nullptr, 0, 0, nullptr), static_cast<int32_t>(0xBFFF0011u));
  // Wide texts reach the driver in the ANSI code page.
  EXPECT_EQ(InitWith(1, L"TCPIP0::h\u00f6st\u20ac::INSTR"), 0);
  const Strings expected = {
      "KMC_InitWithOptions resource=\"TCPIP0::10.3.3.3::INSTR\" idQuery=0 reset=0 options=\"Model=general_scpi\"",
      "KMC_ConfigureScpiCommandTermination enable=1 termChar=10",
      "KMC_InitWithOptions resource=null idQuery=0 reset=0 options=null",
      "KMC_ConfigureScpiCommandTermination enable=1 termChar=10",
      "KMC_InitWithOptions resource=\"TCPIP0::h\xF6st?::INSTR\" idQuery=0 reset=0 options=\"Model=general_scpi\"",
      "KMC_ConfigureScpiCommandTermination enable=1 termChar=10",
  };
  EXPECT_EQ(Traffic(true), expected);
}

TEST_F(Session, PlaceholderTextsOfTheSetters) {
  struct Case {
    const wchar_t* channel;
    const wchar_t* mapping;
    std::string inst;
    std::string tc;
  };
  const std::wstring longText(100000, L'9');
  const std::wstring fits(49, L'7');
  const Case cases[] = {
      {L"CH2", L"K", "INST CH2", "SENS:TC K"},
      {L" ch3 ", L"kk", "INST  ch3 ", "SENS:TC kk"},  // kept as given, also a letter SetMappingType refuses
      {L"50%d", L"%n", "INST 50%d", "SENS:TC %n"},
      {nullptr, nullptr, "INST ", "SENS:TC "},
      {longText.c_str(), longText.c_str(), "INST ", "SENS:TC "},  // too long for the text: none, never cut
      {fits.c_str(), L"T", "INST " + std::string(49, '7'), "SENS:TC T"},
      {L"\u00b5\u0416", L"J", "INST \xB5?", "SENS:TC J"},
  };
  for (int kind : kDriven) Open(At(kind));
  for (const Case& c : cases) {
    for (int kind : kDriven) {
      SCOPED_TRACE(kind);
      SetChannel(kind, c.channel);
      SetMappingType(kind, c.mapping);
      Mark();
      EXPECT_EQ(Call("ZnPreConfig", kind), 0);
      EXPECT_EQ(Traffic(), (Strings{"W *RST", "W " + c.inst, "W " + c.tc}));
    }
  }
}

TEST_F(Session, TheMetersThermocoupleLeavesTheText) {
  Open(At(4));
  SetMappingType(4, L"K");
  EXPECT_EQ(Export<int (*)(int, CObject*, const char*)>("KorDMM_SetThermocouple")(4, At(4), "T-type"), 0);
  Mark();
  EXPECT_EQ(Call("ZnPreConfig", 4), 0);
  EXPECT_EQ(Traffic(), (Strings{"W *RST", "W INST ", "W SENS:TC K"}));
}

TEST_F(Session, InitializationStopsAtAFailureAndSleepsOnTheClock) {
  LoadLibrary();
  WriteDevice("Dev", DeviceXml("Dev", ClassXml("Power", Sections(Cmd("*RST") + Cmd("_Delay_ 250") + Cmd("OUTP 1")))));
  map_ = Objects(L"Dev");
  Open(At(1));
  znsim::Hub::Get().UseTestClock(true);
  const int64_t start = znsim::Hub::Get().NowNs();
  EXPECT_EQ(Call("ZnPreConfig", 1), 0);
  EXPECT_EQ(znsim::Hub::Get().NowNs() - start, 250'000'000);
  EXPECT_EQ(Traffic(), (Strings{"W *RST", "W OUTP 1"}));
  Mark();
  FailNext("KMC_WriteString", kFail);
  EXPECT_EQ(Call("ZnPreConfig", 1), kFail);
  EXPECT_EQ(LastStatus(At(1)), kFail);
  EXPECT_EQ(Traffic(), Strings{"W *RST"});
}

TEST_F(Session, TheFiveThinClassesKeepTheirDefaults) {
  for (int kind : kThin) {
    SCOPED_TRACE(kind);
    int type = 5;
    SetChannel(kind, L"CH4");
    EXPECT_EQ(SetMappingType(kind, L"E"), 0);
    // The driver loads, but no entry is bound and no session opens.
    EXPECT_EQ(LoadDriver(kind, L"KMC"), 1);
    EXPECT_NE(Export<void* (*)(CObject*)>("GetDriverHandle")(At(kind)), nullptr);
    EXPECT_EQ(InitWith(kind, kLanW), 500);
    EXPECT_EQ(Export<ViSession (*)(CObject*)>("GetSession")(At(kind)), 0u);
    EXPECT_EQ(Call("ZnPreConfig", kind), 500);
    EXPECT_EQ(Call("ZnClose", kind), 500);
    EXPECT_EQ(ProductType(kind, &type), 500);
    EXPECT_EQ(DeviceFunction(At(kind)), 255);
    EXPECT_EQ(LastStatus(At(kind)), kInitial);
    EXPECT_EQ(Traffic(true), Strings{});
  }
}

}  // namespace
}  // namespace gentest
