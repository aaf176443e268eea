// The description of one instrument class as a device file gives it: the commands sent
// when the instrument is prepared, and per operation key the command format to write
// and, for queries, the format that reads the reply.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zn::general {

// Wide text to the ANSI code page; a null text gives an empty one.
std::string WideToCStringA(const wchar_t* text);
std::wstring AnsiToCStringW(const char* text);

struct WriteCmdEntry {
  virtual ~WriteCmdEntry() = default;
  // Comma-separated codes, each stored as the low byte of its leading integer; empty
  // pieces add nothing, and codes past the eighth are dropped.
  void ParseWriteTypes(const std::string& text);

  static constexpr size_t kMaxTypes = 8;

  std::string m_strEntry;
  std::string m_strWriteFmt;
  uint8_t m_aWriteTypes[kMaxTypes] = {};
  uint8_t m_nWriteTypes = 0;
};

struct QueryCmdEntry : WriteCmdEntry {
  void ParseReadTypes(const std::string& text);

  std::string m_strReadFmt;
  uint8_t m_aReadTypes[kMaxTypes] = {};
  uint8_t m_nReadTypes = 0;
};

class CDeviceClassDesc {
 public:
  void AddInitCommand(const wchar_t* write);
  void AddCommTestCommand(const wchar_t* write);
  // The first definition of a key wins; an entry without its key or formats is ignored.
  void AddWriteEntry(const wchar_t* entry, const wchar_t* writeFmt, const wchar_t* writeTypes);
  void AddQueryEntry(const wchar_t* entry, const wchar_t* writeFmt, const wchar_t* writeTypes,
                     const wchar_t* readFmt, const wchar_t* readTypes);

  bool HasWriteEntry(std::string_view key) const { return m_mapWrite.find(key) != m_mapWrite.end(); }
  bool HasQueryEntry(std::string_view key) const { return m_mapQuery.find(key) != m_mapQuery.end(); }
  const WriteCmdEntry* FindWriteEntry(std::string_view key) const;
  const QueryCmdEntry* FindQueryEntry(std::string_view key) const;
  void Clear();

  using WriteMap = std::map<std::string, std::unique_ptr<WriteCmdEntry>, std::less<>>;
  using QueryMap = std::map<std::string, std::unique_ptr<QueryCmdEntry>, std::less<>>;
  const std::vector<std::string>& InitCommands() const { return m_lstInit; }
  const std::vector<std::string>& CommTestCommands() const { return m_lstCommTest; }
  const WriteMap& WriteEntries() const { return m_mapWrite; }
  const QueryMap& QueryEntries() const { return m_mapQuery; }

 private:
  std::vector<std::string> m_lstInit;
  std::vector<std::string> m_lstCommTest;
  WriteMap m_mapWrite;
  QueryMap m_mapQuery;
};

}  // namespace zn::general
