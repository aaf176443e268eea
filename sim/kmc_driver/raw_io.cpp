// Raw traffic: KMC_WriteBuf, KMC_ReadBuf, KMC_ReadInstrData and KMC_WriteString, and the
// earlier driver's KMC_viWrite and KMC_viRead.
#include <cstring>

#include "sim/kmc_driver/driver_call.h"
#include "sim/visa/session_io.h"

using namespace znsim;
using namespace znsim::kmc;

namespace {

// Moves uninterpreted bytes between the caller and the session, with one helper for each
// direction. Write sends through the hub on the driver session; Read goes through the I/O session,
// where raw chooses whether the termination attributes end it. Both helpers journal the call, ask
// Refusal and only then check the buffer. They run inside the Shield of the entry points, which
// adapt counts and pointers to them.
[[maybe_unused]] int32_t Write(const char* function, ViSession vi, const char* bytes, size_t count) {
  JournalEntry e = Entry(function, vi);
  e.args = "count=" + std::to_string(count);
  if (bytes) e.data.assign(bytes, count);
  if (auto refused = Refusal(e)) return Finish(e, *refused);
  if (!bytes) return Finish(e, Hub::kBadBuffer);
  int32_t status = Hub::Get().WriteTo(vi, e.data);
  // Set only when the write succeeded, while args shows the requested count in either case.
  if (status >= 0) e.length = static_cast<int64_t>(count);
  return Finish(e, status);
}

// A read on the I/O session, ended by its termination attributes unless raw; the bytes
// go to buffer and their count to *got.
template <typename Count>
int32_t Read(const char* function, ViSession vi, int64_t count, void* buffer, Count* got, bool raw,
             const std::string& moreArgs = "") {
  JournalEntry e = Entry(function, vi);
  e.args = "count=" + std::to_string(count) + moreArgs;
  if (got) *got = 0;
  std::optional<Fault> fault;
  if (auto refused = Refusal(e, fault)) return Finish(e, *refused);
  if (count < 0 || (!buffer && count > 0)) return Finish(e, Hub::kBadBuffer);
  std::string bytes;
  const Fault* shortRead = fault ? &*fault : nullptr;
  int32_t status = raw ? visa::ReadRaw(IoSessionOf(vi), static_cast<size_t>(count), bytes, shortRead)
                       : visa::ReadTerminated(IoSessionOf(vi), static_cast<size_t>(count), bytes, shortRead);
  if (fault && fault->status) status = *fault->status;
  if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
  if (got) *got = static_cast<Count>(bytes.size());
  e.length = static_cast<int64_t>(bytes.size());
  e.data = std::move(bytes);
  return Finish(e, status);
}

}  // namespace

extern "C" ViStatus KMC_WriteBuf(ViSession vi, const void* buffer, ViInt64 count, ViInt64* written) {
  return Shield(Hub::kBadBuffer, [&] {
    if (written) *written = 0;
    int32_t status = Write("KMC_WriteBuf", vi, count < 0 ? nullptr : static_cast<const char*>(buffer),
                           count < 0 ? 0 : static_cast<size_t>(count));
    if (status >= 0 && written) *written = count;
    return status;
  });
}

extern "C" ViStatus KMC_ReadBuf(ViSession vi, ViInt64 count, void* buffer, ViInt64* countRead) {
  return Shield(Hub::kBadBuffer, [&] { return Read("KMC_ReadBuf", vi, count, buffer, countRead, false); });
}

extern "C" ViStatus KMC_ReadInstrData(ViSession vi, ViInt32 count, char* buffer, ViInt32* countRead) {
  return Shield(Hub::kBadBuffer, [&] {
    // The count-read word goes in as well: journaled as the caller set it.
    const std::string in = countRead ? " countRead=" + std::to_string(*countRead) : " countRead=null";
    return Read("KMC_ReadInstrData", vi, count, buffer, countRead, true, in);
  });
}

extern "C" ViStatus KMC_WriteString(ViSession vi, const char* text) {
  return Shield(Hub::kBadBuffer, [&] { return Write("KMC_WriteString", vi, text, text ? std::strlen(text) : 0); });
}

extern "C" ViStatus KMC_viWrite(ViSession vi, const char* buffer, ViInt64 count, ViInt64* written) {
  return Shield(Hub::kBadBuffer, [&] {
    if (written) *written = 0;
    int32_t status = Write("KMC_viWrite", vi, count < 0 ? nullptr : buffer, count < 0 ? 0 : static_cast<size_t>(count));
    if (status >= 0 && written) *written = count;
    return status;
  });
}

extern "C" ViStatus KMC_viRead(ViSession vi, ViInt64 count, char* buffer, ViInt64* countRead) {
  return Shield(Hub::kBadBuffer, [&] { return Read("KMC_viRead", vi, count, buffer, countRead, false); });
}
