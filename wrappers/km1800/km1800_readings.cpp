#include "wrappers/km1800/km1800_readings.h"

#include <algorithm>

#include "framework/bases/load_wrapper_base.h"
#include "framework/bases/power_wrapper_base.h"
#include "platform/c_locale.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/visa.h"
#include "wrappers/km1800/ivi_engine.h"
#include "wrappers/km1800/status_bits.h"

namespace zn::km1800 {

namespace {

constexpr ViUInt16 kSerialFlush = 0x90;  // VI_IO_IN_BUF | VI_IO_OUT_BUF_DISCARD
constexpr size_t kFetchReplySize = 256;
constexpr size_t kNumberAnswer = 19;     // answers taken as 20 characters

bool OnlyBlanks(const char* p) {
  for (; *p; ++p)
    if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') return false;
  return true;
}

}  // namespace

template <class Base>
Km1800Readings<Base>::Km1800Readings(const wchar_t* type, const wchar_t* driver)
    : Km1800Channel<Base>(type, driver) {
  QueryPerformanceFrequency(&m_liCounterFreq);
}

template <class Base>
int Km1800Readings<Base>::FetchAll() {
  if (!this->Ready()) return StatusNotReady;
  int64_t now = 0;
  QueryPerformanceCounter(&now);
  const double elapsedMs =
      m_liCounterFreq > 0 ? static_cast<double>(now - m_liLastFetch) / static_cast<double>(m_liCounterFreq) * 1000.0
                          : 1e300;
  // A negative expiry counts as none: as an unsigned number it would keep the cache for weeks.
  const uint32_t validity = static_cast<uint32_t>(std::max(this->m_nFetchExpiryMs, 0)) +
                            static_cast<uint32_t>(FetchMarginMs());
  if (static_cast<double>(validity) > elapsedMs) return StatusCacheValid;

  int result = StatusNotReady;
  if (const IviEngine* engine = TheIviEngine()) {
    IviSessionLock lock(*engine, this->m_vi);
    result = lock.Held() ? Exchange(*engine) : lock.Status();
  }
  this->m_status = result;
  return result;
}

template <class Base>
int Km1800Readings<Base>::Exchange(const IviEngine& engine) {
  const ViSession io = engine.IOSession(this->m_vi);
  if (this->IsSerialResource())
    viFlush(io, kSerialFlush);
  else
    viClear(io);
  const std::string command = FormatA("CHAN %d; FETC?\n", this->m_nChannel);
  ViUInt32 count = 0;
  ViStatus status = viWrite(io, reinterpret_cast<ViConstBuf>(command.data()), static_cast<ViUInt32>(command.size()),
                            &count);
  if (status < 0) return status;
  unsigned char reply[kFetchReplySize + 1] = {};
  status = viRead(io, reply, kFetchReplySize, &count);
  if (status < 0) return status;
  ParseFetchReply(reinterpret_cast<const char*>(reply));
  QueryPerformanceCounter(&m_liLastFetch);
  return StatusSuccess;
}

template <class Base>
void Km1800Readings<Base>::ParseFetchReply(const char* reply) {
  if (!reply) return;
  float v[5] = {};
  int end = 0;
  // All five or nothing: fewer values, or a sixth after them, leave the cache as it was.
  if (ScanA(reply, "%f,%f,%f,%f,%f%n", &v[0], &v[1], &v[2], &v[3], &v[4], &end) != 5 || !OnlyBlanks(reply + end))
    return;
  m_fVolt = v[0];
  m_fCurr = v[1];
  m_fPower = v[2];
  m_fCapacity = v[3];
  m_fAmpHours = v[3];
  m_fWattHours = v[4];
}

template <class Base>
float Km1800Readings<Base>::Cached(CacheField field) const {
  switch (field) {
    case CacheField::Volt: return m_fVolt;
    case CacheField::Curr: return m_fCurr;
    case CacheField::Power: return m_fPower;
    case CacheField::Capacity: return m_fCapacity;
    case CacheField::AmpHours: return m_fAmpHours;
    case CacheField::WattHours: return m_fWattHours;
    case CacheField::None: break;
  }
  return 0;
}

template <class Base>
int Km1800Readings<Base>::TakeReading(const char* name, char* out, bool fetch) {
  if (!this->Ready()) return StatusNotReady;
  using ReadFn = ViStatus (*)(ViSession, const char*, ViInt32, ViReal64*);
  // Looked up when the operation starts; only the driver route needs it.
  auto driver = this->template DriverFunction<ReadFn>(fetch ? "KM1800PI_Fetch" : "KM1800PI_Measure");
  const ReadingName* row = FindReading(name);
  if (!row) return StatusUnknownName;
  const ReadingWay& way = fetch ? row->fetch : row->measure;
  switch (way.route) {
    case Route::Driver: {
      if (!driver) return StatusNotReady;
      ViReal64 value = 0;
      this->m_status = driver(this->m_vi, this->m_szChannel, way.type, &value);
      this->AnswerFormat(out, kNumberAnswer, "%g", value);
      return this->m_status;
    }
    case Route::Query: {
      char reply[kReplySize];
      const int status = this->Read(way.query, false, kReplySize, reply);
      const double value = status >= 0 ? StrToDoubleC(reply, nullptr) : 0.0;
      this->AnswerFormat(out, kNumberAnswer, "%g", value);
      return this->m_status;
    }
    case Route::Cache: {
      const int status = FetchAll();
      if (status < 0) return status;
      // Still valid (100): the status the previous operation left.
      this->AnswerFormat(out, kNumberAnswer, "%g", static_cast<double>(Cached(way.field)));
      return this->m_status;
    }
  }
  return StatusUnknownName;
}

template <class Base>
int Km1800Readings<Base>::DriverReading(int type, char* out) {
  if (!this->Ready()) return StatusNotReady;
  using ReadFn = ViStatus (*)(ViSession, const char*, ViInt32, ViReal64*);
  auto measure = this->template DriverFunction<ReadFn>("KM1800PI_Measure");
  if (!measure) return StatusNotReady;
  ViReal64 value = 0;
  this->m_status = measure(this->m_vi, this->m_szChannel, type, &value);
  this->AnswerFormat(out, kNumberAnswer, "%g", value);
  return this->m_status;
}

template <class Base>
int Km1800Readings<Base>::ConditionRegister(const char* function, char* out) {
  if (!this->Ready()) return StatusNotReady;
  using RegisterFn = ViStatus (*)(ViSession, const char*, ViInt32*);
  auto read = this->template DriverFunction<RegisterFn>(function);
  if (!read) return StatusNotReady;
  ViInt32 value = 0;
  this->m_status = read(this->m_vi, this->m_szChannel, &value);
  if (this->m_status == 0) this->AnswerFormat(out, 9, "%ld", value);
  return this->m_status;
}

template <class Base>
int Km1800Readings<Base>::StatusWord(int operationMask, int questionableMask, int* out) {
  if (!this->Ready()) return 0;
  using RegisterFn = ViStatus (*)(ViSession, const char*, ViInt32*);
  auto questionable = this->template DriverFunction<RegisterFn>("KM1800PI_QueryStatusQuestionableCondition");
  auto operation = this->template DriverFunction<RegisterFn>("KM1800PI_QueryStationOperCOND");
  if (!questionable || !operation) return 0;
  uint32_t operationBits = 0, questionableBits = 0;
  ViInt32 q = 0;
  this->m_status = questionable(this->m_vi, this->m_szChannel, &q);
  if (this->m_status == 0) {
    questionableBits = MapBits(kQuestionableBits, static_cast<uint32_t>(q));
    ViInt32 o = 0;
    this->m_status = operation(this->m_vi, this->m_szChannel, &o);
    if (this->m_status == 0) operationBits = MapBits(kOperationBits, static_cast<uint32_t>(o));
  }
  if (out) {
    out[0] = static_cast<int>(operationBits & static_cast<uint32_t>(operationMask));
    out[1] = static_cast<int>(questionableBits & static_cast<uint32_t>(questionableMask));
  }
  return this->m_status == 0 ? 1 : 0;
}

template class Km1800Readings<newer::CPowerWrapperBase>;
template class Km1800Readings<newer::CLoadWrapperBase>;

}  // namespace zn::km1800
