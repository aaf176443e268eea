// The attribute switch of ZnSetAttribute in each form: result, what changes in the
// object (and nothing else), the last status and the debug line.
#include <cstdio>
#include <optional>

#include "testlib_client.h"

namespace fwtest {
namespace {

using Attributes = FormTest;

// Switch passes the second object for Other and casts row.word for the two remaining kinds, so a
// Null row must keep its word at 0 to really send a null pointer.
enum class Value { Null, Word, Other };

// What one call should leave behind. A key missing from changes is expected to keep its old text,
// and an empty lastStatus stands for zn::StatusInitial.
struct Outcome {
  int result;
  State changes;                     // keys of ZnTest_Inspect that change
  std::optional<int32_t> lastStatus;  // when it is no longer the initial one
  std::vector<std::wstring> debug;
};

struct Row {
  const char* what;
  int id;
  Value value;
  intptr_t word;
  Outcome newer;
  Outcome earlier;
};

// The text is compared with the "user" entry of ZnTest_Inspect, so it must be written the way the
// library writes a pointer, here with %p.
std::string Ptr(intptr_t word) {
  char text[32];
  std::snprintf(text, sizeof text, "%p", reinterpret_cast<void*>(word));
  return text;
}

std::vector<Row> Rows() {
  // The outcome of an ignored call: result 0, no changed key, no new status and no debug line.
  const Outcome none{0, {}, {}, {}};
  std::vector<Row> rows = {
      {"543 sets the last status", 543, Value::Word, 0x1234, {1, {}, 0x1234, {}}, none},
      {"543 negative status", 543, Value::Word, -5, {1, {}, -5, {}}, none},
      {"600 on", 600, Value::Word, 2, {1, {{"linkedSync", "1"}}, {}, {}}, {1, {{"linkedSync", "1"}}, {}, {}}},
      {"600 off", 600, Value::Word, 0, {1, {}, {}, {}}, {1, {}, {}, {}}},
      {"601 expiry", 601, Value::Word, 515, {1, {{"expiry", "515"}}, {}, {}}, none},
      {"602 null", 602, Value::Null, 0, none, none},
      {"602 pointer", 602, Value::Word, 0x1234, {1, {{"user", Ptr(0x1234)}}, {}, {}},
       {1, {{"user", Ptr(0x1234)}}, {}, {}}},
      {"603 link", 603, Value::Other, 0, {1, {{"list", "2"}}, {}, {}}, {1, {{"list", "2"}}, {}, {}}},
      {"603 null", 603, Value::Null, 0, none, none},
      {"604 sync", 604, Value::Null, 0, {1, {{"sync", "1"}}, {}, {}}, {1, {{"sync", "1"}}, {}, {}}},
      {"608 simulate", 608, Value::Word, 1, {0, {{"simulate", "1"}}, {}, {}}, none},
      {"608 off", 608, Value::Word, 0, none, none},
      {"611 synchro lock", 611, Value::Word, 0xABCD,
       {1, {{"synchro", "43981"}}, {}, {L"[DriverWrapper] [Left] - Set Device Synchro Lock = 0x0000ABCD.\n"}}, none},
      {"612 peer", 612, Value::Other, 0, {1, {{"peers", "1"}}, {}, {}}, none},
      {"612 null", 612, Value::Null, 0, none, none},
      {"1200 without module", 1200, Value::Null, 0, none, none},
      {"1201 without module", 1201, Value::Null, 0, none, none},
      {"1202 without module", 1202, Value::Null, 0, none, none},
  };
  // Mostly the direct neighbours of handled ids, such as 542 and 544 around 543, so a range check
  // in place of exact ids would show up. The word is 1 because a null value could give result 0
  // for another reason.
  for (int id : {0, -1, 542, 544, 599, 605, 606, 607, 609, 610, 613, 614, 1199, 1203, 9999})
    rows.push_back({"unknown id", id, Value::Word, 1, none, none});
  return rows;
}

TEST_P(Attributes, Switch) {
  for (const Row& row : Rows()) {
    SCOPED_TRACE(std::string(row.what) + " (" + std::to_string(row.id) + ")");
    // Start from an empty hub, so that the debug lines and logs compared below come from this row
    // alone.
    znsim::Hub::Get().Reset();
    CObject* object = lib->NewObject();
    // The earlier form does not export SetName. In the newer one the name appears in the debug
    // line of 611 as "[Left]".
    if (X().SetName) X().SetName(object, L"Left");
    CObject* other = lib->NewObject();
    // The 603 row expects the list "2": this channel text is appended to the still empty list of
    // the object, without a comma.
    X().SetChannel(other, L"2");
    void* value = row.value == Value::Other ? other : reinterpret_cast<void*>(row.word);
    const Outcome& want = F().newer ? row.newer : row.earlier;

    // The state before the call, overlaid with the expected changes, is compared as a whole. A key
    // that changes without being named in the row therefore fails the test.
    State expected = lib->Inspect(object);
    for (const auto& [key, text] : want.changes) expected[key] = text;
    EXPECT_EQ(X().ZnSetAttribute(object, row.id, value), want.result);
    EXPECT_EQ(lib->Inspect(object), expected);
    EXPECT_EQ(X().GetLastStatus(object), want.lastStatus.value_or(zn::StatusInitial));
    EXPECT_EQ(znsim::Hub::Get().DebugLines(), want.debug);
    EXPECT_TRUE(Logs().empty());
  }
}

TEST_P(Attributes, RepeatedCalls) {
  CObject* object = lib->NewObject();
  CObject* other = lib->NewObject();
  EXPECT_EQ(X().ZnSetAttribute(object, 604, nullptr), 1);
  // The second call must count again, which gives "2"; a plain flag would stay at "1".
  EXPECT_EQ(X().ZnSetAttribute(object, 604, nullptr), 1);
  EXPECT_EQ(lib->Inspect(object).at("sync"), "2") << "LinkedWrapperSync at every call";

  EXPECT_EQ(X().ZnSetAttribute(object, 600, reinterpret_cast<void*>(1)), 1);
  EXPECT_EQ(X().ZnSetAttribute(object, 600, nullptr), 1);
  EXPECT_EQ(lib->Inspect(object).at("linkedSync"), "0");

  EXPECT_EQ(X().ZnSetAttribute(object, 602, reinterpret_cast<void*>(0x10)), 1);
  EXPECT_EQ(X().ZnSetAttribute(object, 602, nullptr), 0);
  EXPECT_EQ(lib->Inspect(object).at("user"), Ptr(0x10)) << "a null value keeps the pointer";

  // The earlier form answers 0 to 608 and 612 and changes nothing, so the rest has no meaning
  // there.
  if (!F().newer) return;
  EXPECT_EQ(X().ZnSetAttribute(object, 612, other), 1);
  EXPECT_EQ(X().ZnSetAttribute(object, 612, other), 1);
  EXPECT_EQ(lib->Inspect(object).at("peers"), "1") << "a peer is added once";
  // 608 answers 0 even when it takes effect, so the result cannot tell success from an unknown id
  // and the state has to be read.
  EXPECT_EQ(X().ZnSetAttribute(object, 608, reinterpret_cast<void*>(1)), 0);
  EXPECT_EQ(X().ZnSetAttribute(object, 608, nullptr), 0);
  EXPECT_EQ(lib->Inspect(object).at("simulate"), "0");
}

// The earlier form has no peers.
using Peers = FormTest;

TEST_P(Peers, AreObjectsOfTheLibrary) {
  // A second library of the other form supplies a real object that this library did not create, a
  // harder case than the plain int below.
  TestLib other(OtherForm(F()));
  CObject* stranger = other.NewObject();
  int word = 0;
  CObject* object = lib->NewObject();
  // Both pointers are valid memory but not objects of this library, so 612 must answer 0 and leave
  // the peer count at 0.
  for (void* value : {static_cast<void*>(&word), static_cast<void*>(stranger)})
    EXPECT_EQ(X().ZnSetAttribute(object, 612, value), 0);
  EXPECT_EQ(lib->Inspect(object).at("peers"), "0");
}

FW_BOTH_FORMS(Attributes);
FW_NEWER_FORM(Peers);

}  // namespace
}  // namespace fwtest
