#include "wrappers/km2100/fetch_cache.h"

#include <cstring>

#include "platform/c_locale.h"
#include "wrappers/km2100/km_replies.h"
#include "platform/clock.h"
#include "platform/visa.h"

namespace zn::km {

namespace {

constexpr int kUnlockAttempts = 8;
constexpr ViUInt16 kSerialFlush = 0x90;  // VI_IO_IN_BUF | VI_IO_OUT_BUF_DISCARD

// The session lock, released on every path out of the exchange.
class SessionLock {
 public:
  SessionLock(const KmcDriverApi& table, ViSession session) : table_(table), session_(session) {
    status_ = table_.Lock(session_);
    // Only a negative status is a failure; a warning still means that the lock is held and must be
    // given back.
    held_ = status_ >= 0;
  }
  ~SessionLock() {
    if (!held_) return;
    // The unlock is tried at most eight times, so a failing driver cannot hang the caller here.
    for (int i = 0; i < kUnlockAttempts && table_.Unlock(session_) < 0; ++i) {
    }
  }
  bool Held() const { return held_; }
  ViStatus Status() const { return status_; }

 private:
  const KmcDriverApi& table_;
  ViSession session_;
  bool held_ = false;
  ViStatus status_ = 0;
};

}  // namespace

FetchCache::FetchCache() { QueryPerformanceFrequency(&frequency_); }

void FetchCache::Bind(const KmcDriverApi* table, ViSession session) {
  table_ = table;
  session_ = session;
  // Until ReadInterfaceType runs again the type is 0, and FetchAll uses viClear.
  interfaceType_ = 0;
}

void FetchCache::ReadInterfaceType() {
  if (!table_ || !table_->GetIOSession) return;
  viGetAttribute(table_->GetIOSession(session_), VI_ATTR_INTF_TYPE, &interfaceType_);
}

int32_t FetchCache::FetchAll() {
  if (session_ == 0) return -201;
  if (!table_ || !table_->Lock || !table_->Unlock || !table_->GetIOSession) return -201;
  int64_t now = 0;
  QueryPerformanceCounter(&now);
  const double elapsedMs = static_cast<double>(now - lastRead_) / static_cast<double>(frequency_) * 1000.0;
  // The limit is 500 + 15 = 515 ms: values read 514 ms ago are still returned, at 515 ms a new
  // exchange starts.
  if (elapsedMs < expiryMs_ + 15) return 100;

  SessionLock lock(*table_, session_);
  if (!lock.Held()) return lock.Status();
  const ViSession io = table_->GetIOSession(session_);
  if (interfaceType_ == VI_INTF_ASRL)
    viFlush(io, kSerialFlush);
  else
    viClear(io);

  static const unsigned char kQuery[] = "FETC?\n";
  ViUInt32 written = 0;
  ViStatus status = viWrite(io, kQuery, 6, &written);
  if (status < 0) return status;
  // One byte more than viRead may fill, so the text stays null-terminated even after a full
  // 256-byte reply.
  unsigned char reply[257] = {};
  ViUInt32 got = 0;
  status = viRead(io, reply, 256, &got);
  if (status < 0) return status;
  ParseFetchReply(reinterpret_cast<const char*>(reply));
  QueryPerformanceCounter(&lastRead_);
  return 0;
}

void FetchCache::ParseFetchReply(const char* reply) {
  float v[5] = {};
  if (!FetchReplyValues(reply, v)) return;
  volt = v[0];
  curr = v[1];
  pow = v[2];
  ampHours = v[3];
  wattHours = v[4];
}

}  // namespace zn::km
