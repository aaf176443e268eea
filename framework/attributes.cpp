// The attribute switch of ZnSetAttribute.
#include <algorithm>

#include "framework/driver_wrapper_base.h"
#include "framework/object_registry.h"
#include "platform/debug_output.h"
#include "platform/format.h"

ZN_FORM_BEGIN

namespace {

// Appends a wrapper of this library once; a null or foreign pointer is refused.
int AddUnique(std::vector<CDriverWrapperBase*>& list, void* value) {
  // A void pointer carries no type, so LibraryObject has to vouch for it before dynamic_cast may
  // inspect it.
  auto* other = dynamic_cast<CDriverWrapperBase*>(LibraryObject(value));
  if (!other) return 0;
  // A duplicate is not added but still answers 1, so 0 means only that the pointer was refused.
  if (std::find(list.begin(), list.end(), other) == list.end()) list.push_back(other);
  return 1;
}

}  // namespace

// The id decides whether value is a number packed into a pointer or a real pointer. Numbers are
// cut to 32 bits, and an unknown id answers 0.
int CDriverWrapperBase::ZnSetAttribute(int id, void* value) {
  const auto word = reinterpret_cast<intptr_t>(value);
  switch (id) {
#if ZN_FORM_NEWER
    case 543:
      m_status = static_cast<int32_t>(word);
      return 1;
    case 601:
      m_nFetchExpiryMs = static_cast<int32_t>(word);
      return 1;
    case 608:
      // The flag is kept although the answer is 0.
      m_bSimulate = word != 0;
      return 0;
    case 611:
      m_nSynchroLock = static_cast<uint32_t>(word);
      OutputDebugStringW(FormatW(L"[DriverWrapper] [%s] - Set Device Synchro Lock = 0x%08X.\n", m_strName.c_str(),
                                 m_nSynchroLock)
                             .c_str());
      return 1;
    case 612:
      return AddUnique(m_arrExtPeers, value);
#endif
    case 600:
      m_bLinkedSync = word != 0;
      return 1;
    case 602:
      if (!value) return 0;
      m_pAttr602 = value;
      return 1;
    case 603: {
      const size_t before = m_arrLinked.size();
      const int result = AddUnique(m_arrLinked, value);
      // AddUnique answers 1 for a duplicate too, so only a grown list shows a real addition.
      // Linking channel "2" to channel "1" gives "1,2", and linking it again changes nothing.
      if (m_arrLinked.size() != before) {
        if (!m_strAddressList.empty()) m_strAddressList += ',';
        m_strAddressList += m_arrLinked.back()->m_szChannel;
      }
      return result;
    }
    case 604:
      // The result is dropped: the answer is 1 even when the wrapper does not support the sync.
      LinkedWrapperSync();
      return 1;
    case 1200:
    case 1201:
    case 1202:
      return ExtensionAttribute(id);
    default:
      return 0;
  }
}

ZN_FORM_END
