// The meter's growable buffers: CSampleArray, the samples of one measured quantity, and
// CTextBuffer, the bytes of a trace text. Both start with room for 1024 elements, grow
// by at least their step of 200 (and by half their capacity when that is more, so that
// long traces grow in few steps), and keep their new room zero-filled.
#pragma once
#include <cstddef>
#include <memory>
#include <string_view>

namespace zn::km1800 {

class CSampleArray {
 public:
  static constexpr size_t kInitialCapacity = 1024;
  static constexpr size_t kGrowStep = 200;

  CSampleArray();
  void Append(float value);
  // Drops the n oldest samples (0 <= n <= count): the newest move to the front, the
  // freed room is zero-filled. Any other n raises std::invalid_argument.
  void RemoveOldest(size_t n);
  // No samples; the capacity stays, zero-filled.
  void Clear();

  size_t Count() const { return count_; }
  size_t Capacity() const { return capacity_; }
  const float* Data() const { return data_.get(); }
  float operator[](size_t i) const { return data_[i]; }

 private:
  std::unique_ptr<float[]> data_;
  size_t count_ = 0;
  size_t capacity_ = 0;
};

class CTextBuffer {
 public:
  static constexpr size_t kInitialCapacity = 1024;
  static constexpr size_t kGrowStep = 200;

  CTextBuffer();
  // Appends n bytes and returns the length before them. One byte always stays free for
  // the terminating zero, so the text is ended even when its capacity is reached.
  size_t Append(const char* bytes, size_t n);
  // Room for at least n bytes of text (and the zero) without growing again.
  void Reserve(size_t n);
  // The writable storage and the length after writing into it (at most capacity - 1).
  char* Storage() { return data_.get(); }
  void SetLength(size_t n);

  size_t Length() const { return length_; }
  size_t Capacity() const { return capacity_; }
  const char* Text() const { return data_.get(); }
  std::string_view View() const { return {data_.get(), length_}; }

 private:
  void Grow(size_t needed);

  std::unique_ptr<char[]> data_;
  size_t length_ = 0;
  size_t capacity_ = 0;
};

}  // namespace zn::km1800
