#include "iflib_fixture.h"

#include <cstring>

namespace iftest {

IfLibrary::IfLibrary(Form form, const std::string& path) : form_(form), path_(path), library_(path) {}

IfLibrary::Reached IfLibrary::TakeReached(ZnHandle handle) const {
  char last[128] = {};
  const int calls = library_.Get<ZnIfTakeReachedFn>("ZnIf_TakeReached")(handle, last, sizeof last);
  return {calls, last};
}

std::vector<intptr_t> IfLibrary::LastArgs(ZnHandle handle) const {
  intptr_t words[16] = {};
  const int count = library_.Get<ZnIfLastArgsFn>("ZnIf_LastArgs")(handle, words, 16);
  return std::vector<intptr_t>(words, words + (count < 0 ? 0 : count > 16 ? 16 : count));
}

int IfLibrary::LastFloat(ZnHandle handle, intptr_t& first, uint32_t& bits) const {
  return library_.Get<ZnIfLastFloatFn>("ZnIf_LastFloat")(handle, &first, &bits);
}

int IfLibrary::MeterState(ZnHandle handle, int& mapping, std::string& text, bool& zeroTail) const {
  char raw[64];
  std::memset(raw, 0x5A, sizeof raw);
  const int status = library_.Get<ZnIfMeterStateFn>("ZnIf_MeterState")(handle, &mapping, raw);
  const size_t length = strnlen(raw, sizeof raw);
  text.assign(raw, length);
  // The text ends inside the member; what follows its terminator is zero.
  zeroTail = length < sizeof raw;
  for (size_t i = length; i < sizeof raw; ++i) zeroTail = zeroTail && raw[i] == 0;
  return status;
}

int IfLibrary::SetThermocouple(ZnHandle handle, const char* type) const {
  return library_.Get<ZnIfSetThermocoupleFn>("ZnIf_SetThermocouple")(handle, type);
}

int IfLibrary::SetThrowing(ZnHandle handle, bool on) const {
  return library_.Get<ZnIfSetThrowingFn>("ZnIf_SetThrowing")(handle, on ? 1 : 0);
}

int IfLibrary::CallUnexported(ZnHandle handle, const char* name, char* buffer) const {
  return library_.Get<ZnIfCallUnexportedFn>("ZnIf_CallUnexported")(handle, name, buffer);
}

const IfLibrary& Lib(Form form) {
  // Both stay loaded until the process ends: the framework's object registry lives as
  // long as its library, and the leak check must still find it.
  static const IfLibrary* const newer = new IfLibrary(Form::Newer, ZN_IFLIB_NEWER);
  static const IfLibrary* const earlier = new IfLibrary(Form::Earlier, ZN_IFLIB_EARLIER);
  return form == Form::Newer ? *newer : *earlier;
}

const IfLibrary& OtherLib(Form form) { return Lib(form == Form::Newer ? Form::Earlier : Form::Newer); }

const char* FormName(Form form) { return form == Form::Newer ? "Newer" : "Earlier"; }

}  // namespace iftest
