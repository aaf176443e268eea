// Km1800Trace<Base>: the trace queries every KM1800 class makes on its own session with
// its own channel selection (the points, the actual points, the feed) and the trace text
// of the power source and the load, which the meter's QueryTraceData shares.
#pragma once
#include "wrappers/km1800/km1800_wrapper.h"
#include "wrappers/km1800/trace_text.h"
#include "zn/arg_codes.h"

namespace zn::km1800 {


inline constexpr int64_t kTraceBytesPerPoint = 15;
inline constexpr int64_t kLargestRead = 16 * 1024 * 1024;  // no trace text beyond this is read

template <class Base>
class Km1800Trace : public Km1800Wrapper<Base> {
 public:
  using Km1800Wrapper<Base>::Km1800Wrapper;

 protected:
  // "TRAC:POIN?\n": the configured points into *points when the read did not fail.
  int QueryTracePoints(int* points);
  // A points query answered as "%ld" into out (20 characters).
  int TracePointsAnswer(const char* query, char* out);
  // "TRAC:FEED:SEL?": the feed into *feed when the reply names one (else unchanged); a
  // failed read is returned at once.
  int QueryTraceFeed(int* feed);
  // The trace as text into the voltage and current buffers of the size protocol:
  // points x 15 bytes needed, one "TRAC:DATA?" read, converted by the feed.
  int HandOutTraceText(TraceBuffers* buffers);
};

}  // namespace zn::km1800
