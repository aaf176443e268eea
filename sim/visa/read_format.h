// The read half of viQueryf: the reply is taken from the instrument as the read format
// consumes it, so a binary block is read by its declared length, not by lines.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace znsim::visa {

class ReplyReader {
 public:
  // budget: at most this many bytes are taken in all (a planned short read).
  ReplyReader(uint32_t session, std::optional<size_t> budget) : session_(session), budget_(budget) {}

  int Peek();  // the next byte, or -1 when nothing more is pending
  int Get();
  bool Take(size_t n, std::string& out);  // exactly n bytes, false when fewer are pending
  const std::string& Taken() const { return taken_; }  // every byte taken from the instrument

 private:
  bool Fetch(size_t n);
  uint32_t session_;
  std::optional<size_t> budget_;
  std::string taken_;
  size_t pos_ = 0;
};

// Scans the reply by format into the arguments ap points at:
//   %d %i (int32_t*, also with l; h int16_t*, ll int64_t*), %f %e %g (float*; l double*),
//   %s (a word; width or # with an int32_t* capacity bound it), %t %T (up to and with
//   the termination character), %c, %#b (int32_t* count: capacity in, bytes out; then
//   the buffer) and %<n>b (a buffer of n bytes): an IEEE 488.2 definite-length block,
//   the bytes beyond the capacity read and dropped; "#0" starts an indefinite block
//   that ends at the line feed.
// Blanks in the format skip blanks of the reply; other characters must match. The rest
// of the reply's line is discarded. VI_ERROR_INV_FMT when the reply does not fit the
// format, VI_ERROR_TMO when it ends early, VI_ERROR_NSUP_FMT for other conversions.
int32_t ScanReply(ReplyReader& reader, const char* format, char termChar, va_list* ap);

}  // namespace znsim::visa
