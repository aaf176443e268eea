// Raw SCPI: tkdpo2k_viWrite and tkdpo2k_viRead on the VISA session under the driver's.
#include <cstring>

#include "sim/tkdpo2k_driver/driver_call.h"
#include "sim/visa/session_io.h"

using namespace znsim;
using namespace znsim::tkdpo2k;

extern "C" ViStatus tkdpo2k_viWrite(ViSession vi, const char* text, ViInt64 length, ViInt64* written) {
  return Shield(Hub::kBadBuffer, [&] {
    JournalEntry e = Entry("tkdpo2k_viWrite", vi);
    // Journaled as given, so a negative length shows in the entry even though the call is refused.
    e.length = length;
    if (written) *written = 0;
    // The bytes are journaled even when the call is refused.
    if (text && length > 0) e.data.assign(text, static_cast<size_t>(length));
    dpo::DpoScope* scope = nullptr;
    if (auto refused = Refusal(e, scope)) return Done(e, *refused);
    if (length < 0) return Done(e, dpo::kInvalidValue);
    if (length > 0 && !text) return Done(e, kNullPointer);
    const int32_t status = Hub::Get().WriteTo(vi, e.data);
    // Set on success only; after a failure the caller sees the 0 stored at the start.
    if (written && status >= 0) *written = length;
    return Done(e, status);
  });
}

extern "C" ViStatus tkdpo2k_viRead(ViSession vi, ViInt64 count, char* buffer, ViInt64* countRead) {
  return Shield(Hub::kBadBuffer, [&] {
    JournalEntry e = Entry("tkdpo2k_viRead", vi);
    e.args = "count=" + std::to_string(count);
    if (countRead) *countRead = 0;
    std::optional<Fault> fault;
    dpo::DpoScope* scope = nullptr;
    // This overload keeps the fault, so that a planned short read can shape the read below.
    if (auto refused = Refusal(e, fault, scope)) return Done(e, *refused);
    // Refused before count is cast to size_t, where a negative number would become a huge one.
    if (count < 0) return Done(e, dpo::kInvalidValue);
    if (count > 0 && !buffer) return Done(e, kNullPointer);
    std::string got;
    int32_t status = visa::ReadTerminated(VisaSessionOf(vi), static_cast<size_t>(count), got, fault ? &*fault : nullptr);
    // Ending at the terminator is reported to the driver's callers as plain success.
    if (status == VI_SUCCESS_TERM_CHAR) status = VI_SUCCESS;
    // The status of a short-read fault replaces the read's own, but the bytes that arrived are
    // still copied and counted.
    if (fault && fault->status) status = *fault->status;
    if (!got.empty()) std::memcpy(buffer, got.data(), got.size());
    // The size is taken here and for e.length before got is moved into the journal entry.
    if (countRead) *countRead = static_cast<ViInt64>(got.size());
    e.length = static_cast<int64_t>(got.size());
    e.data = std::move(got);
    return Done(e, status);
  });
}
