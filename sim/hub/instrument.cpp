// The simulated instrument base: line-oriented writes, a queue of output for reads.
#include <algorithm>
#include <cstring>

#include "sim/hub/hub.h"

namespace znsim {

// Turns written bytes into command lines and queues replies in output_, which Read drains from the
// front. Lines are not joined across writes: a tail without '\n' is run as a command at once.
Instrument::Instrument(std::string resource) : resource_(std::move(resource)) {}
Instrument::~Instrument() = default;

int32_t Instrument::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    if (std::optional<std::string> reply = Command(std::string(line))) {
      output_.append(*reply);
      output_.push_back('\n');
    }
  }
  return 0;
}

size_t Instrument::Read(size_t max, bool stopAtTerm, char termChar, std::string& out) {
  size_t n = std::min(max, output_.size() - head_);
  if (stopAtTerm) {
    const void* term = std::memchr(output_.data() + head_, termChar, n);
    if (term) n = static_cast<size_t>(static_cast<const char*>(term) - (output_.data() + head_)) + 1;
  }
  out.append(output_, head_, n);
  head_ += n;
  // Consumed bytes are dropped in bulk, so reading a long reply in small chunks stays linear.
  if (head_ == output_.size()) {
    output_.clear();
    head_ = 0;
  } else if (head_ >= 4096 && head_ * 2 >= output_.size()) {
    output_.erase(0, head_);
    head_ = 0;
  }
  return n;
}

std::optional<std::string> EchoInstrument::Command(const std::string& line) {
  if (!line.empty() && line.back() == '?') return "ECHO:" + line;
  State()["last"] = line;
  return std::nullopt;
}

}  // namespace znsim
