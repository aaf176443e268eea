#include <cstring>

#include "hardening/drives.h"
#include "sim/hub/hub.h"
#include "zn/control_args.h"
#include "zn/types.h"

namespace hardening {

namespace {

// The shared library's writes on the session since seq, one command each.
std::vector<std::string> Writes(uint32_t session, uint64_t since) {
  std::vector<std::string> out;
  for (const auto& e : znsim::Hub::Get().JournalSince(since))
    if (e.session == session && e.function == "znWrite") out.push_back(e.data);
  return out;
}

}  // namespace

Problems DriveKm1800PowerSource(const LoadedLibrary& lib, CObject* power, const std::string& resource) {
  Problems problems;
  auto expect = [&](bool ok, const std::string& what) {
    if (!ok) problems.push_back(std::string(lib.Row().label) + " on " + resource + ": " + what);
  };
  using Text2 = int (*)(CObject*, const char*, const char*);
  using Text1 = int (*)(CObject*, const char*);
  using Reading = int (*)(int, CObject*, const char*, char*);

  lib.Get<void (*)(CObject*, const wchar_t*)>("SetChannel")(power, L"CH1");
  const int32_t opened = lib.Open(power, 1, resource);
  expect(opened == 0, "open gave " + std::to_string(opened));
  if (opened != 0) return problems;
  const uint32_t session = lib.Session(power);
  expect(znsim::Hub::Get().ResourceOf(session) == resource, "the session sits on another resource");
  const uint64_t mark = znsim::Hub::Get().LastSeq();

  expect(lib.Get<Text2>("KorPow_SetVoltage")(power, "", "12") == 0, "KorPow_SetVoltage");
  expect(lib.Get<Text2>("KorPow_SetCurrent")(power, "", "2") == 0, "KorPow_SetCurrent");
  expect(lib.Get<Text1>("KorPow_SetOutputState")(power, "1") == 0, "KorPow_SetOutputState");
  expect(Writes(session, mark) == std::vector<std::string>{"CHAN 1", "VOLT 12", "CHAN 1", "CURR 2", "CHAN 1", "OUTP 1"},
         "the commands sent");

  // The cached readings (one raw exchange under the IVI engine's lock) follow the settings.
  char volt[256] = {}, curr[256] = {};
  expect(lib.Get<Reading>("KorDMM_Fetch")(1, power, "Volt", volt) == 0, "KorDMM_Fetch Volt");
  expect(lib.Get<Reading>("KorDMM_Fetch")(1, power, "Curr", curr) == 0, "KorDMM_Fetch Curr");
  expect(std::strcmp(volt, "12") == 0, std::string("voltage read as ") + volt);
  expect(std::strcmp(curr, "1") == 0, std::string("current read as ") + curr);
  expect(znsim::Hub::Get().LockDepth(session) == 0, "the session lock is still held");

  using Control = int (*)(ViSession, const ZnControlArgs*);
  const ZnControlArgs request{"Kor3410_GetVoltage", 7, 2, 0, 0};
  const int control = lib.Get<Control>("ZnControl")(session, &request);
  expect(control == static_cast<int>(5 + session), "ZnControl gave " + std::to_string(control));

  expect(lib.Close(power) == 0, "close");
  expect(!znsim::Hub::Get().IsOpen(session), "the session stays open after the close");
  return problems;
}

}  // namespace hardening
