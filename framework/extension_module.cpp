// The optional extension module of a wrapper: LoadExtendedLib, ExecCmdEx and the
// back-up, restore and dispose attributes.
#include "framework/driver_wrapper_base.h"
#include "framework/shared_library_client.h"
#include "platform/format.h"
#include "platform/module_loader.h"
#include "platform/shell_strings.h"
#include "platform/text.h"

// Loads an optional library by name from a folder under the module folder, binds its entry points,
// and forwards commands and attribute ids to them. LoadExtendedLib must succeed first, because the
// other calls rely on the handle and function pointers it leaves and answer 0 without them.
ZN_FORM_BEGIN

namespace {

// Refuses a separator or a double dot anywhere in the name: "relay" passes, "a/b" and "a..b" do
// not.
bool StaysInFolder(const std::string& name) {
  return name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

#if ZN_FORM_NEWER
constexpr const wchar_t* kLoadFailed = L"Failed to execute LoadExtendedLib().";
#else
constexpr const wchar_t* kLoadFailed = L"LoadExtendedLib fail.";
#endif

}  // namespace

int CDriverWrapperBase::LoadExtendedLib(const char* name) {
#if ZN_FORM_NEWER
  // A null name passes this wrapper's extension on to its peers. They receive a non-null string,
  // so the recursion stops after one level; with nothing loaded they get "" and return 0 at once.
  // Their results are ignored.
  if (!name) {
    const std::string own = m_hExtLib ? m_strExtName : std::string();
    for (CDriverWrapperBase* peer : m_arrExtPeers) peer->LoadExtendedLib(own.c_str());
    return 1;
  }
  if (*name == '\0') return 0;
#else
  if (!name) return 0;
#endif

  // The function pointers keep their old values here and after a failed load, so test m_hExtLib
  // before using any of them.
  if (m_hExtLib && StrCmpIA(m_strExtName.c_str(), name) != 0) {
    FreeLibrary(m_hExtLib);
    m_hExtLib = nullptr;
  }
  // The comparison ignores case, so "Relay" followed by "relay" keeps the loaded library and its
  // bindings.
  if (m_hExtLib) return lpfExecCmdEx ? 1 : 0;

  const std::wstring path = ModuleDirOrEmpty() + L"/ZNWrapperExtensions/" + WideFromAnsi(name) + L".dll";
  // Names reach only the extensions folder, and an over-long path is refused, not cut.
  if (StaysInFolder(name) && path.size() <= kPathMax) m_hExtLib = LoadLibraryW(path.c_str());

  if (m_hExtLib) {
    m_strExtName = name;
    lpfExecCmdEx = GetProcAs<ExecCmdExFn>(m_hExtLib, "ExecCmdEx");
    lpfBackupEx = GetProcAs<BackupExFn>(m_hExtLib, "BackupEx");
    lpfRestoreEx = GetProcAs<BackupExFn>(m_hExtLib, "RestoreEx");
    lpfDisposeEx = GetProcAs<DisposeExFn>(m_hExtLib, "DisposeEx");
    WriteLogText(ExtensionLoadedLine(path).c_str());
#if ZN_FORM_NEWER
    lpfSetDeviceInfoEx = GetProcAs<SetDeviceInfoExFn>(m_hExtLib, "SetDeviceInfoEx");
    // Runs only on an actual load, since a repeated name has already returned above.
    if (lpfSetDeviceInfoEx) lpfSetDeviceInfoEx(AnsiFromWide(m_strType).c_str(), m_szChannel);
#endif
  } else {
    WriteLogText(ExtensionFailedLine(path).c_str());
  }
  // A library without ExecCmdEx stays loaded, yet the result is 0.
  return m_hExtLib && lpfExecCmdEx ? 1 : 0;
}

std::wstring CDriverWrapperBase::ExtensionLoadedLine(const std::wstring& path) const { return path; }
std::wstring CDriverWrapperBase::ExtensionFailedLine(const std::wstring&) const { return kLoadFailed; }

int CDriverWrapperBase::ExecCmdEx(intptr_t a, intptr_t b, intptr_t c, intptr_t d, intptr_t e) {
#if ZN_FORM_NEWER
  if (m_hExtLib && lpfExecCmdEx) return lpfExecCmdEx(m_vi, a, b, c, d, e);
  WriteLogText(FormatW(L"ExecCmdEx: The ext module has not been loaded in specifed module [ %s  ## %s ]",
                       m_strName.c_str(), m_strType.c_str())
                   .c_str());
  return 0;
#else
  // Positive results become 1 and the rest 0: 5 gives 1, -3 gives 0.
  if (m_hExtLib && lpfExecCmdEx) return lpfExecCmdEx(m_vi, m_szResource, a, b, c, d, e) > 0 ? 1 : 0;
  return 0;
#endif
}

int CDriverWrapperBase::ExtensionAttribute(int id) {
  if (!m_hExtLib) return 0;
  switch (id) {
    case 1200:
    case 1201: {
      // Back-up and restore share one signature, so a single call serves both.
      BackupExFn entry = id == 1200 ? lpfBackupEx : lpfRestoreEx;
      if (!entry) return 0;
#if ZN_FORM_NEWER
      return entry(m_vi, m_szChannel);
#else
      return entry(m_vi, m_szResource, m_szChannel);
#endif
    }
    case 1202:
      return lpfDisposeEx ? lpfDisposeEx(m_vi, "") : 0;
    default:
      return 0;
  }
}

ZN_FORM_END
