// viQueryf: a formatted write, then a formatted read of the reply.
#include <cstdarg>

#pragma GCC visibility push(default)
#include "platform/visa.h"
#pragma GCC visibility pop

#include "sim/visa/read_format.h"
#include "sim/visa/session_io.h"
#include "sim/visa/visa_call.h"
#include "sim/visa/write_format.h"

using namespace znsim;
using namespace znsim::visa;

namespace {

// ap is passed by pointer because both halves draw from one argument list. With "A%d" to write and
// "%f" to read, FormatWrite takes the int and ScanReply then finds the float* next.
ViStatus Query(ViSession vi, ViConstString writeFmt, ViConstString readFmt, va_list* ap) {
  JournalEntry e = Entry("viQueryf", vi);
  e.args = std::string("write=") + (writeFmt ? writeFmt : "null") + " read=" + (readFmt ? readFmt : "null");
  if (!writeFmt || !readFmt) return Finish(e, VI_ERROR_USER_BUF);
  Hub& hub = Hub::Get();
  std::optional<Fault> fault = hub.TakeFault("viQueryf", vi);
  if (Refuses(fault)) return Finish(e, *fault->status);
  if (!hub.IsOpen(vi)) return Finish(e, VI_ERROR_INV_OBJECT);
  if (int32_t status = FormatWrite(writeFmt, ap, e.data); status != VI_SUCCESS) return Finish(e, status);
  if (int32_t status = hub.WriteTo(vi, e.data); status < 0) return Finish(e, status);
  uint64_t term = '\n';
  size_t size = 0;
  GetAttribute(vi, VI_ATTR_TERMCHAR, term, size);
  ReplyReader reader(vi, fault ? fault->shortRead : std::nullopt);
  int32_t status = ScanReply(reader, readFmt, static_cast<char>(term), ap);
  // As in viRead, the planned status is set after the scan, so the arguments may already hold
  // values when the call reports an error.
  if (fault && fault->status) status = *fault->status;
  // Taken() holds every byte fetched, also those the format skipped or the scan dropped at the end
  // of the line.
  e.reply = reader.Taken();
  e.length = static_cast<int64_t>(e.reply.size());
  return Finish(e, status);
}

}  // namespace

extern "C" ViStatus viQueryf(ViSession vi, ViConstString writeFmt, ViConstString readFmt, ...) {
  // va_start has to stand in the variadic function itself, which the lambda is not; the lambda
  // therefore gets a pointer to the list.
  va_list ap;
  va_start(ap, readFmt);
  ViStatus status = Shield(VI_ERROR_USER_BUF, [&] { return Query(vi, writeFmt, readFmt, &ap); });
  va_end(ap);
  return status;
}
