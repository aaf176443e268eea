// LoadDriver: binds the IVI-C driver module from the IVIDrivers folder.
#include <cwctype>

#include "framework/driver_wrapper_base.h"
#include "framework/shared_library_client.h"
#include "platform/files.h"
#include "platform/module_loader.h"
#include "platform/shell_strings.h"
#include "platform/text.h"

ZN_FORM_BEGIN

namespace {

bool HasDllExtension(const std::wstring& name) {
  const size_t dot = name.rfind(L'.');
  return dot != std::wstring::npos && StrCmpIW(name.c_str() + dot, L".dll") == 0;
}

// A driver name names a file inside the driver folder, nothing else.
bool StaysInFolder(const std::wstring& name) {
  return name.find_first_of(L"/\\") == std::wstring::npos && name.find(L"..") == std::wstring::npos;
}

}  // namespace

int CDriverWrapperBase::LoadDriver(const wchar_t* name) {
  // An earlier module is not freed here; ZnClose and the destructor free the current one.
  m_hDriver = nullptr;
  m_strDriverName = TrimmedWhiteSpace(name);
  if (m_strDriverName.empty()) {
    WriteLogLine(3, m_strType.c_str(), L"Driver name is empty.");
    return StatusNotReady;
  }

  std::wstring file = m_strDriverName;
  if (!HasDllExtension(file)) file += L".dll";
  std::wstring path = ModuleDirOrEmpty() + L"/IVIDrivers/" + file;

  // Over-long names and paths are refused rather than cut: a cut name can load another module.
  const bool acceptable = StaysInFolder(file) && file.size() <= kDriverFileMax && path.size() <= kPathMax;
  if (acceptable) {
    if (!FileExists(path)) path = file;
    m_hDriver = LoadLibraryW(path.c_str());
  }

  const std::wstring line = L"Load driver \"" + path + (m_hDriver ? L"\" successfully!" : L"\" unsuccessfully!");
  WriteLogLine(m_hDriver ? 1 : 3, m_strType.c_str(), line.c_str());
  return m_hDriver ? 1 : 0;
}

ZN_FORM_END
