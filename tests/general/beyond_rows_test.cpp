// What the class tables do not say: the power source's instrument information, the
// operations that keep their default whatever the file holds, and the meter family's
// routing by kind between the classes of one device.
#include <cstring>
#include <functional>

#include "general/general_fixture.h"

namespace gentest {
namespace {

using Strings = std::vector<std::string>;
// Injected as a driver failure. The tests expect the same value back as the call's result and as
// the last status, so it has to differ from the -201, -1, 0 and 500 that the library answers by
// itself.
constexpr int32_t kFail = -1073807339;

// Key and format are pasted in unescaped: a quote, an ampersand or a less-than sign in either
// would break the XML of the device file.
std::string Write(const std::string& key, const std::string& fmt) {
  return "<Cmd Entry=\"" + key + "\" WriteFmt=\"" + fmt + "\" WFmtTypes=\"\"/>";
}
// The read format decides how much of the reply is kept. The default %s stops at white space;
// "%[^,]" stops at the first comma, so "ZN,GS1000,GS000042,2.10" gives "ZN".
std::string Query(const std::string& key, const std::string& fmt, const std::string& read = "%s") {
  return "<Cmd Entry=\"" + key + "\" WriteFmt=\"" + fmt + "\" WFmtTypes=\"\" ReadFmt=\"" + read + "\" RFmtTypes=\"\"/>";
}

// A power source whose file does hold a ZnGetInstrInfo entry. Its command is BOGUS?, so an answer
// taken from the file would show in the traffic.
class PowerInstrInfo : public GeneralTest {
 protected:
  void SetUp() override {
    GeneralTest::SetUp();
    WriteDevice("Dev", DeviceXml("Dev", ClassXml("Power", "<Query>" + Query("ZnGetInstrInfo", "BOGUS?") + "</Query>")));
    // The device file is written before the objects of that device are requested. Kind 1 is the
    // power source.
    power_ = Objects(L"Dev").at(1);
  }
  int32_t Info(char* buffer) { return Export<int32_t (*)(CObject*, char*)>("ZnGetInstrInfo")(power_, buffer); }
  CObject* power_ = nullptr;
};

TEST_F(PowerInstrInfo, AsksIdnWhateverTheFileHolds) {
  char info[256] = "untouched";
  // Before Open the call answers -201 and sends nothing: the traffic checked below holds one query
  // for two calls.
  EXPECT_EQ(Info(info), -201);
  EXPECT_STREQ(info, "untouched");
  Open(power_);
  EXPECT_EQ(Info(info), 0);
  EXPECT_STREQ(info, "ZN,GS1000,GS000042,2.10");
  // A "Q" line is a single query call of the driver. An operation that goes through an entry of
  // the file leaves a "W" and an "R" line instead, as the meter does further down.
  EXPECT_EQ(Traffic(), Strings{"Q *IDN?"});
  // A failure leaves the caller's buffer and is the last status.
  std::strcpy(info, "untouched");
  // The failure hits one call only; the next query answers 0 again.
  FailNext("KMC_QueryString", kFail);
  EXPECT_EQ(Info(info), kFail);
  EXPECT_EQ(LastStatus(power_), kFail);
  EXPECT_STREQ(info, "untouched");
  // A long identity is cut to what the reply buffer holds.
  znsim::Hub::Get().ScriptReply(kLan, "*IDN?", std::string(400, 'i'));
  // The letter G does not occur in the reply, so a write beyond its end is visible. Of the 400
  // letters scripted, 255 arrive at indexes 0 to 254, the terminator takes 255, and index 257 must
  // still hold G.
  char wide[512];
  std::memset(wide, 'G', sizeof wide);
  EXPECT_EQ(Info(wide), 0);
  EXPECT_EQ(std::string(wide), std::string(255, 'i'));
  EXPECT_EQ(wide[257], 'G');
  EXPECT_EQ(Info(nullptr), 0);
}

// Linked as Basic.dll in IVIDrivers, the variant is found by LoadDriver as "Basic". Loading and
// initialising succeed, so the -201 comes from the query alone. The last status keeps the 0,
// whereas a failing driver call would be recorded there.
TEST_F(PowerInstrInfo, NeedsTheDriversQueryEntry) {
  folder_->Link(std::string(ZN_KMC_VARIANTS_DIR) + "/basic/KMC.dll", "IVIDrivers", "Basic.dll");
  ASSERT_EQ(Export<int (*)(CObject*, const wchar_t*)>("LoadDriver")(power_, L"Basic"), 1);
  using Init = int32_t (*)(CObject*, const wchar_t*, unsigned short, unsigned short, const wchar_t*, const wchar_t*);
  ASSERT_EQ(Export<Init>("ZnInitWithOptions")(power_, kLanW, 0, 0, kModelOption, L""), 0);
  char info[256] = "untouched";
  EXPECT_EQ(Info(info), -201);
  EXPECT_EQ(LastStatus(power_), 0);
  EXPECT_STREQ(info, "untouched");
}

TEST_F(GeneralTest, InstrInfoOfTheMeterAndTheLoadIsTheirEntry) {
  // The load's class is left empty, so its operation finds no entry and answers 500.
  WriteDevice("Dev", DeviceXml("Dev", ClassXml("DMM", "<Query>" + Query("ZnGetInstrInfo", "*IDN?", "%[^,]") + "</Query>") +
                                          ClassXml("Load", "")));
  const WrapperObjectMap map = Objects(L"Dev");
  Open(map.at(4));
  Open(map.at(2));
  auto info = Export<int32_t (*)(CObject*, char*)>("ZnGetInstrInfo");
  char meter[256] = "untouched", load[256] = "untouched";
  EXPECT_EQ(info(map.at(4), meter), 0);
  EXPECT_STREQ(meter, "ZN");
  EXPECT_EQ(info(map.at(2), load), 500);
  EXPECT_STREQ(load, "untouched");
  // Here the 500 of a missing entry becomes the last status. The default operations of the next
  // test also answer 500 but leave the last status alone.
  EXPECT_EQ(LastStatus(map.at(2)), 500);
  EXPECT_EQ(Traffic(), (Strings{"W *IDN?", "R ZN,GS1000,GS000042,2.10\n"}));
}

// One operation of each group that keeps its default, each with an entry in the file.
struct DefaultCase {
  // Selects the object in the map. A routed export also takes the kind as its first argument, and
  // the two have to agree.
  int kind;
  const char* key;
  std::function<int(const zntest::Library&, CObject*)> call;
  int result = 500;
};

// Gives the default operations entries they could use, then shows that results, last status,
// output arguments and traffic are the same as if the file held none.
TEST_F(GeneralTest, TheDefaultGroupsIgnoreTheFile) {
  using T = const char*;
  char buf[256] = "untouched", second[256] = "untouched";
  int word[2] = {7, 7};
  // The inner function copies name, because that parameter is gone once the helper returns, but
  // refers to buf, so that the check at the end sees the very array the exports were given.
  auto o = [&](const char* name) {
    return [=, &buf](const zntest::Library& l, CObject* h) { return l.Get<int (*)(CObject*, char*)>(name)(h, buf); };
  };
  auto t = [](const char* name) {
    return [=](const zntest::Library& l, CObject* h) { return l.Get<int (*)(CObject*, T)>(name)(h, "1"); };
  };
  auto v = [](const char* name) {
    return [=](const zntest::Library& l, CObject* h) { return l.Get<int (*)(CObject*, intptr_t)>(name)(h, 0); };
  };
  auto none = [](const char* name) {
    return [=](const zntest::Library& l, CObject* h) { return l.Get<int (*)(CObject*)>(name)(h); };
  };
  auto routed = [](const char* name, int kind) {
    return [=](const zntest::Library& l, CObject* h) { return l.Get<int (*)(int, CObject*)>(name)(kind, h); };
  };
  auto status = [&](const char* name) {
    return [=, &word](const zntest::Library& l, CObject* h) {
      return l.Get<int (*)(CObject*, int, int, int*)>(name)(h, -1, -1, word);
    };
  };
  const std::vector<DefaultCase> cases = {
      {2, "KorLoad_GetFactSn", o("KorLoad_GetFactSn")},
      {2, "KorLoad_GetChanId",
       [&](const zntest::Library& l, CObject* h) { return l.Get<int (*)(CObject*, char*, char*)>("KorLoad_GetChanId")(h, buf, second); }},
      {2, "KorLoad_SetLedRange", v("KorLoad_SetLedRange")},
      {2, "KorLoad_SetListState", t("KorLoad_SetListState")},
      {2, "KorLoad_SetTranState", t("KorLoad_SetTranState")},
      {2, "KorLoad_GetStatQuesCond", o("KorLoad_GetStatQuesCond")},
      {2, "KorDMM_ClearCapacity", routed("KorDMM_ClearCapacity", 2)},
      {2, "KorLoad_QueryStatus", status("KorLoad_QueryStatus"), 0},
      {1, "KorPow_GetFactSn", o("KorPow_GetFactSn")},
      {1, "KorPow_SetPhase",
       [](const zntest::Library& l, CObject* h) { return l.Get<int (*)(CObject*, intptr_t, intptr_t)>("KorPow_SetPhase")(h, 0, 0); }},
      {1, "KorPow_SetListState", t("KorPow_SetListState")},
      {1, "KorPow_SequenceSave", none("KorPow_SequenceSave")},
      {1, "KorPow_SetListSdState",
       [](const zntest::Library& l, CObject* h) { return l.Get<int (*)(CObject*, intptr_t, intptr_t)>("KorPow_SetListSdState")(h, 0, 0); }},
      {1, "KorPow_SetStepMode", v("KorPow_SetStepMode")},
      {1, "KorPow_SetBnc", v("KorPow_SetBnc")},
      {1, "KorPow_GetStatOperCond", o("KorPow_GetStatOperCond")},
      {1, "KorDMM_ClearTrace", routed("KorDMM_ClearTrace", 1)},
      {1, "KorPow_QueryStatus", status("KorPow_QueryStatus"), 0},
  };
  // The generic operations the driven classes leave as they are.
  const std::vector<std::function<int(const zntest::Library&, CObject*)>> generic = {
      [&](const zntest::Library& l, CObject* h) { return l.Get<int (*)(CObject*, char*)>("ZnGetInstrFuncMode")(h, buf); },
      [](const zntest::Library& l, CObject* h) { return l.Get<int (*)(CObject*, int)>("ZnSetDeviceFunction")(h, 1); },
      [](const zntest::Library& l, CObject* h) { return l.Get<int (*)(CObject*, intptr_t, intptr_t)>("ZnGetAttribute")(h, 0, 0); },
      [](const zntest::Library& l, CObject* h) { return l.Get<int (*)(CObject*, T, intptr_t)>("ZnSwitchChannel")(h, "1", 0); },
  };
  // Every key in both sections of every class; and a row that refuses its format, which
  // leaves -1 as the last status for the defaults to keep.
  std::string writes = Write("KorLoad_Rst", "%d") + Write("KorPow_Rst", "%d") + Write("KorDMM_StartPkVal", "%d");
  std::string queries;
  // The generic calls carry no names of their own, so their four keys are listed by hand; the loop
  // adds the rest.
  std::vector<std::string> keys = {"ZnGetInstrFuncMode", "ZnSetDeviceFunction", "ZnGetAttribute", "ZnSwitchChannel"};
  for (const DefaultCase& c : cases) keys.push_back(c.key);
  for (const std::string& key : keys) {
    writes += Write(key, key);
    queries += Query(key, key + "?");
  }
  // With both sections in all three classes, an operation that did consult the file would find an
  // entry wherever it looked.
  const std::string sections = "<Congfiguration>" + writes + "</Congfiguration><Query>" + queries + "</Query>";
  WriteDevice("Dev", DeviceXml("Dev", ClassXml("Load", sections) + ClassXml("Power", sections) + ClassXml("DMM", sections)));
  const WrapperObjectMap map = Objects(L"Dev");
  for (int kind : {1, 2, 4}) Open(map.at(kind));
  // These operations have no write argument, so the %d in their format has nothing to fill and the
  // row answers -1. No default answers -1, so a default that touched the last status would show.
  EXPECT_EQ(none("KorLoad_Rst")(*lib_, map.at(2)), -1);
  EXPECT_EQ(none("KorPow_Rst")(*lib_, map.at(1)), -1);
  EXPECT_EQ(Export<int (*)(int, CObject*)>("KorDMM_StartPkVal")(4, map.at(4)), -1);
  for (const DefaultCase& c : cases) {
    EXPECT_EQ(c.call(*lib_, map.at(c.kind)), c.result) << c.key;
    EXPECT_EQ(LastStatus(map.at(c.kind)), -1) << c.key;
  }
  for (int kind : {1, 2, 4})
    for (const auto& call : generic) {
      EXPECT_EQ(call(*lib_, map.at(kind)), 500) << kind;
      EXPECT_EQ(LastStatus(map.at(kind)), -1) << kind;
    }
  EXPECT_STREQ(buf, "untouched");
  EXPECT_STREQ(second, "untouched");
  EXPECT_EQ(word[0], 7);
  // Covers the three refused rows as well: they fail before anything is sent.
  EXPECT_EQ(Traffic(), Strings{});
}

TEST_F(GeneralTest, TheMeterFamilyRoutesByKind) {
  // The prefix names the class whose entry was used. With "POW" and the argument VOLT,
  // KorDMM_Measure sends "POW:MEAS:VOLT?".
  auto entries = [](const std::string& prefix) {
    return "<Query>" + Query("KorDMM_Measure", prefix + ":MEAS:%s?") + Query("KorDMM_Fetch", prefix + ":FETC:%s?") +
           "</Query><Congfiguration>" + Write("KorDMM_ClearTrace", prefix + ":TRAC:CLE") + "</Congfiguration>";
  };
  WriteDevice("Dev", DeviceXml("Dev", ClassXml("DMM", entries("DMM")) + ClassXml("Load", entries("LOAD")) +
                                          ClassXml("Power", entries("POW")) + ClassXml("PM", entries("PM"))));
  const WrapperObjectMap map = Objects(L"Dev");
  for (int kind : {1, 2, 4}) Open(map.at(kind));
  struct Case {
    const char* name;
    // The kind passed to the export; the next field is the kind of the object handed over with it.
    // They differ where a mismatch is tested.
    int kind;
    int object;
    int result;
    Strings traffic;
  };
  // For readings, kinds 0, 3 and 4 reach the meter and kind 6 the power meter. A handle of another
  // class answers -201, and neither that nor a default sends a command.
  const std::vector<Case> cases = {
      {"KorDMM_Measure", 4, 4, 0, {"W DMM:MEAS:VOLT?", "R 0\n"}},
      {"KorDMM_Measure", 0, 4, 0, {"W DMM:MEAS:VOLT?", "R 0\n"}},
      {"KorDMM_Measure", 3, 4, 0, {"W DMM:MEAS:VOLT?", "R 0\n"}},
      {"KorDMM_Measure", 1, 1, 0, {"W POW:MEAS:VOLT?", "R 0\n"}},
      {"KorDMM_Fetch", 2, 2, 0, {"W LOAD:FETC:VOLT?", "R 0\n"}},
      {"KorDMM_Measure", 1, 4, -201, {}},   // a meter is no power source
      {"KorDMM_Fetch", 4, 1, -201, {}},     // a power source is no meter
      {"KorDMM_Measure", 6, 6, 500, {}},    // the power meter's reading keeps its default
      {"KorDMM_Measure", 6, 4, -201, {}},
  };
  auto call = Export<int (*)(int, CObject*, const char*, char*)>("KorDMM_Measure");
  auto fetch = Export<int (*)(int, CObject*, const char*, char*)>("KorDMM_Fetch");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " kind " + std::to_string(c.kind) + " on " + std::to_string(c.object));
    // Limits the traffic compared below to this case.
    Mark();
    char answer[256] = "untouched";
    auto fn = std::string(c.name) == "KorDMM_Measure" ? call : fetch;
    EXPECT_EQ(fn(c.kind, map.at(c.object), "VOLT", answer), c.result);
    EXPECT_EQ(Traffic(), c.traffic);
  }
  // The trace group: the meter's own entry, the load's and the power source's default.
  auto clear = Export<int (*)(int, CObject*)>("KorDMM_ClearTrace");
  Mark();
  EXPECT_EQ(clear(4, map.at(4)), 0);
  EXPECT_EQ(clear(2, map.at(2)), 500);
  EXPECT_EQ(clear(1, map.at(1)), 500);
  EXPECT_EQ(clear(6, map.at(4)), 0);  // kind 6 reaches the meter for the trace group
  // The two lines come from the calls with kinds 4 and 6. The load and the power source sent
  // nothing, although their sections hold a KorDMM_ClearTrace entry.
  EXPECT_EQ(Traffic(), (Strings{"W DMM:TRAC:CLE", "W DMM:TRAC:CLE"}));
}

}  // namespace
}  // namespace gentest
