#include "wrappers/general/device_desc.h"

#include "platform/shell_strings.h"
#include "platform/text.h"

namespace zn::general {

namespace {

void ParseTypes(const std::string& text, uint8_t (&codes)[WriteCmdEntry::kMaxTypes], uint8_t& count) {
  count = 0;
  for (uint8_t& code : codes) code = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    if (comma > start && count < WriteCmdEntry::kMaxTypes) {
      // The leading integer as atoi reads it (clamped to 32 bits), kept as its low byte.
      const std::string piece = text.substr(start, comma - start);
      codes[count++] = static_cast<uint8_t>(static_cast<uint32_t>(StrToIntA(piece.c_str())) & 0xFFu);
    }
    start = comma + 1;
  }
}

}  // namespace

std::string WideToCStringA(const wchar_t* text) { return AnsiFromWide(text); }
std::wstring AnsiToCStringW(const char* text) { return WideFromAnsi(text); }

void WriteCmdEntry::ParseWriteTypes(const std::string& text) { ParseTypes(text, m_aWriteTypes, m_nWriteTypes); }
void QueryCmdEntry::ParseReadTypes(const std::string& text) { ParseTypes(text, m_aReadTypes, m_nReadTypes); }

void CDeviceClassDesc::AddInitCommand(const wchar_t* write) {
  std::string text = WideToCStringA(write);
  if (!text.empty()) m_lstInit.push_back(std::move(text));
}

void CDeviceClassDesc::AddCommTestCommand(const wchar_t* write) {
  std::string text = WideToCStringA(write);
  if (!text.empty()) m_lstCommTest.push_back(std::move(text));
}

void CDeviceClassDesc::AddWriteEntry(const wchar_t* entry, const wchar_t* writeFmt, const wchar_t* writeTypes) {
  std::string key = WideToCStringA(entry);
  std::string format = WideToCStringA(writeFmt);
  if (key.empty() || format.empty()) return;
  const auto at = m_mapWrite.lower_bound(key);
  if (at != m_mapWrite.end() && at->first == key) return;
  auto record = std::make_unique<WriteCmdEntry>();
  record->m_strEntry = key;
  record->m_strWriteFmt = std::move(format);
  record->ParseWriteTypes(WideToCStringA(writeTypes));
  m_mapWrite.emplace_hint(at, std::move(key), std::move(record));
}

void CDeviceClassDesc::AddQueryEntry(const wchar_t* entry, const wchar_t* writeFmt, const wchar_t* writeTypes,
                                     const wchar_t* readFmt, const wchar_t* readTypes) {
  std::string key = WideToCStringA(entry);
  std::string format = WideToCStringA(writeFmt);
  std::string read = WideToCStringA(readFmt);
  if (key.empty() || format.empty() || read.empty()) return;
  const auto at = m_mapQuery.lower_bound(key);
  if (at != m_mapQuery.end() && at->first == key) return;
  auto record = std::make_unique<QueryCmdEntry>();
  record->m_strEntry = key;
  record->m_strWriteFmt = std::move(format);
  record->ParseWriteTypes(WideToCStringA(writeTypes));
  record->m_strReadFmt = std::move(read);
  record->ParseReadTypes(WideToCStringA(readTypes));
  m_mapQuery.emplace_hint(at, std::move(key), std::move(record));
}

const WriteCmdEntry* CDeviceClassDesc::FindWriteEntry(std::string_view key) const {
  auto it = m_mapWrite.find(key);
  return it == m_mapWrite.end() ? nullptr : it->second.get();
}

const QueryCmdEntry* CDeviceClassDesc::FindQueryEntry(std::string_view key) const {
  auto it = m_mapQuery.find(key);
  return it == m_mapQuery.end() ? nullptr : it->second.get();
}

void CDeviceClassDesc::Clear() {
  m_lstInit.clear();
  m_lstCommTest.clear();
  m_mapWrite.clear();
  m_mapQuery.clear();
}

}  // namespace zn::general
