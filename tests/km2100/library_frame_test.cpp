// The library frame: the five objects of every GetAllWrapperObjects call under their
// kinds and classes, earlier objects kept, the trimmed type text, and a driver that
// exports none of the KMC names.
#include <map>
#include <typeinfo>

#include "km2100/km_fixture.h"

namespace kmtest {
namespace {

using LoadDriverFn = int (*)(CObject*, const wchar_t*);
using Init = int32_t (*)(CObject*, const wchar_t*, unsigned short, unsigned short, const wchar_t*, const wchar_t*);

class LibraryFrame : public KmTest {
 protected:
  std::string ClassOf(int kind) const { return typeid(*objects_.at(kind)).name(); }
};

TEST_P(LibraryFrame, FiveObjectsUnderTheirKinds) {
  const std::string model = Is3300() ? "KM3300" : "KM2100";
  const std::map<int, std::string> expected = {{1, "CWrapper" + model},
                                               {2, "CWrapper" + model + "L"},
                                               {3, "CWrapper" + model + "Io"},
                                               {4, "CWrapper" + model + "DM"},
                                               {8, "CWrapper" + model + "Sg"}};
  ASSERT_EQ(objects_.size(), expected.size());
  for (const auto& [kind, name] : expected) {
    ASSERT_TRUE(objects_.count(kind)) << kind;
    // Itanium names of classes in the global namespace: length, then the name.
    EXPECT_EQ(ClassOf(kind), std::to_string(name.size()) + name) << kind;
  }
}

TEST_P(LibraryFrame, LaterCallMakesNewObjectsAndKeepsTheEarlierOnes) {
  const WrapperObjectMap first = objects_;
  objects_ = lib_->Objects(L"KM", L"KMC");
  ASSERT_EQ(objects_.size(), 5u);
  for (const auto& [kind, object] : objects_) EXPECT_NE(object, first.at(kind)) << kind;
  // An earlier handle still drives its instrument.
  ASSERT_EQ(Export<LoadDriverFn>("LoadDriver")(first.at(1), L"KMC"), 1);
  ASSERT_EQ(Export<Init>("ZnInitWithOptions")(first.at(1), L"TCPIP0::10.1.1.1::INSTR", 0, 0, L"", L""), 0);
  Mark();
  EXPECT_EQ(Export<int (*)(CObject*)>("KorPow_Cls")(first.at(1)), 0);
  EXPECT_EQ(Traffic(), std::vector<std::string>{"W *CLS"});
}

TEST_P(LibraryFrame, TypeTextIsKeptWithoutBlanks) {
  // The fixture passes "  KM " and " KMC "; the driver load logs under the type text.
  znsim::Hub::Get().ClearLogs();
  ASSERT_EQ(Export<LoadDriverFn>("LoadDriver")(Object(), L"KMC"), 1);
  const auto logs = znsim::Hub::Get().Logs();
  ASSERT_FALSE(logs.empty());
  for (const auto& line : logs) EXPECT_EQ(line.source, L"KM");
}

TEST_P(LibraryFrame, DriverWithoutKmcNamesLoadsAndEveryOperationRefuses) {
  folder_->Link(std::string(ZN_DRIVERS_DIR) + "/EmptyDrv.dll", "IVIDrivers", "Bare.dll");
  for (const int kind : {1, 2, 3, 4, 8}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(Export<LoadDriverFn>("LoadDriver")(Object(kind), L"Bare"), 1);
    EXPECT_EQ(Export<Init>("ZnInitWithOptions")(Object(kind), L"TCPIP0::10.1.1.1::INSTR", 0, 0, L"", L""), -201);
    EXPECT_EQ(LastStatus(kind), static_cast<int>(0xBFFA0000u));
    EXPECT_EQ(Export<int (*)(CObject*)>("ZnClose")(Object(kind)), -201);
    // Only the power source's close presets the last status to -201.
    EXPECT_EQ(LastStatus(kind), kind == 1 ? -201 : static_cast<int>(0xBFFA0000u));
  }
  // Without the entries the power source reports itself a source, and sends nothing.
  EXPECT_EQ(Export<LoadDriverFn>("LoadDriver")(Object(1), L"Bare"), 1);
  EXPECT_EQ(Export<int (*)(CObject*)>("ZnGetDeviceFunction")(Object(1)), 1);
  EXPECT_EQ(Export<int32_t (*)(CObject*, int)>("ZnSetDeviceFunction")(Object(1), 2), -201);
  EXPECT_TRUE(Traffic().empty());
}

INSTANTIATE_TEST_SUITE_P(Models, LibraryFrame, ::testing::ValuesIn(Libraries()), LibraryName);

}  // namespace
}  // namespace kmtest
