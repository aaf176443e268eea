/*
 * Implements the life cycle and the default behaviour of the root wrapper. The simple setters and
 * getters work on stored state, while most instrument operations just return a fixed status for
 * concrete wrappers to override. Module handles are released through FreeModules, which the
 * destructor calls in both forms and ZnClose only in the newer one.
 */
#include "framework/driver_wrapper_base.h"

#include "platform/debug_output.h"
#include "platform/format.h"
#include "platform/module_loader.h"
#include "platform/text.h"

ZN_FORM_BEGIN

CDriverWrapperBase::CDriverWrapperBase() = default;

CDriverWrapperBase::~CDriverWrapperBase() {
  // No DisposeEx here: the module is simply freed.
  FreeModules();
}

// Each handle is nulled once freed, so ZnClose followed by the destructor releases a module only
// once.
void CDriverWrapperBase::FreeModules() {
  if (m_hDriver) {
    FreeLibrary(m_hDriver);
    m_hDriver = nullptr;
  }
  if (m_hExtLib) {
    FreeLibrary(m_hExtLib);
    m_hExtLib = nullptr;
  }
}

// Forgets the driver handle without freeing it, so it belongs in construction, before LoadDriver
// has run; later it would leak the module.
void CDriverWrapperBase::ResetBinding() {
  m_hDriver = nullptr;
  m_vi = 0;
  m_status = StatusInitial;
  m_ivi = IviDriverEntries{};
}

int CDriverWrapperBase::ZnGetAttribute(intptr_t, intptr_t) { return StatusNotSupported; }
int CDriverWrapperBase::ZnGetDeviceFunction() { return StatusDeviceFunctionUnknown; }
int32_t CDriverWrapperBase::ZnSetDeviceFunction(int) { return StatusNotSupported; }
HMODULE CDriverWrapperBase::GetDriverHandle() { return m_hDriver; }
void CDriverWrapperBase::SetSession(ViSession vi) { m_vi = vi; }
ViSession CDriverWrapperBase::GetSession() { return m_vi; }
// The fixed-answer defaults do not store what they return, so this can differ from the last
// returned value.
int CDriverWrapperBase::GetLastStatus() { return m_status; }

#if ZN_FORM_NEWER
// Null becomes an empty text, because a wstring must not be assigned from a null pointer.
void CDriverWrapperBase::SetName(const wchar_t* name) { m_strName = name ? name : L""; }
#endif

void CDriverWrapperBase::SetType(const wchar_t* type) { m_strType = type ? type : L""; }
void CDriverWrapperBase::SetAddress(int address) { m_nAddress = address; }

// Keeps the resource text but still answers "not supported", as no instrument is opened here. A
// null resource leaves the earlier text in place.
int32_t CDriverWrapperBase::ZnInitWithOptions(const wchar_t* resource, unsigned short, unsigned short,
                                              const wchar_t*, const wchar_t*) {
  if (!resource) return StatusNotSupported;
  // A resource cut to fit would address another instrument: an over-long one is not kept.
  const std::string ansi = AnsiFromWide(resource);
  // Cleared before the length check, so an over-long resource leaves an empty text and not the
  // previous address.
  std::fill(std::begin(m_szResource), std::end(m_szResource), '\0');
  // The strict comparison leaves room for the terminator: 255 bytes fit, 256 do not.
  if (ansi.size() < kResourceSize) CopyTruncated(m_szResource, kResourceSize, ansi);
  return StatusNotSupported;
}

int32_t CDriverWrapperBase::ZnClose() {
#if ZN_FORM_NEWER
  // The extension's entry points and name stay; only the modules go.
  FreeModules();
  OutputDebugStringW(
      FormatW(L"[ZN4K-Wrapper] [%s] Close device [%s].\n", m_strType.c_str(), m_strName.c_str()).c_str());
  return StatusSuccess;
#else
  // The older form frees nothing here; its modules go with the destructor.
  return StatusNotSupported;
#endif
}

int32_t CDriverWrapperBase::ZnPreConfig() { return StatusNotSupported; }
int CDriverWrapperBase::LinkedWrapperSync() { return StatusNotSupported; }
int32_t CDriverWrapperBase::ZnGetInstrInfo(char*) { return StatusNotSupported; }
int32_t CDriverWrapperBase::ZnGetInstrFuncMode(char*) { return StatusNotSupported; }
int32_t CDriverWrapperBase::ZnGetProductType(int*) { return StatusNotSupported; }
int32_t CDriverWrapperBase::ZnSwitchChannel(const char*, intptr_t) { return StatusNotSupported; }
// Unlike its neighbours, this default reports success.
int32_t CDriverWrapperBase::ZnQueryStatus(intptr_t, intptr_t, intptr_t) { return StatusSuccess; }

ZN_FORM_END
