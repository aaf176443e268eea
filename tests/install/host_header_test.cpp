// The installed host header against the source one: it declares every export of the
// tables with the same type. (That it compiles on its own in C++ and in C is shown by
// the two files built against it alone.)
#include <gtest/gtest.h>

#include "install/declarations.h"

namespace installtest {
namespace {

TEST(HostHeader, GeneratedDeclaresWhatTheSourceDeclares) {
  const Declarations source = SourceHeaderDeclarations();
  const Declarations generated = GeneratedHeaderDeclarations();
  for (const char* name : {"ZnSetAttribute", "GetAllWrapperObjects", "ZnControl", "KorPow_SetVoltage",
                           "KorLoad_GetCurrRange", "KorDMM_GetELogData", "KorIO_SetIoType", "KorSig_Trigger",
                           "KorDSO_SetCouple"})
    EXPECT_EQ(source.count(name), 1u) << name;  // every table was read
  for (const auto& [name, type] : source) {
    const auto found = generated.find(name);
    if (found == generated.end()) {
      ADD_FAILURE() << name << " is missing from the generated header";
      continue;
    }
    EXPECT_EQ(found->second, type) << name;
  }
  EXPECT_EQ(generated.size(), source.size());
}

}  // namespace
}  // namespace installtest
