/*
 * Fills the table of driver functions by looking up each exported name in the loaded module.
 * KmWrapper calls Resolve after loading a driver, then copies the inherent block for its session
 * operations. A name the driver lacks leaves a null entry, and Resolve reports nothing, so callers
 * test an entry before using it.
 */
#include "wrappers/km2100/kmc_driver_api.h"

#include "platform/module_loader.h"

namespace zn::km {

namespace {

// Fn is deduced from the table member, so the pointer is cast to the type declared in the header.
// A declaration that differs from the driver's real signature would go unnoticed until the call.
template <typename Fn>
void Bind(HMODULE module, const char* name, Fn& entry) {
  entry = GetProcAs<Fn>(module, name);
}

}  // namespace

void KmcDriverApi::Resolve(HMODULE driver) {
  // Emptying the table first keeps pointers into an earlier module from surviving, also when the
  // new module is null.
  Clear();
  module = driver;
  if (!driver) return;
  Bind(driver, "KMC_InitWithOptions", inherent.lpfInitWithOptions);
  Bind(driver, "KMC_close", inherent.lpfClose);
  Bind(driver, "KMC_SetAttributeViString", inherent.lpfSetAttributeViString);
  Bind(driver, "KMC_GetAttributeViString", inherent.lpfGetAttributeViString);
  Bind(driver, "KMC_GetAttributeViSession", inherent.lpfGetAttributeViSession);
  Bind(driver, "KMC_SetAttributeViInt32", inherent.lpfSetAttributeViInt32);
  Bind(driver, "KMC_GetAttributeViInt32", inherent.lpfGetAttributeViInt32);
  Bind(driver, "KMC_SetAttributeViReal64", inherent.lpfSetAttributeViReal64);
  Bind(driver, "KMC_GetAttributeViReal64", inherent.lpfGetAttributeViReal64);
  Bind(driver, "KMC_SetAttributeViBoolean", inherent.lpfSetAttributeViBoolean);
  Bind(driver, "KMC_GetAttributeViBoolean", inherent.lpfGetAttributeViBoolean);
  Bind(driver, "KMC_error_query", inherent.lpfErrorQuery);
  // From here on the entries sit in the table itself and are not part of the block copied to
  // m_ivi.
  Bind(driver, "KMC_Lock", Lock);
  Bind(driver, "KMC_Unlock", Unlock);
  Bind(driver, "KMC_SetIOAttribute", SetIOAttribute);
  Bind(driver, "KMC_GetIOAttribute", GetIOAttribute);
  Bind(driver, "KMC_IsSerialSession", IsSerialSession);
  Bind(driver, "KMC_IsUsbSession", IsUsbSession);
  Bind(driver, "KMC_IsGpibSession", IsGpibSession);
  Bind(driver, "KMC_IsLanSession", IsLanSession);
  Bind(driver, "KMC_ClearIoBuffer", ClearIoBuffer);
  Bind(driver, "KMC_GetIOSession", GetIOSession);
  Bind(driver, "KMC_ConfigureScpiCommandTermination", ConfigureScpiCommandTermination);
  Bind(driver, "KMC_WriteBuf", WriteBuf);
  Bind(driver, "KMC_ReadBuf", ReadBuf);
  Bind(driver, "KMC_ReadInstrData", ReadInstrData);
  Bind(driver, "KMC_WriteString", WriteString);
  Bind(driver, "KMC_QueryString", QueryString);
  Bind(driver, "KMC_QueryBool", QueryBool);
  Bind(driver, "KMC_QueryLong", QueryLong);
  Bind(driver, "KMC_QuerySingle", QuerySingle);
  Bind(driver, "KMC_QueryDouble", QueryDouble);
}

}  // namespace zn::km
