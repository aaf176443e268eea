// KmcDriverApi: the KMC IVI-C driver's entry points, resolved by name from the module
// that the wrapper's LoadDriver loaded. A null entry means the driver lacks it.
#pragma once
#include "framework/ivi_entries.h"
#include "platform/win_types.h"
#include "zn/types.h"

namespace zn::km {

using ViAttrState = uint64_t;

struct KmcDriverApi {
  HMODULE module = nullptr;
  // The twelve inherent functions, copied into IviDriverEntries by LoadDriver.
  IviDriverEntries inherent;
  ViStatus (*Lock)(ViSession) = nullptr;
  ViStatus (*Unlock)(ViSession) = nullptr;
  ViStatus (*SetIOAttribute)(ViSession, ViAttr, ViAttrState) = nullptr;
  ViStatus (*GetIOAttribute)(ViSession, ViAttr, ViAttrState*) = nullptr;
  ViInt32 (*IsSerialSession)(ViSession) = nullptr;
  ViInt32 (*IsUsbSession)(ViSession) = nullptr;
  ViInt32 (*IsGpibSession)(ViSession) = nullptr;
  ViInt32 (*IsLanSession)(ViSession) = nullptr;
  ViStatus (*ClearIoBuffer)(ViSession) = nullptr;
  ViSession (*GetIOSession)(ViSession) = nullptr;
  ViStatus (*ConfigureScpiCommandTermination)(ViSession, ViInt32, ViInt32) = nullptr;
  ViStatus (*WriteBuf)(ViSession, const void*, int64_t, int64_t*) = nullptr;
  ViStatus (*ReadBuf)(ViSession, int64_t, void*, int64_t*) = nullptr;
  ViStatus (*ReadInstrData)(ViSession, ViInt32, char*, ViInt32*) = nullptr;
  ViStatus (*WriteString)(ViSession, const char*) = nullptr;
  ViStatus (*QueryString)(ViSession, const char*, char*) = nullptr;  // reply of 256 characters
  ViStatus (*QueryBool)(ViSession, const char*, ViBoolean*) = nullptr;
  ViStatus (*QueryLong)(ViSession, const char*, ViInt32*) = nullptr;
  ViStatus (*QuerySingle)(ViSession, const char*, float*) = nullptr;
  ViStatus (*QueryDouble)(ViSession, const char*, double*) = nullptr;

  void Clear() { *this = KmcDriverApi{}; }
  // Looks every entry up in module; a null module empties the table.
  void Resolve(HMODULE driver);
};

inline constexpr int kReplySize = 256;    // KMC_QueryString's reply buffer
inline constexpr int kCommandSize = 100;  // the wrappers' command buffer, NUL included

}  // namespace zn::km
