// ZnControl: the request forwarded to the library's model DLL, which it loads by its
// plain name. Which model DLL the process has is process-wide: each suite runs in a
// ctest case of its own (Control: the models loaded; ControlMissing: none at first;
// ControlNoSecond: models without their second function).
#include <dlfcn.h>

#include <cctype>

#include "module_files.h"
#include "testlib_client.h"

namespace fwtest {
namespace {

std::string ModelPath(const std::string& dir, const Form& form) { return dir + "/" + form.modelFile; }
std::string NoSecondPath(const Form& form) {
  const std::string model = form.modelFile;
  return std::string(ZN_MODELS_NO_SECOND_DIR) + "/" + model.substr(0, model.rfind('.')) + "/" + model;
}

// The model DLL calls as "function session args", each checked to come from the model.
std::vector<std::string> ModelCalls(const Form& form) {
  std::vector<std::string> out;
  for (const auto& e : znsim::Hub::Get().Journal()) {
    if (e.road != znsim::Road::Model) continue;
    EXPECT_EQ(e.module, form.modelFile);
    out.push_back(e.function + " " + std::to_string(e.session) + " " + e.args);
  }
  return out;
}

std::string Cased(std::string text, int (*change)(int)) {
  for (char& c : text) c = static_cast<char>(change(static_cast<unsigned char>(c)));
  return text;
}

class ControlTest : public testing::TestWithParam<Form> {
 protected:
  // Models loaded by full path before the library asks for them by their plain name.
  void Start(const std::vector<std::string>& models) {
    static bool preloaded = false;
    if (!preloaded)
      for (const std::string& model : models)
        if (!dlopen(model.c_str(), RTLD_NOW | RTLD_LOCAL)) FAIL() << dlerror();
    preloaded = true;
    znsim::Hub::Get().Reset();
    PreloadFullShared();
    znsim::Hub::Get().SetModuleDir(folder.WidePath());
    lib = std::make_unique<TestLib>(GetParam());
  }
  const Form& F() const { return GetParam(); }
  int Call(const char* name, intptr_t a, intptr_t b, intptr_t c = 0, intptr_t d = 0, ViSession vi = 0) {
    const ZnControlArgs request{name, a, b, c, d};
    return lib->X().ZnControl(vi, &request);
  }

  zntest::ModuleFolder folder;
  std::unique_ptr<TestLib> lib;
};

class Control : public ControlTest {
 protected:
  void SetUp() override {
    if (!OwnProcess("Control")) GTEST_SKIP() << "runs in its own process";
    Start({ModelPath(ZN_MODELS_DIR, NewerForm()), ModelPath(ZN_MODELS_DIR, EarlierForm())});
  }
};

TEST_P(Control, Requests) {
  const std::string first = F().first, second = F().second;
  const std::string otherFirst = OtherForm(F()).first;
  const intptr_t wide = intptr_t{1} << 33;
  struct Row {
    std::string what;
    const char* name;
    intptr_t a, b, c, d;
    ViSession vi;
    int result;
    std::vector<std::string> calls;
  };
  const std::vector<Row> rows = {
      {"null name", nullptr, 1, 2, 3, 4, 1, -201, {}},
      {"empty name", "", 1, 2, 3, 4, 1, -201, {}},
      {"first", first.c_str(), 9, 4, 7, 7, 3, 8, {first + " 3 9,4"}},
      {"first, negative", first.c_str(), -7, 5, 0, 0, 0, -12, {first + " 0 -7,5"}},
      {"first, wide argument", first.c_str(), wide, 0, 0, 0, 0, 0, {first + " 0 8589934592,0"}},
      {"second", second.c_str(), 1, 2, 3, 4, 5, 1234, {second + " 5 1,2,3,4"}},
      {"second, negative", second.c_str(), -1, 0, 0, -2, 9, -1002, {second + " 9 -1,0,0,-2"}},
  };
  const std::vector<std::string> rejected = {
      Cased(first, std::tolower), Cased(second, std::toupper), first + " ", " " + first, first + "X",
      first.substr(0, first.size() - 1), otherFirst, "ZnControl"};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    znsim::Hub::Get().ClearJournal();
    EXPECT_EQ(Call(row.name, row.a, row.b, row.c, row.d, row.vi), row.result);
    EXPECT_EQ(ModelCalls(F()), row.calls);
  }
  for (const std::string& name : rejected) {
    SCOPED_TRACE(name);
    znsim::Hub::Get().ClearJournal();
    EXPECT_EQ(Call(name.c_str(), 1, 2), -1);
    EXPECT_TRUE(ModelCalls(F()).empty());
  }
}

TEST_P(Control, NullRequest) { EXPECT_EQ(lib->X().ZnControl(1, nullptr), -201); }

class ControlMissing : public ControlTest {
 protected:
  void SetUp() override {
    if (!OwnProcess("ControlMissing")) GTEST_SKIP() << "runs in its own process";
    Start({});
    ASSERT_FALSE(IsLoaded(ModelPath(ZN_MODELS_DIR, F())));
  }
};

// A missing model DLL is tried again at every call, so it is found once it is there.
TEST_P(ControlMissing, TriedAgainAtEveryCall) {
  const std::string path = ModelPath(ZN_MODELS_DIR, F());
  EXPECT_EQ(lib->X().ZnControl(1, nullptr), -201);
  EXPECT_EQ(Call(F().first, 9, 4, 0, 0, 3), -201);
  EXPECT_EQ(Call(F().first, 9, 4, 0, 0, 3), -201);
  EXPECT_EQ(Call("Unknown", 1, 2), -201) << "the model comes before the name";
  EXPECT_TRUE(ModelCalls(F()).empty());

  void* model = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(model, nullptr) << dlerror();
  EXPECT_EQ(Call(F().first, 9, 4, 0, 0, 3), 8);
  EXPECT_EQ(Call("Unknown", 1, 2), -1);
  EXPECT_EQ(ModelCalls(F()), std::vector<std::string>{std::string(F().first) + " 3 9,4"});

  // The library holds the model DLL itself until it is unloaded.
  dlclose(model);
  ASSERT_TRUE(IsLoaded(path));
  EXPECT_EQ(Call(F().second, 1, 2, 3, 4), 1234);
  lib.reset();
  EXPECT_FALSE(IsLoaded(path));
}

class ControlNoSecond : public ControlTest {
 protected:
  void SetUp() override {
    if (!OwnProcess("ControlNoSecond")) GTEST_SKIP() << "runs in its own process";
    Start({NoSecondPath(NewerForm()), NoSecondPath(EarlierForm())});
  }
};

TEST_P(ControlNoSecond, MissingFunctionIsNotCalled) {
  EXPECT_EQ(Call(F().second, 1, 2, 3, 4), -201);
  EXPECT_TRUE(ModelCalls(F()).empty());
  EXPECT_EQ(Call(F().first, 9, 4), 5);
}

FW_BOTH_FORMS(Control);
FW_BOTH_FORMS(ControlMissing);
FW_BOTH_FORMS(ControlNoSecond);

}  // namespace
}  // namespace fwtest
