#include "wrappers/general/command_engine.h"

#include <cstring>
#include <optional>

#include "platform/clock.h"
#include "wrappers/general/command_text.h"

namespace zn::general {

namespace {

void Keep(char (&field)[kPlaceholderTextSize], const char* text) {
  std::memset(field, 0, sizeof field);
  if (!text) return;
  const size_t length = strnlen(text, kPlaceholderTextSize);
  if (length < kPlaceholderTextSize) std::memcpy(field, text, length);
}

}  // namespace

void StripClassPrefix(std::string& text) { text = std::string(WithoutClassPrefix(text)); }

std::string_view WithoutClassPrefix(std::string_view text) {
  const size_t colon = text.rfind(':');
  return colon == std::string_view::npos ? text : text.substr(colon + 1);
}

CSubClassBase::CSubClassBase(const CDeviceClassDesc* desc) : m_pDesc(desc) {}

void CSubClassBase::KeepChannelText(const char* text) { Keep(m_szChannelText, text); }
void CSubClassBase::KeepTcText(const char* text) { Keep(m_szTcText, text); }

int32_t CSubClassBase::WriteCmd(const KmcDriverApi& api, ViSession vi, std::string_view key,
                                std::span<const char* const> args) {
  if (vi == 0 || !m_pDesc || !api.WriteString) return StatusNotReady;
  const WriteCmdEntry* entry = m_pDesc->FindWriteEntry(key);
  if (!entry) return StatusNotSupported;
  std::optional<std::string> text =
      FormatCommand(ExpandPlaceholders(entry->m_strWriteFmt, m_szChannelText, m_szTcText), args);
  if (!text) return StatusRejected;
  int32_t status = StatusSuccess;
  // Every piece goes out, also after one has failed; the last one's status counts.
  ForEachCommand(*text, [&](const char* piece) {
    status = api.WriteString(vi, piece);
    return true;
  });
  return status;
}

int32_t CSubClassBase::QueryCmd(const KmcDriverApi& api, ViSession vi, std::string_view key,
                                std::span<const char* const> args, std::span<const ScanOutput> outputs) {
  if (vi == 0 || !m_pDesc || !api.WriteString || !api.ReadInstrData) return StatusNotReady;
  const QueryCmdEntry* entry = m_pDesc->FindQueryEntry(key);
  if (!entry) return StatusNotSupported;
  std::optional<std::string> text =
      FormatCommand(ExpandPlaceholders(entry->m_strWriteFmt, m_szChannelText, m_szTcText), args);
  const std::optional<ReplyFormat> scan = ParseReplyFormat(entry->m_strReadFmt, outputs.size());
  if (!text || !scan) return StatusRejected;
  int32_t written = StatusSuccess;
  ForEachCommand(*text, [&](const char* piece) {
    written = api.WriteString(vi, piece);
    return written == StatusSuccess;
  });
  if (written != StatusSuccess) return written;
  char reply[kReplyBytes + 1] = {};
  ViInt32 count = kReplyBytes;
  const int32_t status = api.ReadInstrData(vi, kReplyBytes, reply, &count);
  // Scanned whatever the read's status: a driver that wrote part of a reply is read.
  ScanReply(*scan, reply, outputs);
  return status;
}

int32_t CSubClassBase::RunInitialization(const KmcDriverApi& api, ViSession vi) {
  if (vi == 0 || !m_pDesc || !api.WriteString) return StatusNotReady;
  int32_t status = StatusSuccess;
  for (const std::string& command : m_pDesc->InitCommands()) {
    if (status != StatusSuccess) break;
    if (const std::optional<uint32_t> ms = DelayOf(command)) {
      Sleep(*ms);
      continue;
    }
    // Sent whole: no formatting, no split.
    status = api.WriteString(vi, ExpandPlaceholders(command, m_szChannelText, m_szTcText).text.c_str());
  }
  return status;
}

}  // namespace zn::general
