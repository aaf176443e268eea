/*
 * Turns the bytes received from the instrument into floats and lengths, keeping no state between
 * calls. Text replies are scanned or split into views of the caller's buffer. For the binary log,
 * ReadELogBlock uses the two header functions to size and fill a block, which ELogRecords then
 * decodes into two series.
 */
#include "wrappers/km2100/km_replies.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstring>
#include <string>

#include "platform/c_locale.h"

namespace zn::km {

namespace {

constexpr int kRecordSize = 8;

// Calls take(part) for each non-empty part between separators; runs of separators
// count as one.
template <typename Take>
void SplitRuns(std::string_view text, char separator, Take&& take) {
  // With no separator left, find returns npos, which min turns into the text's size, so the last
  // part is still handed out and the loop ends.
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = std::min(text.find(separator, pos), text.size());
    if (end > pos) take(text.substr(pos, end - pos));
    pos = end + 1;
  }
}

bool OnlyBlanks(std::string_view record) { return record.find_first_not_of(" \r\n") == std::string_view::npos; }

float Field(std::string_view field) {
  // The field is not NUL-terminated within the reply; its copy is.
  char text[64];
  if (field.size() < sizeof text) {
    std::memcpy(text, field.data(), field.size());
    text[field.size()] = '\0';
    return static_cast<float>(StrToDoubleC(text, nullptr));
  }
  return static_cast<float>(StrToDoubleC(std::string(field).c_str(), nullptr));
}

// One load where the host is little-endian, as the records are.
float GetFloat(const unsigned char* at) {
  uint32_t bits = 0;
  std::memcpy(&bits, at, sizeof bits);
  if constexpr (std::endian::native == std::endian::big) bits = __builtin_bswap32(bits);
  return std::bit_cast<float>(bits);
}

}  // namespace

// The scan fills a local array first, so a reply with only four numbers returns false and leaves
// the caller's array as it was.
bool FetchReplyValues(const char* reply, float (&values)[5]) {
  float v[5] = {};
  if (ScanA(reply, "%f,%f,%f,%f,%f", &v[0], &v[1], &v[2], &v[3], &v[4]) != 5) return false;
  std::copy(std::begin(v), std::end(v), std::begin(values));
  return true;
}

void DLogRecords(std::string_view text, std::vector<float> (&series)[3]) {
  SplitRuns(text, ';', [&](std::string_view record) {
    if (OnlyBlanks(record)) return;
    size_t field = 0;
    SplitRuns(record, ',', [&](std::string_view part) {
      if (field < 3) series[field].push_back(Field(part));
      ++field;
    });
  });
}

void ELogRecords(const ELogBlock& block, std::vector<float>& volt, std::vector<float>& curr) {
  if (block.size <= 0 || !block.bytes) return;
  // Integer division drops a partial record: 20 bytes give two records and the last 4 bytes are
  // ignored. Decoded values are appended after those already in the series.
  const auto records = static_cast<size_t>(std::min(block.size, block.capacity) / kRecordSize);
  const size_t first = volt.size();
  volt.resize(first + records);
  curr.resize(first + records);
  const unsigned char* record = block.bytes.get();
  for (size_t i = first; i < first + records; ++i, record += kRecordSize) {
    volt[i] = GetFloat(record);
    curr[i] = GetFloat(record + 4);
  }
}

int ELogLengthDigits(const unsigned char* header, int64_t received) {
  if (received != 2 || header[0] != '#' || header[1] < '1' || header[1] > '9') return 0;
  return header[1] - '0';
}

int64_t ELogPayloadLength(const unsigned char* digits, int count, int64_t received) {
  if (received != count) return -1;
  // The digits "1024" build up as 1, 10, 102, 1024. ELogLengthDigits gives at most nine digits, so
  // the result stays below 10^9 and cannot overflow.
  int64_t length = 0;
  for (int i = 0; i < count; ++i) {
    if (!std::isdigit(digits[i])) return -1;
    length = length * 10 + (digits[i] - '0');
  }
  return length;
}

}  // namespace zn::km
