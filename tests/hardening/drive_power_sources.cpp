// The power sources of KM2100 / KM3300, KM1800 and the general wrapper: levels and
// output set, the commands checked in the journal, the readings fetched back, then a
// model DLL call and the close.
#include <cstring>

#include "hardening/drive_steps.h"
#include "sim/hub/hub.h"

namespace hardening {

namespace {

using Text2 = int (*)(CObject*, const char*, const char*);
using Text1 = int (*)(CObject*, const char*);
using Reading = int (*)(int, CObject*, const char*, char*);

struct Levels {
  const char* writeFunction;           // the call that carries a command to the instrument
  std::vector<std::string> commands;   // what 12 V, 2 A and output on send
  const char* voltKey;
  const char* currKey;
  const char* current;                 // the current the instrument reads back
};

void SetAndRead(DriveSteps& steps, CObject* power, const Levels& levels) {
  const LoadedLibrary& lib = steps.lib();
  steps.Expect(lib.Get<Text2>("KorPow_SetVoltage")(power, "", "12") == 0, "KorPow_SetVoltage");
  steps.Expect(lib.Get<Text2>("KorPow_SetCurrent")(power, "", "2") == 0, "KorPow_SetCurrent");
  steps.Expect(lib.Get<Text1>("KorPow_SetOutputState")(power, "1") == 0, "KorPow_SetOutputState");
  steps.Expect(steps.Calls(levels.writeFunction) == levels.commands, "the commands sent");

  char volt[256] = {}, curr[256] = {};
  steps.Expect(lib.Get<Reading>("KorDMM_Fetch")(1, power, levels.voltKey, volt) == 0,
               std::string("KorDMM_Fetch ") + levels.voltKey);
  steps.Expect(lib.Get<Reading>("KorDMM_Fetch")(1, power, levels.currKey, curr) == 0,
               std::string("KorDMM_Fetch ") + levels.currKey);
  steps.Expect(std::strcmp(volt, "12") == 0, std::string("voltage read as ") + volt);
  steps.Expect(std::strcmp(curr, levels.current) == 0, std::string("current read as ") + curr);
}

}  // namespace

Problems DriveKmPowerSource(const LoadedLibrary& lib, CObject* power, const std::string& resource) {
  DriveSteps steps(lib, resource);
  if (steps.Open(power, 1) == 0) return steps.Take();
  // The cached readings: the voltage as set, half the current.
  SetAndRead(steps, power, {"KMC_WriteString", {"VOLT 12", "CURR 2", "OUTP 1"}, "VOLT", "CURR", "1"});
  steps.Control("Kor3410_GetVoltage");
  steps.Close(power);
  return steps.Take();
}

Problems DriveKm1800PowerSource(const LoadedLibrary& lib, CObject* power, const std::string& resource) {
  DriveSteps steps(lib, resource);
  lib.Get<void (*)(CObject*, const wchar_t*)>("SetChannel")(power, L"CH1");
  const uint32_t session = steps.Open(power, 1);
  if (session == 0) return steps.Take();
  // The cached readings come from one raw exchange under the IVI engine's lock.
  SetAndRead(steps, power,
             {"znWrite", {"CHAN 1", "VOLT 12", "CHAN 1", "CURR 2", "CHAN 1", "OUTP 1"}, "Volt", "Curr", "1"});
  steps.Expect(znsim::Hub::Get().LockDepth(session) == 0, "the session lock is still held");
  steps.Control("Kor3410_GetVoltage");
  steps.Close(power);
  return steps.Take();
}

Problems DriveGeneralPowerSource(const LoadedLibrary& lib, CObject* power, const std::string& resource) {
  DriveSteps steps(lib, resource);
  if (steps.Open(power, 1) == 0) return steps.Take();
  // The readings follow the settings of the simulated instrument.
  SetAndRead(steps, power, {"KMC_WriteString", {"VOLT 12", "CURR 2", "OUTP 1"}, "VOLT", "CURR", "2"});
  // An operation the class never carries out.
  steps.Expect(lib.Get<Text1>("KorPow_SetListState")(power, "1") == 500, "KorPow_SetListState");
  steps.Control("Kor3410_GetVoltage");
  steps.Close(power);
  return steps.Take();
}

}  // namespace hardening
