// The order of the calls the generic operations make on the shared library and the
// extension module: the whole journal of one call, road and function, in order.
#include <functional>

#include "extension_fixture.h"

namespace fwtest {
namespace {

using CallOrder = ExtensionTest;
// The earlier form has no peers.
using CallOrderPeers = ExtensionTest;
using Strings = std::vector<std::string>;

Strings JournalCalls() {
  Strings out;
  for (const auto& e : znsim::Hub::Get().Journal())
    out.push_back(std::string(znsim::RoadName(e.road)) + " " + e.function);
  return out;
}

TEST_P(CallOrder, OfEachGenericOperation) {
  folder.Link(kEmptyDriver, "IVIDrivers", "drv.dll");
  const std::string dir = "shared GetCurrModulDir", log = "shared WriteLog";
  const std::string info = "extension SetDeviceInfoEx";
  using Step = std::function<void(const Exports&, CObject*)>;
  const Step none = [](const Exports&, CObject*) {};
  const Step loadExt = [&](const Exports& x, CObject* o) { x.LoadExtendedLib(o, F().extension); };
  struct Row {
    const char* what;
    Step prepare;
    Step call;
    Strings newer;
    Strings earlier;
  };
  const std::vector<Row> rows = {
      {"driver name empty", none, [](const Exports& x, CObject* o) { x.LoadDriver(o, L" "); }, {log}, {log}},
      {"driver in the folder", none, [](const Exports& x, CObject* o) { x.LoadDriver(o, L"drv"); }, {dir, log},
       {dir, log}},
      {"driver missing", none, [](const Exports& x, CObject* o) { x.LoadDriver(o, L"nodrv"); }, {dir, log},
       {dir, log}},
      {"extension loaded", none, loadExt, {dir, log, info}, {dir, log}},
      {"extension without SetDeviceInfoEx", none,
       [](const Exports& x, CObject* o) { x.LoadExtendedLib(o, "ExtPlain"); }, {dir, log}, {dir, log}},
      {"extension missing", none, [](const Exports& x, CObject* o) { x.LoadExtendedLib(o, "ExtMissing"); },
       {dir, log}, {dir, log}},
      {"extension of the same name", loadExt, loadExt, {}, {}},
      {"extension name empty", loadExt, [](const Exports& x, CObject* o) { x.LoadExtendedLib(o, ""); }, {},
       {dir, log}},
      {"ExecCmdEx with module", loadExt, [](const Exports& x, CObject* o) { x.ExecCmdEx(o, 1, 2, 3, 4, 5); },
       {"extension ExecCmdEx"}, {"extension ExecCmdEx"}},
      {"ExecCmdEx without module", none, [](const Exports& x, CObject* o) { x.ExecCmdEx(o, 1, 2, 3, 4, 5); },
       {log}, {}},
      {"back-up", loadExt, [](const Exports& x, CObject* o) { x.ZnSetAttribute(o, 1200, nullptr); },
       {"extension BackupEx"}, {"extension BackupEx"}},
      {"dispose", loadExt, [](const Exports& x, CObject* o) { x.ZnSetAttribute(o, 1202, nullptr); },
       {"extension DisposeEx"}, {"extension DisposeEx"}},
      {"close", loadExt, [](const Exports& x, CObject* o) { x.ZnClose(o); }, {"debug OutputDebugString"}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CObject* object = lib->NewObject();
    X().SetChannel(object, L"CH2");
    row.prepare(X(), object);
    znsim::Hub::Get().ClearJournal();
    row.call(X(), object);
    EXPECT_EQ(JournalCalls(), F().newer ? row.newer : row.earlier);
  }
}

// Null name: each peer loads the module in turn, its log line before its SetDeviceInfoEx.
TEST_P(CallOrderPeers, OneAfterTheOther) {
  CObject* object = lib->NewObject();
  CObject* peer1 = lib->NewObject();
  CObject* peer2 = lib->NewObject();
  ASSERT_EQ(X().ZnSetAttribute(object, 612, peer1), 1);
  ASSERT_EQ(X().ZnSetAttribute(object, 612, peer2), 1);
  ASSERT_EQ(X().LoadExtendedLib(object, F().extension), 1);
  znsim::Hub::Get().ClearJournal();
  EXPECT_EQ(X().LoadExtendedLib(object, nullptr), 1);
  const Strings one = {"shared GetCurrModulDir", "shared WriteLog", "extension SetDeviceInfoEx"};
  Strings both = one;
  both.insert(both.end(), one.begin(), one.end());
  EXPECT_EQ(JournalCalls(), both);
}

FW_BOTH_FORMS(CallOrder);
FW_NEWER_FORM(CallOrderPeers);

}  // namespace
}  // namespace fwtest
