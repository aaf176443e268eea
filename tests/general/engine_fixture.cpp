#include "general/engine_fixture.h"

#include "platform/module_loader.h"
#include "platform/text.h"

namespace gentest {

void EngineTest::SetUp() {
  znsim::Hub::Get().Reset();
  zn::general::ClearKmcDriverApi(api_);
  api_.module = zn::LoadLibraryW(zn::WideFromUtf8(ZN_KMC_DIR "/KMC.dll").c_str());
  ASSERT_NE(api_.module, nullptr) << zn::LastLoaderError();
  zn::general::ResolveKmcDriverApi(api_);
  ASSERT_EQ(api_.inherent.lpfInitWithOptions(kResource, 0, 0, "Model=general_scpi", &vi_), 0);
  mark_ = znsim::Hub::Get().LastSeq();
}

void EngineTest::TearDown() {
  zn::FreeLibrary(api_.module);
  znsim::Hub::Get().Reset();
}

std::vector<std::string> EngineTest::Traffic() const {
  std::vector<std::string> out;
  for (const znsim::JournalEntry& e : znsim::Hub::Get().JournalSince(mark_)) {
    if (e.function == "KMC_WriteString") out.push_back("W " + e.data);
    if (e.function == "KMC_ReadInstrData") out.push_back("R " + e.data);
  }
  return out;
}

void EngineTest::FailCall(const char* function, int nth, int32_t status, std::optional<size_t> shortRead) {
  znsim::Fault f;
  f.function = function;
  f.nth = nth;
  f.status = status;
  f.shortRead = shortRead;
  znsim::Hub::Get().PlanFault(f);
}

}  // namespace gentest
