// The DPO2000 oscilloscope: presets, scales over the raw SCPI and read back, a cursor
// through the shared library, a model DLL call and the close.
#include <cstring>

#include "hardening/drive_steps.h"

namespace hardening {

Problems DriveTkdpo2kScope(const LoadedLibrary& lib, CObject* scope, const std::string& resource) {
  using Text1 = int (*)(CObject*, const char*);
  using Text3 = int (*)(CObject*, const char*, const char*, const char*);
  using Text1Out2 = int (*)(CObject*, const char*, char*, char*);
  using Out1 = int (*)(CObject*, char*);

  DriveSteps steps(lib, resource);
  if (steps.Open(scope, 7) == 0) return steps.Take();
  steps.Expect(lib.Get<int32_t (*)(CObject*)>("ZnPreConfig")(scope) == 0, "ZnPreConfig");
  steps.Mark();

  steps.Expect(lib.Get<Text3>("KorDSO_SetChannelParameter")(scope, "CH1", "500us", "20mV") == 0,
               "KorDSO_SetChannelParameter");
  steps.Expect(steps.Calls("tkdpo2k_viWrite") == std::vector<std::string>{"HOR:SCAL 0.0005\n", "CH1:SCAL 0.02\n"},
               "the commands sent");
  char seconds[256] = {}, volts[256] = {};
  steps.Expect(lib.Get<Text1Out2>("KorDSO_GetChannelParameter")(scope, "1", seconds, volts) == 0,
               "KorDSO_GetChannelParameter");
  steps.Expect(std::strcmp(seconds, "0.0005") == 0 && std::strcmp(volts, "0.02") == 0,
               std::string("scales read as ") + seconds + " and " + volts);
  steps.Expect(lib.Get<Text1>("KorDSO_SetCursorFunction")(scope, "SCREEN") == 0, "KorDSO_SetCursorFunction");
  char unit[256] = {};
  steps.Expect(lib.Get<Out1>("KorDSO_GetVCursorUnit")(scope, unit) == 0 && std::strcmp(unit, "SECONDS") == 0,
               std::string("cursor unit read as ") + unit);

  steps.Control("TDS1K2K_GetVoltage");
  steps.Close(scope);
  return steps.Take();
}

}  // namespace hardening
