// Numbers as scripts write them: decimal with an optional sign, or 0x hex.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace zn::host {

// A signed value of the given width (16, 32 or 64 bits). Hex may also give the bit
// pattern of a negative value (0xBFFA0000 for 32 bits).
std::optional<int64_t> ParseSigned(std::string_view text, int bits);
// An unsigned value of the given width; no minus sign.
std::optional<uint64_t> ParseUnsigned(std::string_view text, int bits);
// Correctly rounded, whatever the locale.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

}  // namespace zn::host
