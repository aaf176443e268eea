// KmcDriverApi in its earlier form: the KMC IVI-C driver's entry points as the generic
// classes hold them, resolved by name from the module their LoadDriver loaded. A null
// entry means the driver lacks it.
#pragma once
#include <cstdint>

#include "framework/ivi_entries.h"
#include "platform/win_types.h"
#include "zn/types.h"

namespace zn::general {

using ViAttrState = uint64_t;
using ViInt64 = int64_t;

struct KmcDriverApi {
  HMODULE module = nullptr;
  uintptr_t unused = 0;
  // The twelve inherent functions, copied into IviDriverEntries by LoadDriver.
  IviDriverEntries inherent;
  ViStatus (*SetIOAttribute)(ViSession, ViAttr, ViAttrState) = nullptr;
  ViStatus (*GetIOAttribute)(ViSession, ViAttr, ViAttrState*) = nullptr;
  ViInt32 (*IsSerialSession)(ViSession) = nullptr;
  ViInt32 (*IsUsbSession)(ViSession) = nullptr;
  ViInt32 (*IsGpibSession)(ViSession) = nullptr;
  ViInt32 (*IsLanSession)(ViSession) = nullptr;
  ViStatus (*ClearIoBuffer)(ViSession) = nullptr;
  ViSession (*GetIOSession)(ViSession) = nullptr;
  ViStatus (*ConfigureScpiCommandTermination)(ViSession, ViInt32, ViInt32) = nullptr;
  ViStatus (*viWrite)(ViSession, const char*, ViInt64, ViInt64*) = nullptr;
  ViStatus (*viRead)(ViSession, ViInt64, char*, ViInt64*) = nullptr;
  ViStatus (*ReadInstrData)(ViSession, ViInt32, char*, ViInt32*) = nullptr;
  ViStatus (*WriteString)(ViSession, const char*) = nullptr;
  ViStatus (*QueryString)(ViSession, const char*, char*) = nullptr;  // reply of 256 characters
  ViStatus (*QueryBool)(ViSession, const char*, ViBoolean*) = nullptr;
  ViStatus (*QueryLong)(ViSession, const char*, ViInt32*) = nullptr;
  ViStatus (*QuerySingle)(ViSession, const char*, float*) = nullptr;
  ViStatus (*QueryDouble)(ViSession, const char*, double*) = nullptr;
};

// Every entry and the module null.
void ClearKmcDriverApi(KmcDriverApi& api);
// Each entry looked up by its name in api.module; a name the driver lacks stays null.
void ResolveKmcDriverApi(KmcDriverApi& api);

inline constexpr int kQueryReplySize = 256;  // KMC_QueryString's reply buffer

}  // namespace zn::general
