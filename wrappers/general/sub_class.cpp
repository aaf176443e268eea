#include "wrappers/general/sub_class.h"

#include "framework/bases/dmm_wrapper_base.h"
#include "framework/bases/io_wrapper_base.h"
#include "framework/bases/load_wrapper_base.h"
#include "framework/bases/power_wrapper_base.h"
#include "framework/bases/sig_wrapper_base.h"
#include "framework/extra_bases/anal_wrapper_base.h"
#include "framework/extra_bases/dso_wrapper_base.h"
#include "framework/extra_bases/pm_wrapper_base.h"
#include "platform/text.h"

namespace zn::general {

template <class Base>
SubClass<Base>::SubClass(const CDeviceClassDesc* desc) : CSubClassBase(desc) {
  ClearKmcDriverApi(m_kmc);
}

template <class Base>
void SubClass<Base>::SetChannel(const wchar_t* channel) {
  Base::SetChannel(channel);
  KeepChannelText(channel ? AnsiFromWide(channel).c_str() : nullptr);
}

template <class Base>
void SubClass<Base>::SetChannel(const char* channel) {
  Base::SetChannel(channel);
  KeepChannelText(channel);
}

template <class Base>
int SubClass<Base>::SetMappingType(const wchar_t* letter) {
  const int result = Base::SetMappingType(letter);
  KeepTcText(letter ? AnsiFromWide(letter).c_str() : nullptr);
  return result;
}

template <class Base>
int SubDriven<Base>::LoadDriver(const wchar_t* name) {
  const int loaded = fw::CDriverWrapperBase::LoadDriver(name);
  if (loaded == 0) return 0;
  ClearKmcDriverApi(this->m_kmc);
  this->m_kmc.module = this->m_hDriver;
  if (this->m_kmc.module) ResolveKmcDriverApi(this->m_kmc);
  this->m_ivi = this->m_kmc.inherent;
  return loaded;
}

template <class Base>
int32_t SubDriven<Base>::ZnInitWithOptions(const wchar_t* resource, unsigned short idQuery, unsigned short reset,
                                           const wchar_t* options, const wchar_t*) {
  if (resource) fw::CDriverWrapperBase::ZnInitWithOptions(resource, idQuery, reset, options, nullptr);
  const auto init = this->m_kmc.inherent.lpfInitWithOptions;
  if (!this->m_hDriver || !init) return StatusNotReady;
  const std::string ansiResource = AnsiFromWide(resource);
  const std::string ansiOptions = AnsiFromWide(options);
  this->m_status = init(resource ? ansiResource.c_str() : nullptr, idQuery, reset,
                        options ? ansiOptions.c_str() : nullptr, &this->m_vi);
  // Configured whatever the open gave.
  if (this->m_kmc.ConfigureScpiCommandTermination) this->m_kmc.ConfigureScpiCommandTermination(this->m_vi, 1, 10);
  return this->m_status;
}

template <class Base>
int32_t SubDriven<Base>::ZnClose() {
  if (!this->m_hDriver || !this->m_kmc.inherent.lpfClose) return StatusNotReady;
  // The session value stays and the driver stays loaded.
  this->m_status = this->m_kmc.inherent.lpfClose(this->m_vi);
  return this->m_status;
}

template <class Base>
int32_t SubDriven<Base>::ZnPreConfig() {
  this->m_status = this->RunInitialization(this->m_kmc, this->m_vi);
  return this->m_status;
}

template <class Base>
int32_t SubDriven<Base>::RunRow(const OperationRow& row, const void* const* params) {
  if (!Ready()) return StatusNotReady;
  const std::string_view key = WithoutClassPrefix(row.literal);
  // Only real arguments: a constant zero is no argument a format may use.
  const char* args[2] = {};
  size_t count = 0;
  for (uint8_t w : row.write)
    if (w) args[count++] = static_cast<const char*>(params[w - 1]);
  int32_t status;
  if (row.kind == 'W') {
    status = this->WriteCmd(this->m_kmc, this->m_vi, key, {args, count});
  } else {
    ScanOutput output;
    const size_t n = RowOutputs(row, params, output);
    status = this->QueryCmd(this->m_kmc, this->m_vi, key, {args, count}, {&output, n});
  }
  this->m_status = status;
  return status;
}

template <class Base>
int32_t SubDriven<Base>::ZnGetProductType(int*) {
  return Ready() ? StatusSuccess : StatusNotReady;
}

template class SubClass<fw::CDmmWrapperBase>;
template class SubClass<fw::CLoadWrapperBase>;
template class SubClass<fw::CPowerWrapperBase>;
template class SubClass<fw::CIoWrapperBase>;
template class SubClass<fw::CSigWrapperBase>;
template class SubClass<fw::CAnalWrapperBase>;
template class SubClass<fw::CDsoWrapperBase>;
template class SubClass<fw::CPmWrapperBase>;
template class SubDriven<fw::CDmmWrapperBase>;
template class SubDriven<fw::CLoadWrapperBase>;
template class SubDriven<fw::CPowerWrapperBase>;

}  // namespace zn::general
