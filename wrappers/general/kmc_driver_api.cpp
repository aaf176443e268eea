#include "wrappers/general/kmc_driver_api.h"

#include "platform/module_loader.h"

namespace zn::general {

namespace {

template <typename Fn>
void Bind(HMODULE module, const char* name, Fn& entry) {
  entry = GetProcAs<Fn>(module, name);
}

}  // namespace

void ClearKmcDriverApi(KmcDriverApi& api) { api = KmcDriverApi{}; }

void ResolveKmcDriverApi(KmcDriverApi& api) {
  HMODULE m = api.module;
  Bind(m, "KMC_InitWithOptions", api.inherent.lpfInitWithOptions);
  Bind(m, "KMC_close", api.inherent.lpfClose);
  Bind(m, "KMC_SetAttributeViString", api.inherent.lpfSetAttributeViString);
  Bind(m, "KMC_GetAttributeViString", api.inherent.lpfGetAttributeViString);
  Bind(m, "KMC_GetAttributeViSession", api.inherent.lpfGetAttributeViSession);
  Bind(m, "KMC_SetAttributeViInt32", api.inherent.lpfSetAttributeViInt32);
  Bind(m, "KMC_GetAttributeViInt32", api.inherent.lpfGetAttributeViInt32);
  Bind(m, "KMC_SetAttributeViReal64", api.inherent.lpfSetAttributeViReal64);
  Bind(m, "KMC_GetAttributeViReal64", api.inherent.lpfGetAttributeViReal64);
  Bind(m, "KMC_SetAttributeViBoolean", api.inherent.lpfSetAttributeViBoolean);
  Bind(m, "KMC_GetAttributeViBoolean", api.inherent.lpfGetAttributeViBoolean);
  Bind(m, "KMC_error_query", api.inherent.lpfErrorQuery);
  Bind(m, "KMC_SetIOAttribute", api.SetIOAttribute);
  Bind(m, "KMC_GetIOAttribute", api.GetIOAttribute);
  Bind(m, "KMC_IsSerialSession", api.IsSerialSession);
  Bind(m, "KMC_IsUsbSession", api.IsUsbSession);
  Bind(m, "KMC_IsGpibSession", api.IsGpibSession);
  Bind(m, "KMC_IsLanSession", api.IsLanSession);
  Bind(m, "KMC_ClearIoBuffer", api.ClearIoBuffer);
  Bind(m, "KMC_GetIOSession", api.GetIOSession);
  Bind(m, "KMC_ConfigureScpiCommandTermination", api.ConfigureScpiCommandTermination);
  Bind(m, "KMC_viWrite", api.viWrite);
  Bind(m, "KMC_viRead", api.viRead);
  Bind(m, "KMC_ReadInstrData", api.ReadInstrData);
  Bind(m, "KMC_WriteString", api.WriteString);
  Bind(m, "KMC_QueryString", api.QueryString);
  Bind(m, "KMC_QueryBool", api.QueryBool);
  Bind(m, "KMC_QueryLong", api.QueryLong);
  Bind(m, "KMC_QuerySingle", api.QuerySingle);
  Bind(m, "KMC_QueryDouble", api.QueryDouble);
}

}  // namespace zn::general
