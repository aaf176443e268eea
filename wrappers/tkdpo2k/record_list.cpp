#include "wrappers/tkdpo2k/record_list.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/number_list.h"

namespace zn::tk {

namespace {

// The characters the values take as the list writes them, without the NUL: measured by
// writing them, a scratch buffer at a time.
size_t ListLength(std::span<const double> values) {
  static constexpr size_t kScratch = 1 << 16;
  std::vector<char> scratch(kScratch);
  size_t length = 0;
  while (!values.empty()) {
    scratch[0] = '\0';
    NumberList list(scratch.data(), kScratch);
    const size_t n = list.AddAll(values);
    length += list.Length();
    values = values.subspan(n);
  }
  return length;
}

}  // namespace

bool ListRecord(std::span<const double> values, char* points, const Capacity& pointsCapacity, char* count,
                const Capacity& countCapacity) {
  const size_t room = pointsCapacity.Usable();
  if (room > 0) points[0] = '\0';
  NumberList list(points, room);
  const size_t written = list.AddAll(values);
  const std::string countText = std::to_string(values.size());
  if (written == values.size() && countText.size() + 1 <= countCapacity.Usable()) {
    std::memcpy(count, countText.c_str(), countText.size() + 1);
    return true;
  }
  // The record does not fit: its exact size in place of any of it.
  const size_t needed = list.Length() + ListLength(values.subspan(written)) + 1;
  std::memset(points, 0, list.Length());
  AnswerSize(points, pointsCapacity, static_cast<int64_t>(needed));
  AnswerSize(count, countCapacity, kCountCapacity);
  return false;
}

}  // namespace zn::tk
