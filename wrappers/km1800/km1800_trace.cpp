#include "wrappers/km1800/km1800_trace.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "framework/bases/dmm_wrapper_base.h"
#include "framework/bases/load_wrapper_base.h"
#include "framework/bases/power_wrapper_base.h"
#include "framework/shared_library_client.h"
#include "platform/text.h"
#include "wrappers/km1800/capacity_buffer.h"
#include "wrappers/km1800/keyword_maps.h"
#include "wrappers/km1800/number_scan.h"

namespace zn::km1800 {

namespace {

// atol with a 32-bit long: a count beyond its range stays at the limit instead of wrapping.
int32_t LongOf(const char* text) {
  const long long value = std::strtoll(text, nullptr, 10);
  return static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

template <class Base>
int Km1800Trace<Base>::QueryTracePoints(int* points) {
  char reply[kReplySize];
  const int status = this->Read("TRAC:POIN?\n", false, kReplySize, reply);
  if (status >= 0 && points) *points = LongOf(reply);
  return status;
}

template <class Base>
int Km1800Trace<Base>::TracePointsAnswer(const char* query, char* out) {
  char reply[kReplySize];
  const int status = this->Read(query, false, kReplySize, reply);
  if (status >= 0) this->AnswerFormat(out, 19, "%ld", LongOf(reply));
  return status;
}

template <class Base>
int Km1800Trace<Base>::QueryTraceFeed(int* feed) {
  char reply[kReplySize];
  const int status = this->Read("TRAC:FEED:SEL?", false, 0, reply);
  if (status != 0) return status;
  // The reply compares whole, without its line end: "VOLT\n" is the voltage feed.
  if (const char* code = FindAlias(kTraceFeeds, TrimmedWhiteSpace(reply).c_str()); code && feed) *feed = std::atoi(code);
  return this->m_status;
}

template <class Base>
int Km1800Trace<Base>::HandOutTraceText(TraceBuffers* buffers) {
  if (!this->Ready()) return StatusNotReady;
  if (!buffers) return StatusNotReady;
  CapacityBuffer volt(buffers->voltage), curr(buffers->current);
  volt.Clear();
  curr.Clear();

  int points = 0;
  int status = QueryTracePoints(&points);
  if (status != 0) return status;
  if (points < 1) return StatusSuccess;

  // Products in 64 bits: a count whose text would pass what is ever read is refused.
  const int64_t needed = static_cast<int64_t>(points) * kTraceBytesPerPoint;
  if (needed > kLargestRead) return this->m_status = StatusNoMemory;
  if ((volt.Positive() && volt.Capacity() < needed) || (curr.Positive() && curr.Capacity() < needed)) {
    const std::string size = std::to_string(needed);
    volt.WriteWhole(size);
    curr.WriteWhole(size);
    return StatusBufferTooSmall;
  }

  char actual[kReplySize] = {};
  status = TracePointsAnswer("TRAC:POIN:ACT?\n", actual);
  if (status != 0) return status;
  if (LongOf(actual) <= 0) return StatusSuccess;

  int feed = kFeedUnknown;
  status = QueryTraceFeed(&feed);
  if (status != 0) return status;

  // One byte more than the capacity given, so that a full reply still ends.
  std::unique_ptr<char[]> data(new (std::nothrow) char[static_cast<size_t>(needed) + 1]());
  if (!data) return this->m_status = StatusNoMemory;
  int capacity = static_cast<int>(needed);
  this->m_status = SharedRead(this->m_vi, "TRAC:DATA?", 0, data.get(), &capacity);
  if (this->m_status != 0) return this->m_status;
  data[static_cast<size_t>(needed)] = '\0';

  HandOutTraceLists(data.get(), feed, volt, curr);
  return this->m_status;
}

template class Km1800Trace<newer::CPowerWrapperBase>;
template class Km1800Trace<newer::CLoadWrapperBase>;
template class Km1800Trace<newer::CDmmWrapperBase>;

}  // namespace zn::km1800
