// The setters of an object's identity: each export changes its own value and nothing
// else of the object.
#include <functional>

#include "testlib_client.h"

namespace fwtest {
namespace {

using IdentitySetters = FormTest;

TEST_P(IdentitySetters, EachSetsItsOwnValue) {
  // The changes list just the keys that must differ afterwards; an empty list means the inspected
  // state must stay as it was.
  struct Row {
    const char* what;
    bool newerOnly;
    std::function<void(const Exports&, CObject*)> set;
    State changes;
  };
  // Null is not treated alike: SetType empties the type, while SetName leaves the name as it is.
  const std::vector<Row> rows = {
      {"SetType", false, [](const Exports& x, CObject* o) { x.SetType(o, L"Load"); }, {{"type", "Load"}}},
      {"SetType null", false, [](const Exports& x, CObject* o) { x.SetType(o, nullptr); }, {{"type", ""}}},
      {"SetName", true, [](const Exports& x, CObject* o) { x.SetName(o, L"Left"); }, {{"name", "Left"}}},
      {"SetName null", true, [](const Exports& x, CObject* o) { x.SetName(o, nullptr); }, {}},
      {"SetAddress", false, [](const Exports& x, CObject* o) { x.SetAddress(o, 17); }, {{"address", "17"}}},
      {"SetAddress negative", false, [](const Exports& x, CObject* o) { x.SetAddress(o, -3); }, {{"address", "-3"}}},
      {"SetSession", false, [](const Exports& x, CObject* o) { x.SetSession(o, 42); }, {}},
  };
  for (const Row& row : rows) {
    if (row.newerOnly && !F().newer) continue;
    SCOPED_TRACE(row.what);
    CObject* object = lib->NewObject(L"PSU", L"KMC");
    // The full state is taken first and overlaid with the row's changes, so a setter that also
    // touches another key fails the comparison.
    State expected = lib->Inspect(object);
    for (const auto& [key, value] : row.changes) expected[key] = value;
    row.set(X(), object);
    EXPECT_EQ(lib->Inspect(object), expected);
    // The session is not part of the inspected state, hence the extra query. The std::string makes
    // this a comparison of text rather than of pointers.
    EXPECT_EQ(X().GetSession(object), std::string(row.what) == "SetSession" ? 42u : 0u);
    EXPECT_EQ(X().GetLastStatus(object), zn::StatusInitial);
  }
}

TEST_P(IdentitySetters, SessionRoundTrip) {
  CObject* object = lib->NewObject();
  // The largest 32-bit value must come back unchanged, and the closing 0 shows that a session can
  // be cleared again.
  for (ViSession vi : {1u, 0xFFFFFFFFu, 0u}) {
    X().SetSession(object, vi);
    EXPECT_EQ(X().GetSession(object), vi);
  }
}

FW_BOTH_FORMS(IdentitySetters);

}  // namespace
}  // namespace fwtest
