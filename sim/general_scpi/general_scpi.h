// The simulated instrument behind the general wrapper's tests and examples: a SCPI
// instrument described only by a table. A command "X val" stores val under X (per
// channel), "X?" answers what was stored ("0" before), and a few readings are computed
// from the settings. Open it through the KMC driver with the option "Model=general_scpi".
#pragma once

namespace znsim::general {

inline constexpr const char* kModel = "general_scpi";
inline constexpr const char* kIdentity = "ZN,GS1000,GS000042,2.10";

// Registers the model with the hub (once per process; it also runs when the library
// loads).
void RegisterModel();

}  // namespace znsim::general
