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
  // Digital I/O.
  bool ioLevelWords;              // KorIO_WriteSignalOutput: "IO:OUTPut:LEVel %d,HIGH|LOW", else "IO:STAT %d,%d"
  bool ioLevelReads;              // KorIO_ReadSignalOutput / ReadSignalInput query (else 500)
  bool ioSlaveQueries;            // KorIO_GetSlaveCount / GetSlaveSignalInput query (else nothing sent)
  bool ioTrigSettings;            // KorIO_SetTrigType / SetTrigSource write (else 500)
  bool ioPwmHighTime;             // KorIO_SetPwmHighTime writes (else nothing sent)
  // Arbitrary-waveform source.
  const char* arbFunction;        // "ARB:FUNC:TYPE %s" or "ARB:FUNC %s"
  const char* arbType;            // "ARB:FUNC:SHAP %s" or "ARB:TYPE %s"
  // Electronic load.
  bool loadTracksFunction;        // the load keeps its function: ZnPreConfig reads it back, the
                                  // transient family starts with it (else the family answers 500)
  bool loadResistanceMapped;      // KorLoad_SetResistance: limit-name aliases and "RES:%s %s"
  const char* loadListShape;      // KorLoad_SetListMode: sent before the type; null: none
  const char* loadListType;       // "ARB:FUNC:TYPE %s" or "ARB:FUNC %s"
  const char* loadListEdit;       // KorLoad_SetListEdit: "ARB:SEQ:SEL %s"; null: accepted
  const char* loadFetchDebug;     // debug line of every kind-2 KorDMM_Fetch; null: none
  // Meter logs.
  int meterListPrecision;         // digits after the point of a handed-out list: 6 ("%f") or 5
  int meterListMargin;            // the list stops after the value that leaves fewer than this
                                  // many bytes of the capacity; 0: only whole values that fit
  int meterElogBytesPerRecord;    // energy-log needed size (records + 2000) x this; 0: 400040
  bool meterElogLocks;            // the energy-log exchange runs under the driver's session lock
  bool meterElogRawEverywhere;    // every session reads the block through KMC_ReadBuf (else
                                  // only serial ones, the others through viQueryf "%#b")
  const char* meterElogDebugTag;  // failures of that raw read as debug lines "<tag> 111 ..."; null: none
};

// The row of the library being built.
const KmModel& Model();

inline constexpr KmModel kKm2100{
    L"KM2100", "KM2100 Simulating", false, false, false, false, "CURR:LIM", "POW:LIM", false, "ARB:UDEF:REP %s",
    false, nullptr,
    false, false, false, true, false, "ARB:FUNC:TYPE %s", "ARB:FUNC:SHAP %s",
    true, false, "ARB:FUNC:SHAP UDEF\n", "ARB:FUNC:TYPE %s", nullptr, " [KM2100] Load Fetch ...",
    6, 0, 0, false, false, nullptr};

inline constexpr KmModel kKm3300{
    L"KM3300", "KM3300 Simulating", true, true, true, true, "CURR:RANG", "POW:RANG", true, "ARB:COUN %s",
    true, L"[KM3300] Fetch AH failed. error = %d \n",
    true, true, true, false, true, "ARB:FUNC %s", "ARB:TYPE %s",
    false, true, nullptr, "ARB:FUNC %s", "ARB:SEQ:SEL %s", nullptr,
    5, 30, 30, true, true, "[km3300]"};

}  // namespace zn::km
