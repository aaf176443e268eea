// The three channel setters, the address list and the thermocouple letter.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "framework/driver_wrapper_base.h"
#include "platform/format.h"
#include "platform/shell_strings.h"
#include "platform/text.h"

ZN_FORM_BEGIN

namespace {

// Channel number of a text: 'c', 'h', 'C', 'H' trimmed from both ends of a copy of at
// most 255 characters, then the leading integer.
template <typename Ch>
std::basic_string<Ch> TrimmedChannelCopy(const Ch* text) {
  std::basic_string<Ch> copy(text);
  // The cut comes before the trim, so letters past the limit play no part. "CH12" becomes "12",
  // and "ch" becomes empty and so reads as channel 0; letters between digits stay and end the
  // number.
  if (copy.size() > CDriverWrapperBase::kChannelTrimMax) copy.resize(CDriverWrapperBase::kChannelTrimMax);
  const std::basic_string<Ch> chars{Ch('c'), Ch('h'), Ch('C'), Ch('H')};
  const size_t first = copy.find_first_not_of(chars);
  if (first == std::basic_string<Ch>::npos) return {};
  const size_t last = copy.find_last_not_of(chars);
  return copy.substr(first, last - first + 1);
}

}  // namespace

void CDriverWrapperBase::SetChannel(int channel) {
  m_strChannel = FormatW(L"%ld", static_cast<int32_t>(channel));
  CopyTruncated(m_szChannel, kChannelSize, FormatA("%ld", static_cast<int32_t>(channel)));
  m_nChannel = channel;
  RebuildAddressList();
}

// The text is kept as given and only the number comes from the trimmed copy: "CH3" stays "CH3"
// with number 3. Null clears text and number alike.
void CDriverWrapperBase::SetChannel(const wchar_t* channel) {
  if (!channel) {
    m_strChannel.clear();
    std::memset(m_szChannel, 0, sizeof m_szChannel);
    m_nChannel = 0;
  } else {
    m_strChannel = channel;
    // Clears the whole buffer so that no tail of a longer earlier text remains.
    std::memset(m_szChannel, 0, sizeof m_szChannel);
    CopyTruncated(m_szChannel, kChannelSize, AnsiFromWide(channel));
    m_nChannel = StrToIntW(TrimmedChannelCopy(channel).c_str());
  }
  RebuildAddressList();
}

void CDriverWrapperBase::SetChannel(const char* channel) {
  if (!channel) {
    m_strChannel.clear();
    std::memset(m_szChannel, 0, sizeof m_szChannel);
    m_nChannel = 0;
  } else {
    m_strChannel = WideFromAnsi(channel);
    std::memset(m_szChannel, 0, sizeof m_szChannel);
    CopyTruncated(m_szChannel, kChannelSize, channel);
    // Windows long is 32 bits: strtol saturates there.
    const long value = std::strtol(TrimmedChannelCopy(channel).c_str(), nullptr, 10);
    // Where long has 64 bits, a plain cast would wrap: "4294967297" would become 1, but the clamp
    // makes it 2147483647.
    m_nChannel = static_cast<int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
  }
  RebuildAddressList();
}

// Puts this wrapper's channel first and the linked ones after it in link order, such as "1,2,3". A
// linked wrapper that changes its channel rebuilds only its own list, so this one keeps the old
// text until its next rebuild.
void CDriverWrapperBase::RebuildAddressList() {
  m_strAddressList = m_szChannel;
  for (CDriverWrapperBase* linked : m_arrLinked) {
    if (!linked) continue;
    m_strAddressList += ',';
    m_strAddressList += linked->m_szChannel;
  }
}

// Answers 0 on success and 1 on refusal, the reverse of ZnSetAttribute. Exactly one letter is
// accepted, and a refusal keeps the earlier type.
int CDriverWrapperBase::SetMappingType(const wchar_t* letter) {
  static const wchar_t kLetters[] = L"BEJKNRST";
  if (!letter || letter[0] == L'\0' || letter[1] != L'\0') return 1;
  for (int i = 0; kLetters[i]; ++i) {
    // The comparison ignores case, so both "k" and "K" give 3.
    if (StrCmpIW(std::wstring(1, kLetters[i]).c_str(), letter) == 0) {
      m_nMappingType = i;
      return 0;
    }
  }
  return 1;
}

ZN_FORM_END
