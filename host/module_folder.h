// The module folder the deliverable and ZnSharedData.dll see: the one given, or a fresh
// temporary one laid out with the system's subfolders and removed at the end.
#pragma once
#include <string>

#include "host/options.h"

namespace zn::host {

class ModuleFolder {
 public:
  ModuleFolder() = default;
  ~ModuleFolder();
  ModuleFolder(const ModuleFolder&) = delete;
  ModuleFolder& operator=(const ModuleFolder&) = delete;

  // Uses --module-dir, or lays out a folder: IVIDrivers, ZNWrapperExtensions, config
  // (zn4400_fixed.ini empty or copied from --ini), GeneralDevices, Images, with the files
  // of --drivers, --extensions and --devices linked in. The folder is a temporary one, or
  // that of --fresh-module-dir: emptied first when zn-host laid it out before (any other
  // folder that holds something is refused) and kept.
  bool Prepare(const HostOptions& options, std::string& error);
  const std::string& Path() const { return path_; }
  bool Temporary() const { return temporary_; }
  // Laid out here and left in place at the end (--keep, --fresh-module-dir).
  bool Kept() const { return fresh_ || (temporary_ && keep_); }
  // Leaves a temporary folder in place when this goes away.
  void Keep() { keep_ = true; }

 private:
  std::string path_;
  bool temporary_ = false;
  bool fresh_ = false;
  bool keep_ = false;
};

}  // namespace zn::host
