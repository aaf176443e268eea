// A caller buffer of the bulk getters' size protocol: it arrives holding its capacity in
// bytes as decimal text. A buffer whose text is no positive number has no known size; it
// is taken to hold only its own text, so nothing is ever written beyond that.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zn::km1800 {

class CapacityBuffer {
 public:
  explicit CapacityBuffer(char* buffer);

  bool Given() const { return text_ != nullptr; }
  int32_t Capacity() const { return capacity_; }   // as the text gave it
  bool Positive() const { return capacity_ > 0; }
  size_t Room() const { return room_; }            // bytes that may be written, the NUL included
  char* Data() const { return text_; }

  // Zeroes a buffer of positive capacity over all the bytes it declares.
  void Clear();
  // The text, when it fits whole with its NUL; false (buffer unchanged) otherwise.
  bool WriteWhole(std::string_view text);
  // The list text cut after its last whole value (values end at sep) that fits.
  void WriteList(std::string_view text, char sep);
  // The buffer emptied for a list written into it from the start (null when not given).
  char* StartList();

 private:
  char* text_ = nullptr;
  int32_t capacity_ = 0;
  size_t room_ = 0;
};

}  // namespace zn::km1800
