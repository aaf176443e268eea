// The channel setter of the export, the address list and the links of attribute 603.
#include "testlib_client.h"

namespace fwtest {
namespace {

using Channel = FormTest;

constexpr int kLink = 603;

// A leading "CH" in either case is passed over and the number is read from what follows, up to the
// first character that does not fit: "Ch7h" gives 7 and "CH-4" gives -4. "chan3" gives 0, because
// "an3" follows the prefix.
TEST_P(Channel, TextGivesNumberAndTexts) {
  struct Row {
    const wchar_t* text;
    const char* number;
    const char* ansi;
  };
  // The last two rows show the narrow text: U+00E9 becomes the single byte E9, while U+4E2D has no
  // such byte and becomes "?".
  const std::vector<Row> rows = {
      {L"CH2", "2", "CH2"},      {L"ch12", "12", "ch12"},  {L"3", "3", "3"},       {L"Ch7h", "7", "Ch7h"},
      {L"CH-4", "-4", "CH-4"},   {L"CH 5", "5", "CH 5"},   {L"CHx", "0", "CHx"},   {L"chan3", "0", "chan3"},
      {L"12ab", "12", "12ab"},   {L"", "0", ""},           {L"CH\u00e9", "0", "CH\xe9"},
      {L"CH\u4e2d", "0", "CH?"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(znsim::ToUtf8(row.text));
    CObject* object = lib->NewObject();
    X().SetChannel(object, row.text);
    const State state = lib->Inspect(object);
    EXPECT_EQ(state.at("channel"), row.number);
    EXPECT_EQ(state.at("ansi"), row.ansi);
    // Without links the address list is just the object's own narrow text.
    EXPECT_EQ(state.at("list"), row.ansi);
    EXPECT_EQ(X().GetLastStatus(object), zn::StatusInitial);
  }
}

TEST_P(Channel, WideTextIsKeptAsGiven) {
  CObject* object = lib->NewObject();
  X().SetChannel(object, L"ch12");
  EXPECT_EQ(lib->Inspect(object).at("channelText"), "ch12");
}

TEST_P(Channel, NullClearsAllThree) {
  CObject* object = lib->NewObject();
  X().SetChannel(object, L"CH2");
  X().SetChannel(object, nullptr);
  const State state = lib->Inspect(object);
  EXPECT_EQ(state.at("channel"), "0");
  EXPECT_EQ(state.at("channelText"), "");
  EXPECT_EQ(state.at("ansi"), "");
  EXPECT_EQ(state.at("list"), "");
}

TEST_P(Channel, LongTextNeverOverruns) {
  // 2 + 598 = 600 characters, more than the narrow text holds. The wide text must keep all 600.
  const std::wstring text = L"CH" + std::wstring(598, L'7');
  CObject* object = lib->NewObject();
  CObject* other = lib->NewObject();
  X().SetChannel(object, text.c_str());
  X().SetChannel(other, text.c_str());
  EXPECT_EQ(X().ZnSetAttribute(object, kLink, other), 1);
  const State state = lib->Inspect(object);
  EXPECT_EQ(state.at("channelText").size(), 600u);
  EXPECT_EQ(state.at("ansi"), std::string("CH") + std::string(509, '7')) << "cut to 511 bytes";
  // Both parts are cut to 2 + 509 = 511 bytes, so the joined list has 511 + 1 + 511 = 1023 bytes
  // and is not cut again.
  EXPECT_EQ(state.at("list"), state.at("ansi") + "," + state.at("ansi"));
}

// The 603 links and the rebuild of the list by the channel setter.
TEST_P(Channel, AddressList) {
  CObject* own = lib->NewObject();
  CObject* two = lib->NewObject();
  CObject* three = lib->NewObject();
  X().SetChannel(own, L"1");
  X().SetChannel(two, L"2");
  X().SetChannel(three, L"3");
  // Inspects the object anew at each use, so a later check does not see an old list.
  auto list = [&] { return lib->Inspect(own).at("list"); };

  EXPECT_EQ(X().ZnSetAttribute(own, kLink, two), 1);
  EXPECT_EQ(list(), "1,2");
  // Linking the same wrapper again still answers 1, so the result does not tell whether the list
  // grew.
  EXPECT_EQ(X().ZnSetAttribute(own, kLink, two), 1) << "a wrapper linked again";
  EXPECT_EQ(list(), "1,2") << "is listed once";
  EXPECT_EQ(X().ZnSetAttribute(own, kLink, three), 1);
  EXPECT_EQ(list(), "1,2,3");
  EXPECT_EQ(X().ZnSetAttribute(own, kLink, nullptr), 0);
  EXPECT_EQ(list(), "1,2,3");

  // Clearing the own text keeps the links: the setter rebuilds the list from the empty own text
  // and both linked texts.
  X().SetChannel(own, nullptr);
  EXPECT_EQ(list(), ",2,3") << "the comma stays when the own text is empty";

  // A linked wrapper's new text shows when the own list is next rebuilt.
  X().SetChannel(own, L"1");
  // Setting the text of a linked wrapper rebuilds that wrapper's own list and leaves this one
  // stale. It takes the next SetChannel on own to bring "CH5" in.
  X().SetChannel(two, L"CH5");
  EXPECT_EQ(list(), "1,2,3");
  X().SetChannel(own, L"1");
  EXPECT_EQ(list(), "1,CH5,3");
  EXPECT_EQ(lib->Inspect(two).at("list"), "CH5") << "links go one way";
}

TEST_P(Channel, LinkOnAnEmptyListAddsNoComma) {
  CObject* own = lib->NewObject();
  CObject* two = lib->NewObject();
  X().SetChannel(two, L"2");
  EXPECT_EQ(X().ZnSetAttribute(own, kLink, two), 1);
  EXPECT_EQ(lib->Inspect(own).at("list"), "2");
  // The two ways to build the list differ. Linking onto an empty list gives "2", but a rebuild by
  // the setter puts a comma before each linked text and gives ",2".
  X().SetChannel(own, nullptr);
  EXPECT_EQ(lib->Inspect(own).at("list"), ",2");
}

TEST_P(Channel, LinkTakesOnlyObjectsOfTheLibrary) {
  TestLib other(OtherForm(F()));
  CObject* stranger = other.NewObject();
  // Has the right base class but was not created by the library, so being a CObject is not enough
  // to be linked.
  struct Dummy : CObject {
    int payload[8] = {};
  } dummy;
  int word = 0;

  CObject* own = lib->NewObject();
  X().SetChannel(own, L"1");
  // The whole state is compared after each refused value, so a partial change would show as well.
  const State before = lib->Inspect(own);
  for (void* value : {static_cast<void*>(&dummy), static_cast<void*>(&word), static_cast<void*>(stranger)}) {
    EXPECT_EQ(X().ZnSetAttribute(own, kLink, value), 0);
    EXPECT_EQ(lib->Inspect(own), before);
  }
  // A link could have been stored without appearing in the list yet. Setting the channel forces a
  // rebuild, which would reveal it.
  X().SetChannel(own, L"1");
  EXPECT_EQ(lib->Inspect(own).at("list"), "1") << "nothing was linked";
}

FW_BOTH_FORMS(Channel);

}  // namespace
}  // namespace fwtest
