// CSubClassBase: the command engine every generic class carries as its second base. It
// turns an operation key into traffic through the KMC driver: the entry's WriteFmt
// written as one or more commands, for a query the reply read and scanned with its
// ReadFmt, and the description's initialization commands.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "wrappers/general/device_desc.h"
#include "wrappers/general/kmc_driver_api.h"
#include "wrappers/general/reply_scan.h"

namespace zn::general {

// The text after the last ':' ("CSubDmm::KorDMM_Measure" -> "KorDMM_Measure").
void StripClassPrefix(std::string& text);
std::string_view WithoutClassPrefix(std::string_view text);

// A reply is read into 2048 bytes; one that fills them all is terminated after them.
inline constexpr int32_t kReplyBytes = 2048;
// The channel and thermocouple texts hold 49 characters.
inline constexpr size_t kPlaceholderTextSize = 50;

class CSubClassBase {
 public:
  explicit CSubClassBase(const CDeviceClassDesc* desc);

  // -201 without session, description or KMC_WriteString; 500 without a write entry of
  // the key; -1 (nothing sent) for a format the formatter refuses with these arguments;
  // otherwise the status of the last piece sent (0 when none).
  int32_t WriteCmd(const KmcDriverApi& api, ViSession vi, std::string_view key, std::span<const char* const> args);
  // As WriteCmd against the query entries (also -201 without KMC_ReadInstrData, and -1
  // for a ReadFmt the scanner refuses with these outputs); the first piece that fails
  // ends it with its status; otherwise the reply is read and scanned, and the read's
  // status is returned.
  int32_t QueryCmd(const KmcDriverApi& api, ViSession vi, std::string_view key, std::span<const char* const> args,
                   std::span<const ScanOutput> outputs);
  // The initialization commands in order until one fails; "_DELAY_ <ms>" pauses.
  int32_t RunInitialization(const KmcDriverApi& api, ViSession vi);

  const CDeviceClassDesc* Description() const { return m_pDesc; }
  const char* ChannelText() const { return m_szChannelText; }
  const char* TcText() const { return m_szTcText; }

 protected:
  // The texts that replace "_CH_" and "_TC_": cleared, then the text when it fits (a
  // longer one is not cut: a cut channel text could address another channel).
  void KeepChannelText(const char* text);
  void KeepTcText(const char* text);

  const CDeviceClassDesc* m_pDesc = nullptr;
  char m_szChannelText[kPlaceholderTextSize] = {};
  char m_szTcText[kPlaceholderTextSize] = {};
};

}  // namespace zn::general
