// The load's session: device function, preset, remote mode, identity, factory data and
// the channel identity.
#include <string_view>
#include <vector>

#include "framework/shared_library_client.h"
#include "wrappers/km1800/load.h"

using namespace zn;
using namespace zn::km1800;

CWrapperKM1800L::CWrapperKM1800L(const wchar_t* type, const wchar_t* driver) : Km1800Settings(type, driver) {}

int CWrapperKM1800L::ZnGetDeviceFunction() { return DeviceFunction(2); }

int32_t CWrapperKM1800L::ZnPreConfig() {
  return Preset(KorLoad_RemoteMode(), L"LoadInpEna", [this](const char* state) { return KorLoad_SetInputState(state); });
}

int CWrapperKM1800L::KorLoad_Cls() {
  if (!Ready()) return StatusNotReady;
  return WriteText("*CLS\n", 5);
}

int CWrapperKM1800L::KorLoad_Rst() {
  if (!Ready()) return StatusNotReady;
  return WriteText("*RST\n", 5);
}

int CWrapperKM1800L::KorLoad_RemoteMode() {
  if (!Ready()) return StatusNotReady;
  SelectOwnChannel();
  // Without the driver's entry the selection's status stands.
  using RemoteFn = ViStatus (*)(ViSession);
  if (auto remote = DriverFunction<RemoteFn>("KM1800PI_EnableRemoteMode")) m_status = remote(m_vi);
  return m_status;
}

int CWrapperKM1800L::KorLoad_LocalMode() {
  if (!Ready()) return StatusNotReady;
  return WriteText("SYST:LOC\n");
}

int CWrapperKM1800L::KorLoad_SystemError(char* answer) { return ErrorText(answer, false); }
int CWrapperKM1800L::KorLoad_GetFactSn(char* answer) { return FactoryText(SharedGetFacSN, answer); }
int CWrapperKM1800L::KorLoad_GetFactMac(char* answer) { return FactoryText(SharedGetFacMac, answer); }
int CWrapperKM1800L::KorLoad_GetChanFactSn(char* answer) { return FactoryText(SharedGetChanFacSN, answer); }
int CWrapperKM1800L::KorLoad_SetChannelNum(const char* channel) { return SetChannelNumber(channel); }

int CWrapperKM1800L::KorLoad_GetChanId(char* id, char* name) {
  if (!Ready()) return StatusNotReady;
  char reply[kReplySize] = {};
  m_status = SharedGetChanId(m_vi, reply);
  reply[kReplySize - 1] = '\0';
  if (m_status != 0) return m_status;
  // Pieces between commas; empty ones do not count.
  std::vector<std::string_view> pieces;
  std::string_view rest(reply);
  while (!rest.empty() && pieces.size() < 2) {
    const size_t comma = rest.find(',');
    const std::string_view piece = rest.substr(0, comma);
    if (!piece.empty()) pieces.push_back(piece);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  if (id && pieces.size() > 0) Answer(id, std::string(pieces[0]).c_str(), kReplySize - 1);
  if (name && pieces.size() > 1) {
    std::string_view piece = pieces[1];
    if (const size_t colon = piece.find(':'); colon != std::string_view::npos) piece.remove_prefix(colon + 1);
    Answer(name, std::string(piece).c_str(), kReplySize - 1);
  }
  return m_status;
}

int CWrapperKM1800L::KorLoad_SetParallelRole(const char* role) {
  if (!Ready()) return StatusNotReady;
  return WriteForm("PAR:ROLE %s", role);
}

int CWrapperKM1800L::KorLoad_GetParallelRole(char* answer) {
  if (!Ready()) return StatusNotReady;
  return Get("PAR:ROLE?\n", false, 50, answer, 19);
}
