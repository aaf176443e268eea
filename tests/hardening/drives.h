// The end-to-end drive of one object of each library on its simulated instrument: an
// open session in, commands and readings checked against the instrument's journal.
#pragma once
#include <string>
#include <vector>

#include "hardening/libraries.h"

namespace hardening {

using Problems = std::vector<std::string>;

// The KM2100 / KM3300 power source: levels, output, the cached readings and a model
// DLL call through ZnControl.
Problems DriveKmPowerSource(const LoadedLibrary& lib, CObject* power, const std::string& resource);
// The KM1800 power source: levels and output after the channel selection, the cached
// readings under the IVI engine's lock and a model DLL call through ZnControl.
Problems DriveKm1800PowerSource(const LoadedLibrary& lib, CObject* power, const std::string& resource);

// The general wrapper's power source, described by GeneralDeviceXml (its row writes it
// into the module folder as "Hardening.xml"): levels, output, readings, an operation it
// never carries out, and a model DLL call through ZnControl.
Problems DriveGeneralPowerSource(const LoadedLibrary& lib, CObject* power, const std::string& resource);
const char* GeneralDeviceXml();

// The DPO2000 oscilloscope: presets, scales over the raw SCPI and read back, a cursor
// through the shared library, and a model DLL call through ZnControl.
Problems DriveTkdpo2kScope(const LoadedLibrary& lib, CObject* scope, const std::string& resource);

}  // namespace hardening
