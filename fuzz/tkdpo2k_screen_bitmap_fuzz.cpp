// The oscilloscope's screen bitmap as KorDSO_GetScreenImage reads and lists it. Byte 0
// picks the caller's capacity, byte 1 how the instrument hands its bytes over; the rest
// is what the instrument sends (file header, information header, pixels). Whatever they
// hold, the reading ends, nothing is written past the capacity the buffer declares, the
// bitmap is read to its end when the instrument has it all, and the buffer holds exactly
// the needed size or the texts of the headers and of the pixels that came.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "wrappers/tkdpo2k/capacity.h"
#include "wrappers/tkdpo2k/screen_list.h"

namespace {

using zn::tk::kHeaders;
using zn::tk::ScreenList;
using zn::tk::Transfer;

constexpr int32_t kTimeout = -1073807339;  // a read that timed out
constexpr int32_t kMaxCount = 1073676294;  // a warning: the count was reached
constexpr int kOverReport = 1000;

// Byte 0: a capacity text, or (high bit) the needed size itself, one less or one more.
const char* const kCapacities[] = {"", "abc", "-1", "0", "1", "7", "269", "270", "271", "4096", " +20000", "99999999999"};
constexpr int64_t kLargestExact = 1 << 22;  // an exact capacity beyond this takes the table

// Byte 1: bits 0-2 the most a read delivers; bits 3-4 what a read gets that wants more
// than is left; bit 5 every successful read warns; bit 6 a full read reports more than it
// was asked; bit 7 the headers' reads are cut to the most a read delivers too.
constexpr int kLimits[] = {zn::tk::kPixelChunk, 1, 3, 13, 14, 40, 100, 4096};
enum class AtTheEnd { RestAndSuccess, RestAndTimeout, NothingAndTimeout, NothingAndSuccess };

struct ReadRecord {
  int ask;
  size_t delivered;
  size_t offset;  // where in the instrument's bytes they came from
  int32_t status;
  int got;
};

class Instrument final : public zn::tk::BitmapReader {
 public:
  Instrument(uint8_t behaviour, std::span<const uint8_t> bytes) : m_bytes(bytes) {
    m_limit = static_cast<size_t>(kLimits[behaviour & 7]);
    m_end = static_cast<AtTheEnd>(behaviour >> 3 & 3);
    m_warn = behaviour & 0x20;
    m_overReport = behaviour & 0x40;
    m_cutHeaders = behaviour & 0x80;
  }
  std::vector<ReadRecord> reads;
  size_t Left() const { return m_bytes.size() - m_at; }

 protected:
  int32_t Read(int ask, uint8_t* buffer, int* got) override {
    if (ask <= 0) __builtin_trap();
    const bool header = reads.size() < 2;
    size_t want = static_cast<size_t>(ask);
    if (!header || m_cutHeaders) want = std::min(want, m_limit);
    size_t n = std::min(want, Left());
    int32_t status = m_warn ? kMaxCount : 0;
    if (n < want) {
      if (m_end == AtTheEnd::NothingAndTimeout || m_end == AtTheEnd::NothingAndSuccess) n = 0;
      if (m_end == AtTheEnd::RestAndTimeout || m_end == AtTheEnd::NothingAndTimeout) status = kTimeout;
    }
    std::memcpy(buffer, m_bytes.data() + m_at, n);
    *got = static_cast<int>(n) + (m_overReport && n == static_cast<size_t>(ask) ? kOverReport : 0);
    reads.push_back({ask, n, m_at, status, *got});
    m_at += n;
    return status;
  }

 private:
  std::span<const uint8_t> m_bytes;
  size_t m_at = 0;
  size_t m_limit;
  AtTheEnd m_end;
  bool m_warn, m_overReport, m_cutHeaders;
};

uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

// The image size of the headers, worked out exactly, then kept within the largest the
// library takes.
__int128 ExpectedImageSize(const uint8_t* headers) {
  if (const uint32_t size = Le32(headers + 34)) return size;
  const __int128 exact =
      static_cast<__int128>(static_cast<int32_t>(Le32(headers + 18))) * static_cast<int32_t>(Le32(headers + 22)) * 3;
  constexpr __int128 kLargest = zn::tk::kLargestImage / 3 * 3;
  return std::clamp(exact, -kLargest, kLargest);
}

std::string Decimal(__int128 v) {
  if (v == 0) return "0";
  const bool negative = v < 0;
  std::string out;
  for (; v != 0; v /= 10) out.insert(out.begin(), static_cast<char>('0' + (negative ? -(v % 10) : v % 10)));
  return negative ? "-" + out : out;
}

std::string ExpectedList(const uint8_t* received, int64_t total, const std::vector<uint8_t>& pixels) {
  uint8_t headers[kHeaders];
  std::memcpy(headers, received, kHeaders);
  for (int i = 0; i < 4; ++i) headers[2 + i] = static_cast<uint8_t>(static_cast<uint64_t>(total) >> (8 * i));
  std::string out;
  char text[8];
  for (uint8_t b : headers) {
    std::snprintf(text, sizeof text, "%d;", static_cast<signed char>(b));
    out += text;
  }
  for (uint8_t b : pixels) {
    std::snprintf(text, sizeof text, "%u;", b);
    out += text;
  }
  return out;
}

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::span<const uint8_t> sent(data + 2, size - 2);
  const bool headersSent = sent.size() >= static_cast<size_t>(kHeaders);
  const __int128 expectedSize = headersSent ? ExpectedImageSize(sent.data()) : 0;
  const __int128 expectedNeeded = std::max<__int128>(expectedSize + kHeaders, kHeaders) * zn::tk::kCharsPerByte;

  // The caller's buffer: its capacity text, room for what it declares, then guard bytes.
  std::string capacityText = kCapacities[data[0] % std::size(kCapacities)];
  if ((data[0] & 0x80) && headersSent && expectedNeeded <= kLargestExact)
    capacityText = Decimal(expectedNeeded + data[0] % 3 - 1);
  const zn::tk::Capacity capacity = zn::tk::ReadCapacity(capacityText.c_str());
  const size_t room = std::max<size_t>(capacity.declared > 0 ? static_cast<size_t>(capacity.declared) : 0,
                                       capacityText.size() + 1);
  if (room > static_cast<size_t>(kLargestExact) + 1) return 0;
  constexpr size_t kGuard = 16;
  const std::unique_ptr<char[]> image(new char[room + kGuard]);
  std::memcpy(image.get(), capacityText.c_str(), capacityText.size() + 1);
  std::memset(image.get() + room, 0x5A, kGuard);

  Instrument instrument(data[1], sent);
  const ScreenList list = zn::tk::ListScreen(instrument, image.get(), capacity);

  for (size_t i = room; i < room + kGuard; ++i) Check(image[i] == 0x5A);
  const auto& reads = instrument.reads;
  const bool headersCame = reads.size() >= 2 && reads[0].got >= 14 && reads[1].got >= 40;
  if (!headersCame) {
    Check(list.outcome == ScreenList::Outcome::ShortHeader);
    Check(std::strcmp(image.get(), capacityText.c_str()) == 0);
    Check(reads.size() <= 2);
    return 0;
  }
  Check(list.outcome != ScreenList::Outcome::ShortHeader);
  Check(list.total == expectedSize + kHeaders);
  const int64_t pixels = list.total - kHeaders;

  // The pixel reads: what they took, and whether the instrument had the whole bitmap.
  std::vector<uint8_t> taken;
  for (size_t i = 2; i < reads.size(); ++i) {
    const ReadRecord& r = reads[i];
    Check(r.ask >= 1 && r.ask <= zn::tk::kPixelChunk);
    if (r.status < 0 || r.got <= 0) Check(i + 1 == reads.size());  // the last read
    if (r.status >= 0 && r.got > 0) taken.insert(taken.end(), sent.begin() + static_cast<long>(r.offset),
                                                 sent.begin() + static_cast<long>(r.offset + r.delivered));
  }
  Check(static_cast<int64_t>(taken.size()) <= std::max<int64_t>(pixels, 0));
  const bool wholeSent = static_cast<int64_t>(sent.size()) - kHeaders >= pixels;
  const bool headersFine = reads[1].status >= 0;

  if (list.outcome == ScreenList::Outcome::TooSmall) {
    Check(expectedNeeded > capacity.declared);
    if (wholeSent) Check(static_cast<int64_t>(taken.size()) == std::max<int64_t>(pixels, 0));
    const std::string text = Decimal(expectedNeeded);
    std::string expected = capacityText;
    if (capacity.declared > 0)
      expected = text.substr(0, static_cast<size_t>(capacity.declared) - 1);
    else if (text.size() + 1 <= capacity.ownText)
      expected = text;
    Check(image.get() == expected);
    return 0;
  }
  Check(list.outcome == ScreenList::Outcome::Listed);
  Check(expectedNeeded <= capacity.declared);
  if (!headersFine) Check(reads.size() == 2);
  if (wholeSent && headersFine) {
    Check(static_cast<int64_t>(taken.size()) == std::max<int64_t>(pixels, 0));
    Check(list.transfer == Transfer::Complete);
  }
  if (list.transfer == Transfer::Complete && headersFine)
    Check(static_cast<int64_t>(taken.size()) == std::max<int64_t>(pixels, 0));
  if (list.transfer == Transfer::Failed) Check(list.failed == kTimeout);
  Check(list.transfer != Transfer::Stopped);
  Check(image.get() == ExpectedList(sent.data(), list.total, taken));
  return 0;
}
