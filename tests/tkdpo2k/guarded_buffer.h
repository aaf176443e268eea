// A caller's buffer for the bulk answers: it holds a capacity text and is exactly as large
// as that capacity (or as the text, when that is larger), with guard bytes behind it.
#pragma once
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace tktest {

class Buffer {
 public:
  Buffer(const std::string& text, size_t size) : size_(std::max(size, text.size() + 1)), data_(new char[size_ + kGuard]) {
    std::memset(data_.get(), '#', size_ + kGuard);
    std::memcpy(data_.get(), text.c_str(), text.size() + 1);
  }
  char* Data() { return data_.get(); }
  std::string Text() const { return data_.get(); }
  bool GuardIntact() const {
    for (size_t i = size_; i < size_ + kGuard; ++i)
      if (data_[i] != '#') return false;
    return true;
  }

 private:
  static constexpr size_t kGuard = 64;
  size_t size_;
  std::unique_ptr<char[]> data_;
};

}  // namespace tktest
