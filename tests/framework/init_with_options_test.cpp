// ZnInitWithOptions of the base: copies the resource name and answers 500.
#include "testlib_client.h"

namespace fwtest {
namespace {

using InitWithOptions = FormTest;

TEST_P(InitWithOptions, CopiesTheResource) {
  struct Row {
    const char* what;
    std::wstring resource;
    std::string kept;
  };
  const std::vector<Row> rows = {
      {"plain", L"GPIB0::5::INSTR", "GPIB0::5::INSTR"},
      {"255 characters fit", std::wstring(255, L'r'), std::string(255, 'r')},
      {"256 characters are not kept", std::wstring(256, L'r'), ""},
      {"300 characters are not kept", std::wstring(300, L'r'), ""},
      {"ANSI text", L"ASRL\u00e9::\u4e2d", "ASRL\xe9::?"},
      {"empty", L"", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CObject* object = lib->NewObject();
    // Stores a name first, so that an empty result below proves the old one was cleared and not
    // merely that nothing was copied.
    EXPECT_EQ(X().ZnInitWithOptions(object, L"OLD::RESOURCE", 0, 0, nullptr, nullptr), 500);
    EXPECT_EQ(X().ZnInitWithOptions(object, row.resource.c_str(), 1, 1, L"Simulate=1", L"reserved"), 500);
    EXPECT_EQ(lib->Inspect(object).at("resource"), row.kept) << "an earlier name never shows through";
    EXPECT_EQ(X().GetLastStatus(object), zn::StatusInitial);
    EXPECT_EQ(X().GetSession(object), 0u);
  }
}

TEST_P(InitWithOptions, NullResourceCopiesNothing) {
  CObject* object = lib->NewObject();
  EXPECT_EQ(X().ZnInitWithOptions(object, nullptr, 0, 0, nullptr, nullptr), 500);
  EXPECT_EQ(lib->Inspect(object).at("resource"), "");
  // Null differs from an empty or overlong name: those clear the stored resource, null leaves it.
  // The check above sees this on a fresh object, this one after a name has been kept.
  EXPECT_EQ(X().ZnInitWithOptions(object, L"GPIB0::5::INSTR", 0, 0, nullptr, nullptr), 500);
  EXPECT_EQ(X().ZnInitWithOptions(object, nullptr, 0, 0, nullptr, nullptr), 500);
  EXPECT_EQ(lib->Inspect(object).at("resource"), "GPIB0::5::INSTR");
}

FW_BOTH_FORMS(InitWithOptions);

}  // namespace
}  // namespace fwtest
