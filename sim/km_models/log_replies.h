// The wire forms of the meter's two logs, for the simulated meter and for tests that
// script replies (header only, so that a test needs no link to the model library):
// - the data log: text records "voltage,current,power" separated by ';';
// - the energy log: an IEEE 488.2 definite-length block "#<n><length><payload>\n"
//   whose payload is 8-byte records, voltage and current as little-endian floats;
// and blocks broken in the ways a reader must survive.
#pragma once
#include <bit>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace znsim::km {

struct DataLogRecord {
  double volt = 0, curr = 0, pow = 0;
};

struct EnergyLogRecord {
  float volt = 0, curr = 0;
};

// Shortest text that reads back as the same double, C locale.
inline std::string LogNumber(double value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : "0";
}

inline std::string DataLogReply(const std::vector<DataLogRecord>& records) {
  std::string text;
  for (const DataLogRecord& r : records) {
    if (!text.empty()) text += ';';
    text += LogNumber(r.volt) + "," + LogNumber(r.curr) + "," + LogNumber(r.pow);
  }
  return text;
}

inline void AppendFloatLE(std::string& out, float value) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

inline std::string EnergyLogPayload(const std::vector<EnergyLogRecord>& records) {
  std::string payload;
  payload.reserve(records.size() * 8);
  for (const EnergyLogRecord& r : records) {
    AppendFloatLE(payload, r.volt);
    AppendFloatLE(payload, r.curr);
  }
  return payload;
}

// "#", the number of length digits, the length, the payload and, unless left out, the
// final line feed. A reply queued by an instrument's query gets its line feed there.
inline std::string EnergyLogBlock(std::string_view payload, bool finalLineFeed = true) {
  const std::string length = std::to_string(payload.size());
  std::string block = "#" + std::to_string(length.size()) + length;
  block.append(payload);
  if (finalLineFeed) block.push_back('\n');
  return block;
}

enum class BlockFault {
  kDigitZero,         // "#0<payload>\n": the indefinite form
  kNonDigit,          // "#x..." in place of the digit count
  kBadLengthDigit,    // a length digit that is not a digit
  kLengthBeyondData,  // the length claims 1000 bytes more than follow
  kPartialRecord,     // four more payload bytes than whole records, counted in the length
  kNoFinalLineFeed,   // the block ends with the payload
  kHugeLength,        // "#9999999999": far beyond any log
};

inline std::string MalformedEnergyLogBlock(std::string_view payload, BlockFault fault) {
  switch (fault) {
    case BlockFault::kDigitZero:
      return "#0" + std::string(payload) + "\n";
    case BlockFault::kNonDigit:
      return "#x" + std::to_string(payload.size()) + std::string(payload) + "\n";
    case BlockFault::kBadLengthDigit: {
      std::string block = EnergyLogBlock(payload);
      block[2] = 'Z';
      return block;
    }
    case BlockFault::kLengthBeyondData: {
      const std::string length = std::to_string(payload.size() + 1000);
      return "#" + std::to_string(length.size()) + length + std::string(payload) + "\n";
    }
    case BlockFault::kPartialRecord:
      return EnergyLogBlock(std::string(payload) + std::string("\x01\x02\x03\x04", 4));
    case BlockFault::kNoFinalLineFeed:
      return EnergyLogBlock(payload, false);
    case BlockFault::kHugeLength:
      return "#9999999999" + std::string(payload) + "\n";
  }
  return {};
}

}  // namespace znsim::km
