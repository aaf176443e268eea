// What the eight generic classes share on top of their instrument-class base: the
// command engine as second base, the KMC driver table, and the channel and mapping
// setters that keep the placeholder texts. SubDriven adds the session operations of the
// three classes that talk to an instrument (meter, load, power source).
#pragma once
#include "framework/driver_wrapper_base.h"
#include "wrappers/general/command_engine.h"
#include "wrappers/general/kmc_driver_api.h"
#include "wrappers/general/operation_rows.h"

namespace zn::general {

namespace fw = ::zn::earlier;

template <class Base>
class SubClass : public Base, public CSubClassBase {
 public:
  explicit SubClass(const CDeviceClassDesc* desc);

  using Base::SetChannel;
  void SetChannel(const wchar_t* channel) override;
  void SetChannel(const char* channel) override;
  int SetMappingType(const wchar_t* letter) override;

  const KmcDriverApi& Kmc() const { return m_kmc; }

 protected:
  KmcDriverApi m_kmc;
};

template <class Base>
class SubDriven : public SubClass<Base> {
 public:
  using SubClass<Base>::SubClass;

  int LoadDriver(const wchar_t* name) override;
  int32_t ZnInitWithOptions(const wchar_t* resource, unsigned short idQuery, unsigned short reset,
                            const wchar_t* options, const wchar_t* reserved) override;
  int32_t ZnClose() override;
  int32_t ZnPreConfig() override;
  // 0 with a driver and a session, else -201; writes nothing and stores nothing.
  int32_t ZnGetProductType(int* type) override;

 protected:
  bool Ready() const { return this->m_hDriver && this->m_vi; }
  // One operation of the class's table: -201 without driver or session (the last status
  // kept); otherwise the engine's result for the row's key, arguments and output, stored.
  int32_t RunRow(const OperationRow& row, const void* const* params);
};

}  // namespace zn::general
