/* Scalar types, status codes and instrument kinds shared by the host and the libraries. */
#pragma once
#include <stdint.h>

// Fixed-width types keep these at the same size on every platform, also where long has 64 bits.
typedef uint32_t ViSession;
typedef uint32_t ViUInt32;
typedef int32_t ViStatus;
typedef int32_t ViInt32;
typedef uint16_t ViBoolean;
typedef uint16_t ViUInt16;
typedef double ViReal64;
typedef uint32_t ViAttr;

#ifdef __cplusplus
namespace zn {

enum WrapperStatus : int32_t {
  StatusSuccess = 0,
  StatusRejected = -1,
  StatusNotReady = -201,
  StatusUnknownName = -202,
  StatusNoMemory = -205,
  StatusNoSharedLibrary = -208,
  StatusNoSharedFunction = -212,
  StatusCacheValid = 100,
  // A bulk getter returns this after writing the size it needs into the caller's buffer.
  StatusBufferTooSmall = 200,
  StatusNotSupported = 500,
  StatusDeviceFunctionUnknown = 255,
};
// The bit pattern has its top bit set, so as a signed status it is negative: -1074135040.
inline constexpr int32_t StatusInitial = static_cast<int32_t>(0xBFFA0000u);

// The KorDMM_ exports take the kind as a plain int ahead of the handle, so these values are part
// of the call interface.
enum InstrumentKind : int {
  KindPowerSource = 1,
  KindElectronicLoad = 2,
  KindDigitalIo = 3,
  KindMeter = 4,
  KindAnalyzer = 5,
  KindPowerMeter = 6,
  KindOscilloscope = 7,
  KindSignalSource = 8,
};

}  // namespace zn
#endif
