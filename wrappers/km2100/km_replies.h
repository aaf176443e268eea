// The instrument replies the KM classes take apart: the five readings of "FETC?", the
// data-log text and the energy-log block. Plain functions over the bytes received, so
// that they are reached the same way by the classes and by the fuzz targets.
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

namespace zn::km {

// "volt,curr,pow,ampHours,wattHours": true, with the values, when all five convert.
bool FetchReplyValues(const char* reply, float (&values)[5]);

// The data-log text: records "voltage,current,power" separated by ';' (runs of either
// separator count as one, blank records are skipped), into the three series. Fields
// past the third are ignored; every series gets the values its records have.
void DLogRecords(std::string_view text, std::vector<float> (&series)[3]);

// An energy-log payload: the buffer it was read into and how many bytes it holds.
struct ELogBlock {
  std::unique_ptr<unsigned char[]> bytes;
  int64_t capacity = 0;
  int64_t size = 0;
};

// How the raw read of a block "#<n>", n length digits, the payload and its line feed
// ended; step names the read that ended it (222 header, 333 length, 444 payload).
struct ELogBlockRead {
  enum How { kDone, kStopped, kMalformed, kNoMemory } how = kDone;
  int step = 0;
};

// Reads the block with read(step, count, into, &received), which returns false when the
// caller ends the exchange at that step. A length beyond maxLength is malformed.
template <typename Read>
ELogBlockRead ReadELogBlock(Read&& read, ELogBlock& block, int64_t maxLength);

// The whole 8-byte records (voltage and current, little-endian single floats) that lie
// inside both the payload and its buffer.
void ELogRecords(const ELogBlock& block, std::vector<float>& volt, std::vector<float>& curr);

// The count of length digits from "#<n>": 1 to 9, 0 for anything else (the indefinite
// form "#0" included).
int ELogLengthDigits(const unsigned char* header, int64_t received);
// The payload length the digits give, or -1 when they are not all digits.
int64_t ELogPayloadLength(const unsigned char* digits, int count, int64_t received);

template <typename Read>
ELogBlockRead ReadELogBlock(Read&& read, ELogBlock& block, int64_t maxLength) {
  unsigned char header[256] = {};
  int64_t received = 0;
  if (!read(222, int64_t{2}, header, &received)) return {ELogBlockRead::kStopped, 222};
  const int digits = ELogLengthDigits(header, received);
  if (digits == 0) return {ELogBlockRead::kMalformed, 222};

  std::memset(header, 0, sizeof header);
  received = 0;
  if (!read(333, int64_t{digits}, header, &received)) return {ELogBlockRead::kStopped, 333};
  const int64_t length = ELogPayloadLength(header, digits, received);
  // A length beyond the largest log is a broken header, not a reason for a huge buffer.
  if (length < 0 || length > maxLength) return {ELogBlockRead::kMalformed, 333};

  block.capacity = length + 2;
  block.bytes.reset(new (std::nothrow) unsigned char[block.capacity]());
  if (!block.bytes) return {ELogBlockRead::kNoMemory, 444};
  received = 0;
  if (!read(444, length + 1, block.bytes.get(), &received))  // the payload and its line feed
    return {ELogBlockRead::kStopped, 444};
  block.size = received - 1;
  return {};
}

}  // namespace zn::km
