#include <cstring>

#include "hardening/drives.h"
#include "sim/hub/hub.h"
#include "zn/control_args.h"
#include "zn/types.h"

namespace hardening {

namespace {

// The raw writes on the session since seq, one command each.
std::vector<std::string> RawWrites(uint32_t session, uint64_t since) {
  std::vector<std::string> out;
  for (const auto& e : znsim::Hub::Get().JournalSince(since))
    if (e.session == session && e.function == "tkdpo2k_viWrite") out.push_back(e.data);
  return out;
}

}  // namespace

Problems DriveTkdpo2kScope(const LoadedLibrary& lib, CObject* scope, const std::string& resource) {
  Problems problems;
  auto expect = [&](bool ok, const std::string& what) {
    if (!ok) problems.push_back(std::string(lib.Row().label) + " on " + resource + ": " + what);
  };
  using Text1 = int (*)(CObject*, const char*);
  using Text3 = int (*)(CObject*, const char*, const char*, const char*);
  using Text1Out2 = int (*)(CObject*, const char*, char*, char*);
  using Out1 = int (*)(CObject*, char*);

  const int32_t opened = lib.Open(scope, 7, resource);
  expect(opened == 0, "open gave " + std::to_string(opened));
  if (opened != 0) return problems;
  const uint32_t session = lib.Session(scope);
  expect(znsim::Hub::Get().ResourceOf(session) == resource, "the session sits on another resource");
  expect(lib.Get<int32_t (*)(CObject*)>("ZnPreConfig")(scope) == 0, "ZnPreConfig");
  const uint64_t mark = znsim::Hub::Get().LastSeq();

  // Scales through the raw SCPI, read back; a cursor through the shared library.
  expect(lib.Get<Text3>("KorDSO_SetChannelParameter")(scope, "CH1", "500us", "20mV") == 0, "KorDSO_SetChannelParameter");
  expect(RawWrites(session, mark) == std::vector<std::string>{"HOR:SCAL 0.0005\n", "CH1:SCAL 0.02\n"}, "the commands sent");
  char seconds[256] = {}, volts[256] = {};
  expect(lib.Get<Text1Out2>("KorDSO_GetChannelParameter")(scope, "1", seconds, volts) == 0, "KorDSO_GetChannelParameter");
  expect(std::strcmp(seconds, "0.0005") == 0 && std::strcmp(volts, "0.02") == 0,
         std::string("scales read as ") + seconds + " and " + volts);
  expect(lib.Get<Text1>("KorDSO_SetCursorFunction")(scope, "SCREEN") == 0, "KorDSO_SetCursorFunction");
  char unit[256] = {};
  expect(lib.Get<Out1>("KorDSO_GetVCursorUnit")(scope, unit) == 0 && std::strcmp(unit, "SECONDS") == 0,
         std::string("cursor unit read as ") + unit);

  // The model DLL through ZnControl: the stand-in answers a - b + session.
  using Control = int (*)(ViSession, const ZnControlArgs*);
  const ZnControlArgs request{"TDS1K2K_GetVoltage", 7, 2, 0, 0};
  const int control = lib.Get<Control>("ZnControl")(session, &request);
  expect(control == static_cast<int>(5 + session), "ZnControl gave " + std::to_string(control));

  expect(lib.Close(scope) == 0, "close");
  expect(!znsim::Hub::Get().IsOpen(session), "the session stays open after the close");
  return problems;
}

}  // namespace hardening
