// The eight generic classes of the library, one per instrument kind a device file can
// describe. The meter, the load and the power source talk to the instrument through
// the command engine, one row of their tables per operation; the other five answer
// with their interface's defaults.
#pragma once
#include "framework/bases/dmm_wrapper_base.h"
#include "framework/bases/io_wrapper_base.h"
#include "framework/bases/load_wrapper_base.h"
#include "framework/bases/power_wrapper_base.h"
#include "framework/bases/sig_wrapper_base.h"
#include "framework/extra_bases/anal_wrapper_base.h"
#include "framework/extra_bases/dso_wrapper_base.h"
#include "framework/extra_bases/pm_wrapper_base.h"
#include "wrappers/general/sub_class.h"

namespace zn::general {

// The device-function codes the driven classes report, at any time.
inline constexpr int kDeviceFunctionPower = 1;
inline constexpr int kDeviceFunctionLoad = 2;

class CSubDmm : public SubDriven<fw::CDmmWrapperBase> {
 public:
  explicit CSubDmm(const CDeviceClassDesc* desc) : SubDriven(desc) {}
  int ZnGetDeviceFunction() override { return kDeviceFunctionLoad; }  // the meter answers as the load does

#define ZN_GENERAL_ROW ZN_GENERAL_DECLARE_ROW
#include "wrappers/general/dmm_rows.def"
#undef ZN_GENERAL_ROW
};

class CSubLoad : public SubDriven<fw::CLoadWrapperBase> {
 public:
  explicit CSubLoad(const CDeviceClassDesc* desc) : SubDriven(desc) {}
  int ZnGetDeviceFunction() override { return kDeviceFunctionLoad; }

#define ZN_GENERAL_ROW ZN_GENERAL_DECLARE_ROW
#include "wrappers/general/load_rows.def"
#undef ZN_GENERAL_ROW
};

class CSubPower : public SubDriven<fw::CPowerWrapperBase> {
 public:
  explicit CSubPower(const CDeviceClassDesc* desc) : SubDriven(desc) {}
  int ZnGetDeviceFunction() override { return kDeviceFunctionPower; }
  // "*IDN?" through KMC_QueryString, whatever the description holds.
  int32_t ZnGetInstrInfo(char* info) override;

#define ZN_GENERAL_ROW ZN_GENERAL_DECLARE_ROW
#include "wrappers/general/power_rows.def"
#undef ZN_GENERAL_ROW
};

class CSubAnalyzer : public SubClass<fw::CAnalWrapperBase> {
 public:
  using SubClass::SubClass;
};

class CSubDso : public SubClass<fw::CDsoWrapperBase> {
 public:
  using SubClass::SubClass;
};

class CSubIo : public SubClass<fw::CIoWrapperBase> {
 public:
  using SubClass::SubClass;
};

class CSubPowerMeter : public SubClass<fw::CPmWrapperBase> {
 public:
  using SubClass::SubClass;
};

// The signal source keeps no description.
class CSubSignal : public SubClass<fw::CSigWrapperBase> {
 public:
  CSubSignal() : SubClass(nullptr) {}
};

}  // namespace zn::general
