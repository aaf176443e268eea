// The screen as the instrument's hard copy sends it: a 24-bit Windows bitmap (bottom-up
// rows, each padded to four bytes) of the graticule and the traces of the channels on.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "sim/dpo_scope/dpo_scope.h"
#include "sim/dpo_scope/scpi_text.h"

namespace znsim::dpo {

namespace {

struct Rgb {
  uint8_t r, g, b;
};

constexpr Rgb kBackground{0, 0, 0};
constexpr Rgb kGrid{70, 70, 70};
constexpr Rgb kFrame{150, 150, 150};
constexpr Rgb kBar{30, 30, 60};
constexpr Rgb kTraceColours[kChannels] = {{240, 230, 40}, {40, 210, 240}, {230, 60, 160}, {60, 220, 80}};

// Pixels in the byte layout of the bitmap file, so ScreenBitmap can append them unchanged. The
// stride rounds a row up to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height), stride_((width * 3 + 3) / 4 * 4) {
    pixels_.assign(static_cast<size_t>(stride_) * static_cast<size_t>(height), 0);
  }
  // (x, y) from the top left corner.
  void Set(int x, int y, Rgb c) {
    // Clipping here lets Fill and Line take coordinates beyond the edges.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Row 0 of the file is the bottom of the screen, hence the flipped y; the bytes go in as blue,
    // green, red.
    uint8_t* p = &pixels_[static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(stride_) + static_cast<size_t>(x) * 3];
    p[0] = c.b;
    p[1] = c.g;
    p[2] = c.r;
  }
  void Fill(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Set(x, y, c);
  }
  void Line(int x0, int y0, int x1, int y1, Rgb c) {
    // One step per pixel along the longer axis leaves no gaps; equal end points give 0 steps and a
    // single pixel.
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
      const double f = steps ? static_cast<double>(i) / steps : 0;
      Set(x0 + static_cast<int>(std::lround((x1 - x0) * f)), y0 + static_cast<int>(std::lround((y1 - y0) * f)), c);
    }
  }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }

 private:
  int width_, height_, stride_;
  std::vector<uint8_t> pixels_;
};

// Little-endian, as the bitmap headers require. It overwrites bytes in place, so out must already
// reach at + 4.
void Put32(std::string& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void Put16(std::string& out, size_t at, uint16_t v) {
  out[at] = static_cast<char>(v & 0xFF);
  out[at + 1] = static_cast<char>(v >> 8);
}

// Text that is no number reads as 0 and becomes 1, so the canvas is never empty; the upper bound
// limits the memory a test setting can claim.
int Dimension(DpoScope& s, const char* key, int deflt) {
  auto it = s.State().find(key);
  const int v = it == s.State().end() ? deflt : std::atoi(it->second.c_str());
  return std::clamp(v, 1, 4096);
}

}  // namespace

std::string DpoScope::ScreenBitmap() {
  const int width = Dimension(*this, kScreenWidthKey, 800);
  const int height = Dimension(*this, kScreenHeightKey, 480);
  Canvas canvas(width, height);

  // The graticule: 10 by 8 divisions above a status bar.
  const int bar = std::max(1, height / 12);
  // At 800 by 480 the bar is 40 high and the graticule spans x 20 to 780 and y 12 to 428, which
  // makes a division 52 pixels high.
  const int left = width / 40, right = width - width / 40;
  const int top = height / 40, bottom = height - bar - height / 40;
  canvas.Fill(0, 0, width, height, kBackground);
  canvas.Fill(0, height - bar, width, height, kBar);
  // The outer lines are solid, the inner ones dotted at every fourth pixel.
  for (int i = 0; i <= 10; ++i) {
    const int x = left + (right - left) * i / 10;
    for (int y = top; y <= bottom; y += (i == 0 || i == 10) ? 1 : 4) canvas.Set(x, y, i == 0 || i == 10 ? kFrame : kGrid);
  }
  for (int j = 0; j <= 8; ++j) {
    const int y = top + (bottom - top) * j / 8;
    for (int x = left; x <= right; x += (j == 0 || j == 8) ? 1 : 4) canvas.Set(x, y, j == 0 || j == 8 ? kFrame : kGrid);
  }

  // The traces of the channels on, at their scale and position.
  const double record = TimePerRecord();
  for (int channel = 1; channel <= kChannels; ++channel) {
    if (!ChannelEnabled(channel)) continue;
    const std::string name = "CH" + std::to_string(channel);
    // The value covers all 8 divisions, so the default of 8 means 1 per division.
    const double scale = RealOr(name.c_str(), 1250001, 8) / 8;
    const double position = ParseNumber(SettingOr(name + ":POS", "0"));
    const double offset = RealOr(name.c_str(), 1250002, 0);
    const bool inverted = SettingOr(name + ":INV", "0") == "1";
    int lastY = 0;
    for (int x = left; x <= right; ++x) {
      // Time zero is at the centre: the left edge is -record / 2, the right edge +record / 2.
      const double t = -record / 2 + record * (x - left) / std::max(1, right - left);
      double v = SignalAt(SignalOf(channel), t);
      if (inverted) v = -v;
      // Offset is in signal units and is taken off before scaling; position is in divisions and is
      // added after it. At 480 high with default settings, a level of 2 lies 2 divisions, or 104
      // pixels, above the centre line at 220, so y is 116.
      const double divisions = (v - offset) / scale + position;  // from the centre line
      const int y = std::clamp(static_cast<int>(std::lround((top + bottom) / 2.0 - divisions * (bottom - top) / 8.0)), top, bottom);
      // Joining neighbouring columns draws a steep edge as a vertical stroke; the first column has
      // no predecessor.
      if (x > left) canvas.Line(x - 1, lastY, x, y, kTraceColours[channel - 1]);
      lastY = y;
    }
    // A marker of the channel's colour in the status bar.
    const int mark = width / 5 * (channel - 1) + width / 40;
    canvas.Fill(mark, height - bar + bar / 4, mark + width / 8, height - bar / 4, kTraceColours[channel - 1]);
  }

  const std::vector<uint8_t>& pixels = canvas.Pixels();
  // 14 bytes of file header and 40 of information header. Fields not written below stay 0, which
  // for the compression field means uncompressed.
  std::string out(54, '\0');
  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 2, static_cast<uint32_t>(54 + pixels.size()));
  Put32(out, 10, 54);
  Put32(out, 14, 40);
  Put32(out, 18, static_cast<uint32_t>(width));
  Put32(out, 22, static_cast<uint32_t>(height));
  Put16(out, 26, 1);
  Put16(out, 28, 24);
  const bool zero = SettingOr(kScreenZeroSizeKey, "0") == "1";
  // Zero is a legal image size for uncompressed bitmaps, so a reader must then work it out from
  // width and height. The file size at offset 2 stays correct either way.
  Put32(out, 34, zero ? 0 : static_cast<uint32_t>(pixels.size()));
  Put32(out, 38, 2835);  // 72 dots per inch
  Put32(out, 42, 2835);
  out.append(reinterpret_cast<const char*>(pixels.data()), pixels.size());
  return out;
}

}  // namespace znsim::dpo
