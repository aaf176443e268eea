#include "wrappers/km1800/capacity_buffer.h"

#include <cstring>

#include "platform/shell_strings.h"

namespace zn::km1800 {

CapacityBuffer::CapacityBuffer(char* buffer) : text_(buffer) {
  if (!text_) return;
  capacity_ = StrToIntA(text_);
  room_ = capacity_ > 0 ? static_cast<size_t>(capacity_) : std::strlen(text_) + 1;
}

void CapacityBuffer::Clear() {
  // The caller declares the buffer this large; the whole of it is cleared.
  if (text_ && Positive()) std::memset(text_, 0, room_);
}

bool CapacityBuffer::WriteWhole(std::string_view text) {
  if (!text_ || text.size() + 1 > room_) return false;
  if (!text.empty()) std::memcpy(text_, text.data(), text.size());
  text_[text.size()] = '\0';
  return true;
}

char* CapacityBuffer::StartList() {
  if (text_ && room_ > 0) text_[0] = '\0';
  return text_;
}

void CapacityBuffer::WriteList(std::string_view text, char sep) {
  if (!text_ || room_ == 0) return;
  if (text.size() + 1 > room_) {
    // A value cut short is left out: the list ends with the last whole one.
    const bool cutAtValueEnd = text[room_ - 1] == sep;
    text = text.substr(0, room_ - 1);
    if (!cutAtValueEnd) {
      const size_t last = text.rfind(sep);
      text = last == std::string_view::npos ? std::string_view() : text.substr(0, last);
    }
  }
  // A list cut to nothing has no bytes behind it to copy (its data may be null).
  if (!text.empty()) std::memcpy(text_, text.data(), text.size());
  text_[text.size()] = '\0';
}

}  // namespace zn::km1800
