#include "wrappers/tkdpo2k/tk_driver.h"

#include "platform/module_loader.h"

namespace zn::tk {

namespace {

template <typename Fn>
bool Bind(void* module, const char* name, Fn& entry) {
  entry = GetProcAs<Fn>(module, name);
  return entry != nullptr;
}

}  // namespace

bool BindDriver(void* module, TkRawEntries& raw, IviDriverEntries& e) {
  Bind(module, "tkdpo2k_viWrite", raw.lpfViWrite);
  Bind(module, "tkdpo2k_viRead", raw.lpfViRead);
  // Every lookup is made, so that the entries found are set even when one is missing.
  bool all = true;
  all &= Bind(module, "tkdpo2k_InitWithOptions", e.lpfInitWithOptions);
  all &= Bind(module, "tkdpo2k_close", e.lpfClose);
  all &= Bind(module, "tkdpo2k_error_query", e.lpfErrorQuery);
  all &= Bind(module, "tkdpo2k_GetAttributeViSession", e.lpfGetAttributeViSession);
  all &= Bind(module, "tkdpo2k_SetAttributeViString", e.lpfSetAttributeViString);
  all &= Bind(module, "tkdpo2k_GetAttributeViString", e.lpfGetAttributeViString);
  all &= Bind(module, "tkdpo2k_SetAttributeViInt32", e.lpfSetAttributeViInt32);
  all &= Bind(module, "tkdpo2k_GetAttributeViInt32", e.lpfGetAttributeViInt32);
  all &= Bind(module, "tkdpo2k_SetAttributeViReal64", e.lpfSetAttributeViReal64);
  all &= Bind(module, "tkdpo2k_GetAttributeViReal64", e.lpfGetAttributeViReal64);
  all &= Bind(module, "tkdpo2k_SetAttributeViBoolean", e.lpfSetAttributeViBoolean);
  all &= Bind(module, "tkdpo2k_GetAttributeViBoolean", e.lpfGetAttributeViBoolean);
  return all;
}

}  // namespace zn::tk
