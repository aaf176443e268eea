// The oscilloscope's waveform record as KorDSO_ReadWaveform hands it out: byte 0 picks
// the points buffer's capacity, byte 1 the count buffer's, the rest are the driver's
// points (eight bytes each, any bits: NaNs, infinities, subnormals). Either both buffers
// hold the list as printf writes it and the count, or the points buffer holds the list's
// exact size and the count buffer 20; never a byte past what either declares.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "wrappers/tkdpo2k/record_list.h"

namespace {

// Byte 0: a capacity text, or (high bit) the list's exact size, one less or one more.
const char* const kPointsCapacities[] = {"", "abc", "-1", "0", "1", "7", "13", "64", "300", "4096"};
const char* const kCountCapacities[] = {"", "abc", "-5", "0", "1", "2", "3", "20"};
constexpr size_t kGuard = 16;

// A caller's buffer: its capacity text, room for what it declares, then guard bytes.
struct CallerBuffer {
  explicit CallerBuffer(const std::string& capacity) : text(capacity) {
    declared = zn::tk::ReadCapacity(text.c_str());
    room = std::max(declared.declared > 0 ? static_cast<size_t>(declared.declared) : 0, text.size() + 1);
    bytes.reset(new char[room + kGuard]);
    std::memcpy(bytes.get(), text.c_str(), text.size() + 1);
    std::memset(bytes.get() + room, 0x5A, kGuard);
  }
  bool Intact() const {
    for (size_t i = room; i < room + kGuard; ++i)
      if (bytes[i] != 0x5A) return false;
    return true;
  }
  // The text AnswerSize leaves for a size that did not fit: cut to the declared capacity,
  // or whole within the buffer's own text, else what was there before.
  std::string Sized(const std::string& size, const std::string& otherwise) const {
    if (declared.declared > 0) return size.substr(0, static_cast<size_t>(declared.declared) - 1);
    return size.size() + 1 <= declared.ownText ? size : otherwise;
  }
  std::string text;
  zn::tk::Capacity declared;
  size_t room;
  std::unique_ptr<char[]> bytes;
};

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  std::vector<double> values((size - 2) / sizeof(double));
  if (!values.empty()) std::memcpy(values.data(), data + 2, values.size() * sizeof(double));

  std::string list;
  char text[64];
  for (double v : values) {
    std::snprintf(text, sizeof text, "%g;", v);
    list += text;
  }
  std::string pointsText = kPointsCapacities[data[0] % std::size(kPointsCapacities)];
  if (data[0] & 0x80) pointsText = std::to_string(list.size() + 1 + data[0] % 3 - 1);
  CallerBuffer points(pointsText);
  CallerBuffer count(kCountCapacities[data[1] % std::size(kCountCapacities)]);

  const bool listed = zn::tk::ListRecord(values, points.bytes.get(), points.declared, count.bytes.get(), count.declared);
  Check(points.Intact() && count.Intact());

  const std::string countText = std::to_string(values.size());
  const bool fits = list.size() + 1 <= points.declared.Usable() && countText.size() + 1 <= count.declared.Usable();
  Check(listed == fits);
  if (listed) {
    Check(points.bytes.get() == list);
    Check(count.bytes.get() == countText);
    return 0;
  }
  // A list that filled none of the buffer leaves the capacity text when the size does not fit either.
  const std::string cleared = points.declared.Usable() > 0 ? "" : points.text;
  Check(points.bytes.get() == points.Sized(std::to_string(list.size() + 1), cleared));
  Check(count.bytes.get() == count.Sized("20", count.text));
  return 0;
}
