// Km1800Channel<Base>: what the power source and the load share of their session: the
// channel selection "CHAN n" on their own session before every SCPI command, the channel
// text, the identity with the model it names, the device function and product type, the
// factory data, the error query, the state flags read through the driver, and the preset
// from the fixed-settings file.
#pragma once
#include <functional>

#include "wrappers/km1800/km1800_trace.h"

namespace zn::km1800 {

inline constexpr size_t kModelSize = 50;

template <class Base>
class Km1800Channel : public Km1800Trace<Base> {
 public:
  using Km1800Trace<Base>::Km1800Trace;

  // Selects channel n (the object's own for n <= 0) with "CHAN %d"; the write's status
  // becomes the last status and is returned.
  virtual int SelectChannel(int channel);

  // The base setter, then the narrow channel text becomes the decimal channel number
  // ("ch3" gives "3").
  void SetChannel(const wchar_t* channel) override;
  using Km1800Trace<Base>::SetChannel;

  int32_t ZnGetInstrInfo(char* info) override;
  int32_t ZnGetProductType(int* type) override;
  int32_t ZnSetDeviceFunction(int function) override;

  const char* ModelText() const { return m_szModel; }

 protected:
  int SelectOwnChannel() override { return SelectChannel(this->m_nChannel); }

  // The channel the text names (the object's own for none), selected; m_nChannel stays.
  int SetChannelNumber(const char* text);
  // 1 source, 2 load, by the model the identity names; notReady without driver or session.
  int DeviceFunction(int notReady);
  // The preset: the remote-mode result, then the key of [Initialization] in the
  // fixed-settings file: 1 sets "1", 2 nothing, any other value "0".
  int Preset(int remoteStatus, const wchar_t* key, const std::function<int(const char*)>& set);
  // A factory text of the shared library straight into the caller's buffer.
  int FactoryText(int (*read)(ViSession, char*), char* out);
  // KM1800PI_error_query as "%ld,%s" (code, message) into out on status 0;
  // needsInherentEntry: the entry of the inherent block must be set as well.
  int ErrorText(char* out, bool needsInherentEntry);
  // A Boolean attribute of the channel through the driver, as "%hd"; written on status 0,
  // or on any status that is not negative with evenOnWarning.
  int StateFlag(ViAttr attr, char* out, bool evenOnWarning);

  char m_szModel[kModelSize] = {};
};

}  // namespace zn::km1800
