#include "wrappers/km1800/sample_buffers.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace zn::km1800 {

namespace {

// At least what the step rule gives (capacity + k steps), and geometric beyond it.
size_t GrownCapacity(size_t capacity, size_t needed, size_t step) {
  const size_t steps = (needed - capacity + step - 1) / step;
  return std::max(capacity + steps * step, capacity + capacity / 2);
}

}  // namespace

CSampleArray::CSampleArray() : data_(new float[kInitialCapacity]()), capacity_(kInitialCapacity) {}

void CSampleArray::Append(float value) {
  if (count_ + 1 > capacity_) {
    const size_t grown = GrownCapacity(capacity_, count_ + 1, kGrowStep);
    std::unique_ptr<float[]> bigger(new float[grown]());
    std::copy(data_.get(), data_.get() + count_, bigger.get());
    data_ = std::move(bigger);
    capacity_ = grown;
  }
  data_[count_++] = value;
}

void CSampleArray::RemoveOldest(size_t n) {
  if (n > count_) throw std::invalid_argument("more samples to remove than held");
  std::copy(data_.get() + n, data_.get() + count_, data_.get());
  std::fill(data_.get() + count_ - n, data_.get() + count_, 0.0f);
  count_ -= n;
}

void CSampleArray::Clear() {
  std::fill(data_.get(), data_.get() + capacity_, 0.0f);
  count_ = 0;
}

CTextBuffer::CTextBuffer() : data_(new char[kInitialCapacity]()), capacity_(kInitialCapacity) {}

void CTextBuffer::Grow(size_t needed) {
  if (needed <= capacity_) return;
  const size_t grown = GrownCapacity(capacity_, needed, kGrowStep);
  std::unique_ptr<char[]> bigger(new char[grown]());
  std::memcpy(bigger.get(), data_.get(), length_);
  data_ = std::move(bigger);
  capacity_ = grown;
}

size_t CTextBuffer::Append(const char* bytes, size_t n) {
  const size_t before = length_;
  Grow(length_ + n + 1);
  if (n > 0) std::memcpy(data_.get() + length_, bytes, n);
  length_ += n;
  data_[length_] = '\0';
  return before;
}

void CTextBuffer::Reserve(size_t n) { Grow(n + 1); }

void CTextBuffer::SetLength(size_t n) {
  length_ = std::min(n, capacity_ - 1);
  data_[length_] = '\0';
}

}  // namespace zn::km1800
