// The load's session: device function, identity, presets, the channel override and the
// status word.
#include <cstring>
#include <cwctype>

#include "framework/library_frame.h"
#include "platform/profile.h"
#include "platform/shell_strings.h"
#include "platform/text.h"
#include "wrappers/km2100/load.h"

namespace zn::km {

// Prepares the load for use and keeps m_strLoadFunction in step with the instrument. ZnPreConfig
// switches to remote mode, applies the input preset from the settings file and, on models that
// track the function, reads it back, since the transient commands are built from that keyword. The
// remaining methods are short queries and overrides.
int32_t KmLoad::ZnSetDeviceFunction(int function) {
  if (!m_kmc.module) return StatusNotReady;
  return Write("SYST:FUNC %s", function == 2 ? "LOAD" : "SOUR");
}

int32_t KmLoad::ZnGetProductType(int* type) {
  if (!Ready()) return StatusNotReady;
  char reply[kReplySize] = {};
  const int32_t status = QueryText("PROD:TYPE?", reply);
  // The type is left alone when the query fails; a null pointer is allowed.
  if (status >= 0 && type) *type = StrToIntA(reply);
  return status;
}

int32_t KmLoad::ZnPreConfig() {
  int32_t preset = KorLoad_RemoteMode();
  m_status = preset;
  const std::wstring path = newer::ModuleFixedSettingsPath();
  if (!path.empty()) {
    const UINT enable = GetPrivateProfileIntW(L"Initialization", L"LoadInpEna", 0, path.c_str());
    if (enable != 2) {
      preset = KorLoad_SetInputState(enable == 1 ? "1" : "0");
      m_status = preset;
    }
  }
  if (!Model().loadTracksFunction) return m_status;

  char answer[kCommandSize] = {};
  const int32_t readBack = KorLoad_GetFunction(answer);
  if (readBack >= 0) {
    static const struct {
      const char *answer, *keyword;
    } kKeywords[] = {{"CV", "VOLT"}, {"CC", "CURR"}, {"CP", "POW"}, {"CR", "RES"}};
    m_strLoadFunction = answer;
    for (const auto& k : kKeywords)
      if (std::strcmp(answer, k.answer) == 0) m_strLoadFunction = k.keyword;
  }
  // The read-back's status is the result (a refused one stored none), but a successful
  // read-back must not hide a failed preset command.
  if (readBack >= 0 && preset < 0) m_status = preset;
  return m_status;
}

void KmLoad::SetChannel(const wchar_t* channel) {
  KmWrapper::SetChannel(channel);
  NumberChannelText(channel);
}

int KmLoad::KorLoad_QueryStatus(int lowMask, int highMask, int* out) {
  if (!Ready()) return StatusNotReady;
  return ReadStatusWords(lowMask, highMask, out) == 0 ? 1 : 0;
}

}  // namespace zn::km
