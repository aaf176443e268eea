#include "hardening/libraries.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "hardening/drives.h"
#include "sim/hub/hub.h"

namespace hardening {

namespace {

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> out;
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ',');)
    if (!item.empty()) out.push_back(item);
  return out;
}

// The KM2100 and KM3300 libraries differ only in their file, model DLL and the
// instrument model their power source answers as.
LibraryRow KmRow(const char* label, const char* file, const char* modelDll, const wchar_t* powerOptions) {
  return LibraryRow{
      .label = label,
      .file = file,
      .newerForm = true,
      .families = {"generic", "pow", "load", "dmm", "io", "sig"},
      .type = L"KM",
      .driver = L"KMC",
      .kinds = {1, 2, 3, 4, 8},
      .layout = [](const zntest::ModuleFolder& folder) { LinkOnce(folder, "drivers/KMC.dll", "IVIDrivers"); },
      .preload = {std::string("models/") + modelDll},
      .controlNames = {"Kor3410_GetVoltage", "Kor3410_GetAttributeViString"},
      .lan = [](int unit) { return "TCPIP0::10.1.1." + std::to_string(unit) + "::INSTR"; },
      .serial = [](int unit) { return "ASRL" + std::to_string(unit + 2) + "::INSTR"; },
      .driverOf = [](int) { return std::wstring(L"KMC"); },
      .optionsOf = [powerOptions](int kind) { return std::wstring(kind == 1 ? powerOptions : L""); },
      .driveKind = 1,
      .drive = DriveKmPowerSource,
  };
}

// ZnGeneralWrapper: every family of the earlier form, a device file of its own with all
// eight classes; its model DLL is the KM3300's.
LibraryRow GeneralRow() {
  return LibraryRow{
      .label = "General",
      .file = "ZnGeneralWrapper.so",
      .newerForm = false,
      .families = {"generic", "pow", "load", "dmm", "io", "sig", "ana", "pm", "dso"},
      .type = L"Hardening",
      .driver = L"",
      .kinds = {1, 2, 3, 4, 5, 6, 7, 8},
      .layout =
          [](const zntest::ModuleFolder& folder) {
            LinkOnce(folder, "drivers/KMC.dll", "IVIDrivers");
            folder.WriteFile("GeneralDevices/Hardening.xml", GeneralDeviceXml());
          },
      .preload = {"models/KM3300.dll"},
      .controlNames = {"Kor3410_GetVoltage", "Kor3410_GetAttributeViString"},
      .lan = [](int unit) { return "TCPIP0::10.1.7." + std::to_string(unit) + "::INSTR"; },
      .serial = [](int unit) { return "ASRL" + std::to_string(unit + 40) + "::INSTR"; },
      .driverOf = [](int) { return std::wstring(L"KMC"); },
      .optionsOf = [](int) { return std::wstring(L"Model=general_scpi"); },
      .driveKind = 1,
      .drive = DriveGeneralPowerSource,
  };
}

}  // namespace

const std::vector<LibraryRow>& AllRows() {
  static const std::vector<LibraryRow> rows = {
      KmRow("KM2100", "ZnPowWrapper_KM2100.so", "KM2100.dll", L""),
      KmRow("KM3300", "ZnPowWrapper_KM3300.so", "KM3300.dll", L"Model=km3300_power"),
      GeneralRow(),
      LibraryRow{
          .label = "KM1800",
          .file = "ZnPowWrapper_KM1800.so",
          .newerForm = true,
          .families = {"generic", "pow", "load", "dmm"},
          .type = L"KM1800",
          .driver = L"KM1800PI",
          .kinds = {1, 2, 4},
          .layout = [](const zntest::ModuleFolder& folder) { LinkOnce(folder, "drivers/KM1800PI.dll", "IVIDrivers"); },
          .preload = {"models/KM1800.dll", "ivi/ivi.dll"},
          .controlNames = {"Kor3410_GetVoltage", "Kor3410_GetAttributeViString"},
          .lan = [](int unit) { return "TCPIP0::10.1.18." + std::to_string(unit) + "::INSTR"; },
          .serial = [](int unit) { return "COM" + std::to_string(unit + 4); },
          .driverOf = [](int) { return std::wstring(L"KM1800PI"); },
          .optionsOf = [](int) { return std::wstring(); },
          .driveKind = 1,
          .drive = DriveKm1800PowerSource,
      },
      LibraryRow{
          .label = "Tkdpo2K",
          .file = "ZnDsoWrapper_Tkdpo2K.so",
          .newerForm = false,
          .families = {"generic", "dso"},
          .type = L"DSO",
          .driver = L"tkdpo2k",
          .kinds = {7},
          .layout = [](const zntest::ModuleFolder& folder) { LinkOnce(folder, "drivers/tkdpo2k.dll", "IVIDrivers"); },
          .preload = {"models/tkTkdpo2k.dll"},
          .controlNames = {"TDS1K2K_GetVoltage", "TDS1K2K_GetAttributeViString"},
          .lan = [](int unit) { return "TCPIP0::10.1.2." + std::to_string(unit) + "::INSTR"; },
          .serial = [](int unit) { return "ASRL" + std::to_string(unit + 10) + "::INSTR"; },
          .driverOf = [](int) { return std::wstring(L"tkdpo2k"); },
          .optionsOf = [](int) { return std::wstring(); },
          .driveKind = 7,
          .drive = DriveTkdpo2kScope,
      },
  };
  return rows;
}

std::vector<LibraryRow> TestLibraryRows() {
  auto row = [](const char* label, const char* file, bool newer, std::vector<int> kinds) {
    std::vector<std::string> families = {"generic", "pow", "load", "dmm", "io", "sig"};
    if (!newer) families.insert(families.end(), {"ana", "pm", "dso"});
    return LibraryRow{
        .label = label,
        .file = file,
        .newerForm = newer,
        .families = families,
        .type = L"",  // objects that keep every operation of their base
        .driver = L"KMC",
        .kinds = std::move(kinds),
        .layout = [](const zntest::ModuleFolder& folder) { LinkOnce(folder, "drivers/KMC.dll", "IVIDrivers"); },
        .preload = {},
        .controlNames = {"Kor3410_GetVoltage", "TDS1K2K_GetVoltage"},
        .lan = [](int unit) { return "TCPIP0::10.9.9." + std::to_string(unit) + "::INSTR"; },
        .serial = [](int unit) { return "ASRL" + std::to_string(unit + 10) + "::INSTR"; },
        .driverOf = [](int) { return std::wstring(L"KMC"); },
        .optionsOf = [](int) { return std::wstring(); },
        .driveKind = 1,
        .drive = {},
        .path = std::string(ZN_IFLIB_DIR) + "/" + file,
        .ownExports = {"ZnIf_TakeReached", "ZnIf_LastArgs", "ZnIf_LastFloat", "ZnIf_MeterState",
                       "ZnIf_SetThermocouple", "ZnIf_SetThrowing", "ZnIf_CallUnexported"},
    };
  };
  return {row("iflib_newer", "zn_iflib_newer.so", true, {1, 2, 3, 4, 8}),
          row("iflib_earlier", "zn_iflib_earlier.so", false, {1, 2, 3, 4, 5, 6, 7, 8})};
}

std::vector<LibraryRow> BuiltRows() {
  const std::vector<std::string> built = Split(ZN_DELIVERABLE_FILES);
  std::vector<LibraryRow> rows;
  for (const LibraryRow& row : AllRows())
    if (std::find(built.begin(), built.end(), row.file) != built.end()) rows.push_back(row);
  return rows;
}

std::vector<std::string> FilesWithoutRow() {
  std::vector<std::string> missing;
  for (const std::string& file : Split(ZN_DELIVERABLE_FILES)) {
    const auto& rows = AllRows();
    if (std::none_of(rows.begin(), rows.end(), [&](const LibraryRow& r) { return file == r.file; }))
      missing.push_back(file);
  }
  return missing;
}

std::string RowName(const ::testing::TestParamInfo<LibraryRow>& info) { return info.param.label; }

std::string LibraryPath(const LibraryRow& row) {
  return row.path.empty() ? std::string(ZN_DELIVERABLE_OUT) + "/" + row.file : row.path;
}
std::string StandIn(const std::string& relative) { return std::string(ZN_SIM_OUT) + "/" + relative; }

void LinkOnce(const zntest::ModuleFolder& folder, const std::string& relative, const std::string& sub) {
  const std::filesystem::path source = StandIn(relative);
  if (!std::filesystem::exists(folder.Path() / sub / source.filename())) folder.Link(source.string(), sub);
}

void PreloadSharedOnce() {
  static std::once_flag once;
  std::call_once(once, [] { zntest::PreloadShared(StandIn("shared")); });
}

void PreloadStandIns(const LibraryRow& row) {
  // Kept for the life of the process, so that the library's loads by bare name find them.
  for (const std::string& relative : row.preload)
    if (!dlopen(StandIn(relative).c_str(), RTLD_NOW | RTLD_LOCAL))
      throw std::runtime_error("cannot preload " + relative + ": " + dlerror());
}

LoadedLibrary::LoadedLibrary(const LibraryRow& row, const std::string& path) : row_(row) {
  PreloadSharedOnce();
  PreloadStandIns(row);
  so_ = std::make_unique<zntest::Library>(path);
}

int LoadedLibrary::LoadDriver(CObject* object, int kind) const {
  const std::wstring name = row_.driverOf(kind);
  return Get<int (*)(CObject*, const wchar_t*)>("LoadDriver")(object, name.c_str());
}

int32_t LoadedLibrary::Init(CObject* object, int kind, const std::string& resource) const {
  using Fn = int32_t (*)(CObject*, const wchar_t*, unsigned short, unsigned short, const wchar_t*, const wchar_t*);
  const std::wstring options = row_.optionsOf(kind);
  return Get<Fn>("ZnInitWithOptions")(object, Wide(resource).c_str(), 0, 0, options.c_str(), L"");
}

int32_t LoadedLibrary::Open(CObject* object, int kind, const std::string& resource) const {
  if (LoadDriver(object, kind) != 1) return -1;
  return Init(object, kind, resource);
}

int32_t LoadedLibrary::Close(CObject* object) const { return Get<int32_t (*)(CObject*)>("ZnClose")(object); }
int LoadedLibrary::LastStatus(CObject* object) const { return Get<int (*)(CObject*)>("GetLastStatus")(object); }
uint32_t LoadedLibrary::Session(CObject* object) const { return Get<uint32_t (*)(CObject*)>("GetSession")(object); }

std::unique_ptr<zntest::ModuleFolder> LayOut(const std::vector<LibraryRow>& rows) {
  auto folder = std::make_unique<zntest::ModuleFolder>();
  for (const LibraryRow& row : rows) row.layout(*folder);
  znsim::Hub::Get().SetModuleDir(folder->WidePath());
  return folder;
}

void LibraryTest::SetUp() {
  znsim::Hub::Get().Reset();
  folder_ = LayOut({GetParam()});
  if (loads_) lib_ = std::make_unique<LoadedLibrary>(GetParam());
}

void LibraryTest::TearDown() {
  lib_.reset();
  folder_.reset();
  znsim::Hub::Get().Reset();
}

}  // namespace hardening
