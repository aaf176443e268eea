// SCPI traffic with the instrument on a session: znWrite, znRead, znReadData.
#include <algorithm>
#include <cstring>

#include "sim/shared_data/call.h"

using namespace znsim;
using namespace znsim::shared_data;

namespace {

// Carries command text and replies between a caller and the instrument through the hub's WriteTo
// and ReadFrom. Each call journals its arguments, then takes a planned fault, then does the
// transfer. znRead can write a query before it reads, and ends with a terminated text; znReadData
// hands over the bytes as they come. Lengths and capacities are plain ints, so they are checked or
// clamped before they become size_t.
[[maybe_unused]] std::string_view Command(const char* text, int length) {
  // A length of 0 or less means NUL-terminated text; a positive one is taken as it is, and the
  // text then needs no NUL. "*IDN?" with 0 gives five characters, with 4 gives "*IDN". The view
  // owns nothing, so callers copy it into the entry.
  return std::string_view(text, length <= 0 ? std::strlen(text) : static_cast<size_t>(length));
}

}  // namespace

extern "C" int znWrite(int mode, uint32_t vi, const char* command, int length) {
  return Shield(Hub::kBadBuffer, [&] {
    JournalEntry e = Entry("znWrite", vi);
    e.args = "mode=" + std::to_string(mode) + " length=" + std::to_string(length);
    if (!command) return Finish(e, Hub::kBadBuffer);
    e.data = Command(command, length);
    e.length = static_cast<int64_t>(e.data.size());
    if (auto fault = Hub::Get().TakeFault("znWrite", vi); fault && fault->status) return Finish(e, *fault->status);
    return Finish(e, Hub::Get().WriteTo(vi, e.data));
  });
}

// Writes the query (if any), then reads one line of the answer; the reply holds it
// without its "\r\n", cut to fit the capacity with its NUL. A reply length that gives no
// positive capacity (none, or a variable of 0) tells none: the default one holds.
extern "C" int znRead(int mode, uint32_t vi, const char* query, int queryLength, char* reply, int* replyLength) {
  return Shield(Hub::kBadBuffer, [&] {
    const int given = replyLength ? *replyLength : 0;
    const int capacity = given > 0 ? given : kDefaultReplyCapacity;
    JournalEntry e = Entry("znRead", vi);
    // The arguments as given: the query length, and the reply length (null when none).
    e.args = "mode=" + std::to_string(mode) + " queryLength=" + std::to_string(queryLength) +
             " capacity=" + (replyLength ? std::to_string(given) : std::string("null"));
    if (query) e.data = Command(query, queryLength);
    auto store = [&](std::string text, int32_t status) {
      if (!text.empty() && text.back() == '\n') text.pop_back();
      if (!text.empty() && text.back() == '\r') text.pop_back();
      text.resize(std::min(text.size(), static_cast<size_t>(capacity - 1)));
      std::memcpy(reply, text.data(), text.size());
      reply[text.size()] = '\0';
      if (replyLength) *replyLength = static_cast<int>(text.size());
      e.length = static_cast<int64_t>(text.size());
      e.reply = std::move(text);
      return Finish(e, status);
    };
    if (!reply) {
      if (replyLength) *replyLength = 0;
      return Finish(e, Hub::kBadBuffer);
    }
    Hub& hub = Hub::Get();
    std::optional<Fault> fault = hub.TakeFault("znRead", vi);
    if (Refuses(fault)) return store("", *fault->status);
    int32_t status = e.data.empty() ? 0 : hub.WriteTo(vi, e.data);
    std::string got;
    if (status == 0) status = hub.ReadFrom(vi, static_cast<size_t>(capacity), true, '\n', got, fault ? &*fault : nullptr);
    if (fault && fault->status) status = *fault->status;
    return store(std::move(got), status);
  });
}

// A raw read: up to count bytes of whatever is pending, terminators included.
extern "C" int znReadData(uint32_t vi, int mode, int count, void* buffer, int* countRead) {
  return Shield(Hub::kBadBuffer, [&] {
    JournalEntry e = Entry("znReadData", vi);
    e.args = "mode=" + std::to_string(mode) + " count=" + std::to_string(count);
    if (countRead) *countRead = 0;
    if (!buffer && count > 0) return Finish(e, Hub::kBadBuffer);
    Hub& hub = Hub::Get();
    std::optional<Fault> fault = hub.TakeFault("znReadData", vi);
    if (Refuses(fault)) return Finish(e, *fault->status);
    std::string got;
    int32_t status = hub.ReadFrom(vi, count > 0 ? static_cast<size_t>(count) : 0, false, '\0', got,
                                  fault ? &*fault : nullptr);
    if (fault && fault->status) status = *fault->status;
    if (!got.empty()) std::memcpy(buffer, got.data(), got.size());
    if (countRead) *countRead = static_cast<int>(got.size());
    e.length = static_cast<int64_t>(got.size());
    e.data = std::move(got);
    return Finish(e, status);
  });
}
