// The simulated KM1800 as tests and the other stand-ins see it: the model names to open
// a hub session with, the keys of Instrument::State(), and what the driver reads.
//
// The instrument keeps one current channel for all its sessions ("CHAN n" on any session
// selects it for every other one) and its settings per channel, under the keys of the KM
// models ("CH1:VOLT", "CH2:TRAC:POIN"); "SYST:FUNC" is the whole instrument's.
//
// Readings follow the channel's settings: voltage = the set voltage, current = half the
// set current, power = their product, ampere-hours = current / 10, watt-hours =
// power / 10, energy = watt-hours * 3600, temperature = 25 + channel. "FETC?" answers
// the five "volt,curr,pow,ampHours,wattHours".
//
// Traces: "TRAC:DATA?" and "TRACE:DATA?" answer the channel's trace as one line. It holds
// the actual number of samples (key "trace_actual", else the channel's "TRAC:POIN",
// default 10; "TRAC:CLE" sets the key to 0), in the feed of "TRAC:FEED:SEL" (VOLT, CURR
// or BOTH, default VOLT): voltages "v0,v1,...", currents "c0,c1,..." or pairs
// "v0 c0,v1 c1,...", with v_i = 10 + 0.5 (i mod 100) + 100 (channel - 1) and
// c_i = 1 + 0.25 (i mod 16), so that a pair never takes more than 15 bytes.
#pragma once
#include <optional>
#include <string>

#include "sim/hub/hub.h"

namespace znsim::km1800 {

inline constexpr const char* kModel = "km1800";         // a Q63 unit: asks "SYST:FUNC?"
inline constexpr const char* kModelQ57 = "km1800_q57";  // source only
inline constexpr const char* kModelQ59 = "km1800_q59";  // load only

inline constexpr const char* kIdnKey = "idn";              // replaces the whole "*IDN?" reply
inline constexpr const char* kDeviceTypeKey = "dev_type";  // "SYST:DEV:TYPE?", default 1800
inline constexpr const char* kQuesKey = "ques";            // questionable condition (decimal)
inline constexpr const char* kOperKey = "oper";            // operation condition (decimal)
inline constexpr const char* kTraceActualKey = "trace_actual";
inline constexpr const char* kRemoteKey = "remote";        // "1" after KM1800PI_EnableRemoteMode

// Registers the models with the hub (once; it also runs when the library loads).
void RegisterModels();

// The measurement of a driver measurement type (0 current, 1 voltage, 2 power,
// 3 temperature, 4 capacity, 5 AC voltage, 6 AC current, 8 energy) on a channel;
// nothing for another type.
std::optional<double> Reading(Instrument& instrument, int channel, int type);
// A setting of a channel as stored ("" when never set); and storing one.
std::string ChannelSetting(Instrument& instrument, int channel, const std::string& header);
void SetChannelSetting(Instrument& instrument, int channel, const std::string& header, const std::string& value);
// The instrument's current channel.
int CurrentChannel(Instrument& instrument);
// Pops the next entry of the error queue: code and message ("No error" and 0 when empty).
std::pair<int, std::string> NextError(Instrument& instrument);

// The trace text of a channel for a feed ("VOLT", "CURR", "BOTH") and count, as the
// instrument sends it (without the line end).
std::string TraceText(int channel, const std::string& feed, int count);

}  // namespace znsim::km1800
