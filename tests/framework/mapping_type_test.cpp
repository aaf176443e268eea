// SetMappingType: the thermocouple letters in either case; anything else keeps the type.
#include "testlib_client.h"

namespace fwtest {
namespace {

using MappingType = FormTest;

TEST_P(MappingType, Letters) {
  struct Row {
    const wchar_t* start;  // letter set first
    const wchar_t* letter;
    const char* mapping;
  };
  const std::vector<Row> rows = {
      {L"T", L"B", "0"}, {L"T", L"b", "0"}, {L"T", L"E", "1"}, {L"T", L"e", "1"}, {L"T", L"J", "2"},
      {L"T", L"j", "2"}, {L"T", L"K", "3"}, {L"T", L"k", "3"}, {L"T", L"N", "4"}, {L"T", L"n", "4"},
      {L"T", L"R", "5"}, {L"T", L"r", "5"}, {L"T", L"S", "6"}, {L"T", L"s", "6"}, {L"B", L"T", "7"},
      {L"B", L"t", "7"},
      // Anything else leaves the type as it was.
      {L"N", L"KK", "4"}, {L"N", L"X", "4"}, {L"N", L"", "4"}, {L"N", nullptr, "4"}, {L"N", L"K ", "4"},
      {L"N", L" K", "4"}, {L"R", L"A", "5"}, {L"R", L"\u00e9", "5"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.letter ? znsim::ToUtf8(row.letter) : "(null)");
    CObject* object = lib->NewObject();
    X().SetMappingType(object, row.start);
    X().SetMappingType(object, row.letter);
    EXPECT_EQ(lib->Inspect(object).at("mapping"), row.mapping);
    EXPECT_EQ(X().GetLastStatus(object), zn::StatusInitial);
  }
}

FW_BOTH_FORMS(MappingType);

}  // namespace
}  // namespace fwtest
