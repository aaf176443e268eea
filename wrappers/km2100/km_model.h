// Where the KM2100 and KM3300 libraries differ: one row per model, read by the shared code.
#pragma once

namespace zn::km {

struct KmModel {
  const wchar_t* section;         // fixed-settings section: "KM2100"
  const char* simulatingInfo;     // ZnGetInstrInfo in simulation
  // Power-source commands.
  bool outputSyncWrites;          // KorPow_SetOutputSync: "OUTP:SYNC %s" (else accepted)
  bool slaveNumberForEveryRole;   // KorPow_SetMasterSlaveMode: "PAR:NUM" for every role
  bool trigSourceAlwaysOne;       // KorPow_SetTrigSource: one command even for an empty kind
  bool trigPowerResWrite;         // KorPow_SetTrigPower / SetTrigResistance write
  const char* currRange;          // "CURR:LIM" or "CURR:RANG"
  const char* powRange;           // "POW:LIM" or "POW:RANG"
  bool resistanceSinkOnly;        // KorPow_SetResistance: only SINK has its own form
  const char* listRepeat;         // "ARB:UDEF:REP %s" or "ARB:COUN %s"
  // Readings.
  bool fetchKeepsStatus;          // cached KorDMM_Fetch returns FetchAll's failure
  const wchar_t* fetchAhDebug;    // debug line when FetchAll fails for an AH name; null: none
};

// The row of the library being built.
const KmModel& Model();

inline constexpr KmModel kKm2100{
    L"KM2100", "KM2100 Simulating", false, false, false, false, "CURR:LIM", "POW:LIM", false, "ARB:UDEF:REP %s",
    false, nullptr};

inline constexpr KmModel kKm3300{
    L"KM3300", "KM3300 Simulating", true, true, true, true, "CURR:RANG", "POW:RANG", true, "ARB:COUN %s",
    true, L"[KM3300] Fetch AH failed. error = %d \n"};

}  // namespace zn::km
