// CDriverWrapperBase: the root of every wrapper object. Identity texts, the IVI-C driver
// binding, the last status, channel addressing, linked wrappers, attribute flags and the
// optional extension module.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/form.h"
#include "framework/ivi_entries.h"
#include "platform/cobject.h"
#include "platform/win_types.h"
#include "zn/types.h"

ZN_FORM_BEGIN

class CDriverWrapperBase : public CObject {
 public:
  CDriverWrapperBase();
  ~CDriverWrapperBase() override;

  // Value holds a number or a pointer, depending on id. For most ids 1 means accepted and 0
  // refused or unknown.
  virtual int ZnSetAttribute(int id, void* value);
  virtual int ZnGetAttribute(intptr_t a, intptr_t b);
  virtual int ZnGetDeviceFunction();
  virtual int32_t ZnSetDeviceFunction(int function);
  virtual HMODULE GetDriverHandle();
  virtual void SetSession(ViSession vi);
  virtual ViSession GetSession();
  virtual int GetLastStatus();
#if ZN_FORM_NEWER
  // Exists only in the newer form and so shifts the virtual functions declared after it in the
  // usual table layouts. Code built for one form must not call objects of the other.
  virtual void SetName(const wchar_t* name);
#endif
  virtual void SetType(const wchar_t* type);
  virtual void SetAddress(int address);
  // The three overloads set the same fields and rebuild the address list. A bare nullptr is
  // ambiguous between the two text versions, so a caller has to cast it.
  virtual void SetChannel(int channel);
  virtual void SetChannel(const wchar_t* channel);
  virtual void SetChannel(const char* channel);
  // Returns 0 when the letter is taken and 1 when it is refused.
  virtual int SetMappingType(const wchar_t* letter);
  // Returns 1 when the module is loaded, 0 when it is refused or fails to load, and StatusNotReady
  // for an empty name. ".dll" is added if missing, so "KMC" loads KMC.dll. After a failure the
  // driver handle is null.
  virtual int LoadDriver(const wchar_t* name);
  // The base reads only the resource and ignores the other arguments.
  virtual int32_t ZnInitWithOptions(const wchar_t* resource, unsigned short idQuery, unsigned short reset,
                                    const wchar_t* options, const wchar_t* reserved);
  virtual int32_t ZnClose();
  virtual int32_t ZnPreConfig();
  virtual int LinkedWrapperSync();
  virtual int32_t ZnGetInstrInfo(char* info);
  virtual int32_t ZnGetInstrFuncMode(char* mode);
  virtual int32_t ZnGetProductType(int* type);
  virtual int32_t ZnSwitchChannel(const char* channel, intptr_t value);
  virtual int32_t ZnQueryStatus(intptr_t a, intptr_t b, intptr_t c);
  virtual int LoadExtendedLib(const char* name);
  virtual int ExecCmdEx(intptr_t a, intptr_t b, intptr_t c, intptr_t d, intptr_t e);

  // Read access for the library's own code and tests.
  const std::wstring& Type() const { return m_strType; }
  const std::wstring& DriverName() const { return m_strDriverName; }
  int Channel() const { return m_nChannel; }
  const std::wstring& ChannelText() const { return m_strChannel; }
  // Points into the object, so the text changes with the next SetChannel and ends with the
  // wrapper.
  const char* ChannelAnsi() const { return m_szChannel; }
  const char* Resource() const { return m_szResource; }
  const std::string& AddressList() const { return m_strAddressList; }
  int MappingType() const { return m_nMappingType; }
  int Address() const { return m_nAddress; }
  bool LinkedSync() const { return m_bLinkedSync; }
  void* UserPointer() const { return m_pAttr602; }
  HMODULE ExtensionModule() const { return m_hExtLib; }
  const std::string& ExtensionName() const { return m_strExtName; }
#if ZN_FORM_NEWER
  const std::wstring& Name() const { return m_strName; }
  bool Simulate() const { return m_bSimulate != 0; }
  uint32_t SynchroLock() const { return m_nSynchroLock; }
  int FetchExpiryMs() const { return m_nFetchExpiryMs; }
  const std::vector<CDriverWrapperBase*>& ExtPeers() const { return m_arrExtPeers; }
#endif

  static constexpr size_t kChannelSize = 512;
  // Includes the terminator, so the longest resource kept has 255 bytes.
  static constexpr size_t kResourceSize = 256;
  static constexpr size_t kChannelTrimMax = 255;  // characters of the copy StrToIntW reads
  // With the four characters of ".dll", 15 remain for the name itself.
  static constexpr size_t kDriverFileMax = 19;     // driver file name, ".dll" included
  // Measured on the full path in the driver folder, before any fallback to the bare file name.
  static constexpr size_t kPathMax = 259;

 protected:
  void RebuildAddressList();
  // The instrument-class bases start from a clean binding once more.
  void ResetBinding();
  void FreeModules();
  // Attributes 1200 to 1202: the extension's back-up, restore and dispose.
  int ExtensionAttribute(int id);
  // The log lines of LoadExtendedLib after a load and after a failed one, given the path
  // of the module; a library words them its own way.
  virtual std::wstring ExtensionLoadedLine(const std::wstring& path) const;
  virtual std::wstring ExtensionFailedLine(const std::wstring& path) const;

  std::wstring m_strType;
#if ZN_FORM_NEWER
  std::wstring m_strName;
#endif
  std::wstring m_strDriverName;
  // Owned: FreeModules releases it. Null means that no driver is loaded.
  HMODULE m_hDriver = nullptr;
  ViSession m_vi = 0;
  // Stays StatusInitial until an operation or, in the newer form, attribute 543 stores another
  // value.
  int32_t m_status = StatusInitial;
  int32_t m_nAddress = 0;
  // This number and the two texts below describe one channel and are set together by SetChannel;
  // changing one alone puts them out of step.
  int32_t m_nChannel = 0;
  std::wstring m_strChannel;
  char m_szChannel[kChannelSize] = {};
  // Position of the thermocouple letter in "BEJKNRST", so the initial 0 stands for B.
  int32_t m_nMappingType = 0;
  char m_szResource[kResourceSize] = {};
  // Set by attribute 602, which refuses null. It is kept as given, and the destructor does not
  // free it.
  void* m_pAttr602 = nullptr;
  bool m_bLinkedSync = false;
  // Derived from m_szChannel and the channels of m_arrLinked. Attribute 603 extends it in place,
  // while the channel setters rebuild it.
  std::string m_strAddressList;
  // Not owned. RebuildAddressList reads through these pointers, so a linked wrapper must still
  // exist whenever this one changes its channel. Attribute 603 keeps duplicates and null out.
  std::vector<CDriverWrapperBase*> m_arrLinked;
#if ZN_FORM_NEWER
  // Filled by attribute 612 under the same rules as m_arrLinked, but without any effect on the
  // address list.
  std::vector<CDriverWrapperBase*> m_arrExtPeers;
  int32_t m_bSimulate = 0;
  uint32_t m_nSynchroLock = 0;
  // Stored by attribute 601 as given, with no range check.
  int32_t m_nFetchExpiryMs = 0;
#endif
  IviDriverEntries m_ivi;
  std::string m_strExtName;
  // Owned like m_hDriver and freed right after it.
  HMODULE m_hExtLib = nullptr;

#if ZN_FORM_NEWER
  using ExecCmdExFn = int (*)(ViSession, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t);
  using BackupExFn = int (*)(ViSession, const char* channel);
  using SetDeviceInfoExFn = int (*)(const char* type, const char* channel);
#else
  using ExecCmdExFn = int (*)(ViSession, const char* resource, intptr_t, intptr_t, intptr_t, intptr_t,
                              intptr_t);
  using BackupExFn = int (*)(ViSession, const char* resource, const char* channel);
#endif
  using DisposeExFn = int (*)(ViSession, const char* text);
  // The older form passes the resource as an extra second argument. An entry point has to match
  // the form it is called from, or the arguments arrive shifted.
  ExecCmdExFn lpfExecCmdEx = nullptr;
  BackupExFn lpfBackupEx = nullptr;
  // Restore takes the same arguments as back-up and so shares its type.
  BackupExFn lpfRestoreEx = nullptr;
  DisposeExFn lpfDisposeEx = nullptr;
#if ZN_FORM_NEWER
  // Unlike the other extension entries, this one takes no session.
  SetDeviceInfoExFn lpfSetDeviceInfoEx = nullptr;
#endif
};

ZN_FORM_END
