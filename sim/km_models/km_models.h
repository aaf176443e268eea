// The simulated KM instruments behind the KMC driver, as tests and other stand-ins see
// them: the model names to open a hub session with, and the keys of Instrument::State().
//
// State keys in upper case are the instrument's settings, as the commands stored them:
// "CH<n>:<header>" for a channel's setting ("CH1:VOLT", "CH2:CURR:LIM:POS"), the
// header alone for one of the whole instrument ("SYST:FUNC"), and the header, a blank
// and the index for an indexed setting ("CH1:ARB:UDEF:LEV 3"). Headers are in their
// canonical short form. *RST removes them all. Lower-case keys are set by tests and kept.
#pragma once
#include <string>

namespace znsim::km {

inline constexpr const char* kPowerModel = "km_power";          // answers as a KM2100
inline constexpr const char* kPower3300Model = "km3300_power";  // answers as a KM3300

inline constexpr const char* kQuesKey = "ques";             // "STAT:QUES?" (decimal), default 0
inline constexpr const char* kOperKey = "oper";             // "STAT:OPER?" (decimal), default 0
inline constexpr const char* kIdnKey = "idn";               // replaces the whole "*IDN?" reply
inline constexpr const char* kProductTypeKey = "prod_type"; // "PROD:TYPE?", default by model
inline constexpr const char* kReverseKey = "reverse";       // "SYST:ANTI:ACCE?", default 0

inline std::string ChannelKey(int channel, const std::string& header) {
  return "CH" + std::to_string(channel) + ":" + header;
}

// Registers both models with the hub (once per process; it runs when the library
// loads). A model registered under the same name afterwards replaces ours.
void RegisterModels();

}  // namespace znsim::km
