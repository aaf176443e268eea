// What a new object answers before anything was set, and that none of these answers
// stores a status or writes into the caller's buffers.
#include <cstring>
#include <functional>

#include "testlib_client.h"

namespace fwtest {
namespace {

using NewObject = FormTest;

// One call on an untouched object with the answer expected from either form. The rows are filled
// by position, newer before earlier; swapping the two would go unnoticed except where they differ.
struct Answer {
  const char* call;
  int64_t newer;
  int64_t earlier;
  std::function<int64_t(const Exports&, CObject*)> run;
};

// Handed to the calls that take an output pointer. The test fills them with known values to show
// that the base answers without writing there.
char g_text[64];
int g_type;

// ZnClose is the one row where the forms part: 0 in the newer, 500 in the earlier. The 500 of the
// other rows is the base's plain answer, distinct from the -201 given for a foreign handle.
const std::vector<Answer>& Answers() {
  static const std::vector<Answer> rows = {
      {"GetLastStatus", zn::StatusInitial, zn::StatusInitial,
       [](const Exports& x, CObject* o) { return x.GetLastStatus(o); }},
      {"ZnGetDeviceFunction", 255, 255, [](const Exports& x, CObject* o) { return x.ZnGetDeviceFunction(o); }},
      {"ZnGetAttribute", 500, 500, [](const Exports& x, CObject* o) { return x.ZnGetAttribute(o, 1, 2); }},
      {"ZnQueryStatus", 0, 0, [](const Exports& x, CObject* o) { return x.ZnQueryStatus(o, 1, 2, 3); }},
      {"ZnInitWithOptions", 500, 500,
       [](const Exports& x, CObject* o) { return x.ZnInitWithOptions(o, L"GPIB0::5::INSTR", 1, 1, L"", L""); }},
      {"ZnClose", 0, 500, [](const Exports& x, CObject* o) { return x.ZnClose(o); }},
      {"ZnPreConfig", 500, 500, [](const Exports& x, CObject* o) { return x.ZnPreConfig(o); }},
      {"ZnGetInstrInfo", 500, 500, [](const Exports& x, CObject* o) { return x.ZnGetInstrInfo(o, g_text); }},
      {"ZnGetInstrFuncMode", 500, 500, [](const Exports& x, CObject* o) { return x.ZnGetInstrFuncMode(o, g_text); }},
      {"ZnGetProductType", 500, 500, [](const Exports& x, CObject* o) { return x.ZnGetProductType(o, &g_type); }},
      {"ZnSwitchChannel", 500, 500, [](const Exports& x, CObject* o) { return x.ZnSwitchChannel(o, "CH1", 2); }},
      {"ZnSetDeviceFunction", 500, 500, [](const Exports& x, CObject* o) { return x.ZnSetDeviceFunction(o, 1); }},
      {"GetSession", 0, 0, [](const Exports& x, CObject* o) { return int64_t{x.GetSession(o)}; }},
      {"GetDriverHandle", 0, 0,
       [](const Exports& x, CObject* o) { return static_cast<int64_t>(x.GetDriverHandle(o) != nullptr); }},
  };
  return rows;
}

TEST_P(NewObject, Answers) {
  for (const Answer& row : Answers()) {
    SCOPED_TRACE(row.call);
    // A new object for the row, so that a closed object or a stored resource cannot colour the
    // answers that follow.
    CObject* object = lib->NewObject();
    std::memset(g_text, 'x', sizeof g_text);
    g_type = 12345;
    // Taken before the call; comparing it afterwards shows that asking changed nothing.
    const State before = lib->Inspect(object);

    EXPECT_EQ(row.run(X(), object), F().newer ? row.newer : row.earlier);
    EXPECT_EQ(X().GetLastStatus(object), zn::StatusInitial) << "the base stores no status";
    for (char c : g_text) ASSERT_EQ(c, 'x') << "caller buffer written";
    EXPECT_EQ(g_type, 12345);
    // ZnInitWithOptions is left out because it does change the state: it keeps the resource name.
    // strcmp is needed since equal literals need not share an address.
    if (std::strcmp(row.call, "ZnInitWithOptions") != 0) {
      EXPECT_EQ(lib->Inspect(object), before);
    }
  }
  // The log is read once after the whole table, as no row may write to it.
  EXPECT_TRUE(Logs().empty());
}

TEST_P(NewObject, KeepsTheFactoryTexts) {
  // The two factory texts are kept apart, the first as type and the second as driver. The channel
  // number and the channel text are separate values, "0" and empty. Mapping "0" is also what
  // SetMappingType gives for the letter B, so a new object cannot be told from one set to B.
  const State state = lib->Inspect(lib->NewObject(L"Power Supply", L"KMC"));
  EXPECT_EQ(state.at("type"), "Power Supply");
  EXPECT_EQ(state.at("driver"), "KMC");
  EXPECT_EQ(state.at("channel"), "0");
  EXPECT_EQ(state.at("channelText"), "");
  EXPECT_EQ(state.at("list"), "");
  EXPECT_EQ(state.at("mapping"), "0");
  EXPECT_EQ(state.at("resource"), "");
  EXPECT_EQ(state.at("extLoaded"), "0");
}

FW_BOTH_FORMS(NewObject);

}  // namespace
}  // namespace fwtest
