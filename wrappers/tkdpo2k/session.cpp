// The session: binding the driver, open, close, the fixed presets, identification and
// the driver's error; the serial binary mode the screen capture switches around its
// transfer; and the traffic helpers every setting uses.
#include <cstring>

#include "framework/shared_library_client.h"
#include "platform/format.h"
#include "platform/module_loader.h"
#include "platform/text.h"
#include "wrappers/tkdpo2k/scope.h"

namespace zn::tk {

bool IsFailure(int32_t status) { return status < 0; }

void Answer(char* answer, const std::string& text) {
  if (answer) CopyTruncated(answer, kAnswerSize, text);
}

Tkdpo2kScope::Tkdpo2kScope(const wchar_t* type, const wchar_t* driver) {
  m_strType = TrimmedWhiteSpace(type);
  m_strDriverName = TrimmedWhiteSpace(driver);
}

void* Tkdpo2kScope::LookUp(const char* name) const { return GetProcAddress(m_hDriver, name); }

int Tkdpo2kScope::LoadDriver(const wchar_t* name) {
  const int loaded = earlier::CDriverWrapperBase::LoadDriver(name);
  if (loaded == 0) return Store(0);
  // An empty name (-201) comes here too: nothing is found in no module.
  return Store(BindDriver(m_hDriver, m_raw, m_ivi) ? loaded : 0);
}

int32_t Tkdpo2kScope::ZnInitWithOptions(const wchar_t* resource, unsigned short idQuery, unsigned short reset,
                                        const wchar_t* options, const wchar_t*) {
  if (!m_hDriver) return StatusNotReady;
  if (!m_ivi.lpfInitWithOptions) return Missing();
  const std::string ansiResource = AnsiFromWide(resource);
  const std::string ansiOptions = AnsiFromWide(options);
  return Store(m_ivi.lpfInitWithOptions(resource ? ansiResource.c_str() : nullptr, idQuery, reset,
                                        options ? ansiOptions.c_str() : nullptr, &m_vi));
}

int32_t Tkdpo2kScope::ZnClose() {
  if (!m_hDriver) return StatusNotReady;
  if (!m_ivi.lpfClose) return Missing();
  // The module and the session value stay.
  return Store(m_ivi.lpfClose(m_vi));
}

int32_t Tkdpo2kScope::ZnPreConfig() {
  // Each preset is skipped when the driver lacks its function; none stops the others.
  CallIfPresent<fn::Int32Arg>("tkdpo2k_ConfigureAcquisitionType", 0);
  CallIfPresent<fn::BoolArg>("tkdpo2k_ConfigureInitiateContinuous", ViBoolean{0});
  CallIfPresent<fn::Int32Arg>("tkdpo2k_ConfigureDataResolution", 2);
  CallIfPresent<fn::ConfigureTrigger>("tkdpo2k_ConfigureTrigger", 1, 5e-7);
  CallIfPresent<fn::Int32Arg>("tkdpo2k_ConfigureTriggerCoupling", 1);
  CallIfPresent<fn::EdgeTriggerSource>("tkdpo2k_ConfigureEdgeTriggerSource", "CH1", 0.0, 1);
  CallIfPresent<fn::ConfigureChannel>("tkdpo2k_ConfigureChannel", "CH1", 200.0, 0.0, 1, 10.0, ViBoolean{1});
  CallIfPresent<fn::ChanCharacteristics>("tkdpo2k_ConfigureChanCharacteristics", "CH1", 1e6, 2e7);
  return StatusSuccess;
}

int32_t Tkdpo2kScope::ZnGetInstrInfo(char* info) {
  if (!Ready()) return StatusNotReady;
  if (!m_ivi.lpfGetAttributeViString) return Missing();
  if (!info) return Refuse();
  const int32_t status = Store(m_ivi.lpfGetAttributeViString(m_vi, "", attr::kInstrumentInfo, 256, info));
  if (status == 0) {
    // A driver that filled all 256 characters left no end: the last one becomes it.
    if (!std::memchr(info, '\0', 256)) info[255] = '\0';
    if (char* comma = std::strchr(info, ',')) *comma = '\0';
  }
  return status;
}

int Tkdpo2kScope::KorDSO_SystemError(char* error) {
  if (!Ready()) return StatusNotReady;
  auto getError = DriverFunction<fn::GetError>("tkdpo2k_GetError");
  if (!getError) return Missing();
  if (!error) return Refuse();
  char description[256] = {};
  ViStatus code = 0;
  const int32_t status = Store(getError(m_vi, &code, 256, description));
  description[255] = '\0';
  // "<code>,<description>" can outgrow the caller's 256 characters: it is cut there.
  if (status == 0) Answer(error, FormatA("%d,%s", code, description));
  return status;
}

int32_t Tkdpo2kScope::SetSerialBinaryMode(int restore) {
  if (!Ready() || !m_ivi.lpfGetAttributeViSession) return StatusNotReady;
  ViSession io = 0;
  if (IsFailure(m_ivi.lpfGetAttributeViSession(m_vi, nullptr, attr::kIoSession, &io))) return StatusNotReady;
  ViUInt16 type = 0;
  if (IsFailure(viGetAttribute(io, VI_ATTR_INTF_TYPE, &type))) return StatusNotReady;
  if (type == VI_INTF_ASRL) {
    Store(viSetAttribute(io, VI_ATTR_ASRL_END_IN, restore ? VI_ASRL_END_TERMCHAR : VI_ASRL_END_NONE));
    Store(viSetAttribute(io, VI_ATTR_TERMCHAR_EN, restore ? VI_TRUE : VI_FALSE));
  }
  return m_status;
}

int32_t Tkdpo2kScope::RawCommand(const std::string& command, size_t buffer) {
  if (!m_raw.lpfViWrite) return StatusNotReady;
  if (command.size() + 1 > buffer) return Refuse();
  ViInt64 written = 0;
  return Store(m_raw.lpfViWrite(m_vi, command.c_str(), static_cast<ViInt64>(command.size()), &written));
}

int32_t Tkdpo2kScope::RawReply(std::string& reply) {
  if (!m_raw.lpfViRead) return StatusNotReady;
  char buffer[kRawReplyCount + 1] = {};
  ViInt64 count = 0;
  const int32_t status = Store(m_raw.lpfViRead(m_vi, kRawReplyCount, buffer, &count));
  // The reply ends after the characters read, never past the buffer.
  const size_t n = count < 0 ? 0 : std::min(static_cast<size_t>(count), kRawReplyCount);
  buffer[n] = '\0';
  reply = buffer;
  return status;
}

int32_t Tkdpo2kScope::SharedCommand(const std::string& command) {
  if (command.size() + 1 > kShortCommandSize) return Refuse();
  return Store(SharedWrite(m_vi, command.c_str(), static_cast<int>(command.size())));
}

int32_t Tkdpo2kScope::SharedQuery(const std::string& query, std::string& reply) {
  reply.clear();
  if (query.size() + 1 > kShortCommandSize) return Refuse();
  char buffer[kSharedReplyRoom] = {};
  int replyLength = 0;
  const int32_t status =
      Store(SharedRead(m_vi, query.c_str(), static_cast<int>(query.size()), buffer, &replyLength));
  buffer[kSharedReplyRoom - 1] = '\0';
  reply = buffer;
  return status;
}

int32_t Tkdpo2kScope::CursorQuery(const std::string& query, char* answer) {
  if (!answer || query.size() + 1 > kShortCommandSize) return Refuse();
  std::string reply;
  const int32_t status = SharedQuery(query, reply);
  Answer(answer, reply);
  return status;
}

}  // namespace zn::tk
