// The IviScope attributes the instrument has, as data: type, scope, default, range, and
// the SCPI setting that holds the value where the instrument has one.
#include <charconv>
#include <cmath>
#include <functional>
#include <vector>

#include "sim/dpo_scope/dpo_scope.h"
#include "sim/dpo_scope/scpi_text.h"

namespace znsim::dpo {

namespace {

struct Choice {
  int32_t value;
  const char* scpi;  // the SCPI keyword that stands for the value
};

struct AttrRow {
  uint32_t id;
  AttrType type;
  bool channel;             // per channel (name "CH<n>") or for the instrument
  const char* deflt;        // as text in the attribute's type
  const char* scpi = nullptr;  // SCPI setting holding it ("CH#:OFFS"), if any
  double scale = 1;         // a real: SCPI value = attribute value * scale
  std::vector<Choice> choices = {};  // an integer: the values it takes (with their keywords)
  std::function<bool(double)> accepts = {};  // a real: the values it takes
  std::function<double(double)> coerce = {};  // a real: the value the instrument keeps
  bool readOnly = false;
};

bool Positive(double v) { return v > 0; }

const std::vector<AttrRow>& Rows() {
  static const std::vector<AttrRow> rows = {
      {1250001, AttrType::Real64, true, "8", "CH#:SCA", 0.125, {}, Positive},  // vertical range, 8 divisions
      {1250002, AttrType::Real64, true, "0", "CH#:OFFS"},
      {1250003, AttrType::Int32, true, "1", "CH#:COUP", 1, {{0, "AC"}, {1, "DC"}, {2, "GND"}}},
      {1250004, AttrType::Real64, true, "10", nullptr, 1, {}, Positive},
      {1250005, AttrType::Boolean, true, "0", "SEL:CH#"},
      // Bandwidth: 20 MHz or the full 200 MHz.
      {1250006, AttrType::Real64, true, "2e8", "CH#:BAN", 1, {}, Positive, [](double v) { return v <= 2e7 ? 2e7 : 2e8; }},
      {1250007, AttrType::Real64, false, "0.01", "HOR:SCA", 0.1, {}, Positive},  // 10 divisions
      {1250012, AttrType::Int32, false, "1", nullptr, 1, {{1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr}, {7, nullptr}}},
      {1250013, AttrType::String, false, "CH1"},
      {1250014, AttrType::Int32, false, "1", nullptr, 1, {{0, nullptr}, {1, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}}},
      {1250016, AttrType::Real64, false, "2e-08", nullptr, 1, {}, [](double v) { return v >= 0 && v <= 8; }},
      {1250017, AttrType::Real64, false, "0"},
      {1250018, AttrType::Int32, false, "1", nullptr, 1, {{0, nullptr}, {1, nullptr}}},
      {1250101, AttrType::Int32, false, "0", "ACQ:MOD", 1, {{0, "SAMPLE"}, {1, "PEAKDETECT"}, {2, "HIRES"}, {4, "AVERAGE"}}},
      {1250102, AttrType::Int32, false, "1", nullptr, 1, {{1, nullptr}, {2, nullptr}}},
      {1250103, AttrType::Real64, true, "1e6", nullptr, 1, {}, [](double v) { return v == 1e6; }},  // 1 megohm only
      {1250107, AttrType::Boolean, false, "1"},  // initiate continuous
      {1250130, AttrType::Int32, false, "16", "ACQ:NUMAV", 1,
       {{2, nullptr}, {4, nullptr}, {8, nullptr}, {16, nullptr}, {32, nullptr}, {64, nullptr}, {128, nullptr}, {256, nullptr}, {512, nullptr}}},
      {1150001, AttrType::String, false, "", nullptr, 1, {}, {}, {}, true},  // identity, filled on read
      {1150002, AttrType::Int32, false, "1", nullptr, 1, {{0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}}},  // data resolution
  };
  return rows;
}

const AttrRow* Find(uint32_t id) {
  for (const AttrRow& row : Rows())
    if (row.id == id) return &row;
  return nullptr;
}

std::string ReplaceChannel(const char* pattern, int channel) {
  std::string key = pattern;
  const size_t hash = key.find('#');
  if (hash != std::string::npos) key.replace(hash, 1, std::to_string(channel));
  return key;
}

std::string RealText(double v) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, v);
  return ec == std::errc() ? std::string(text, end) : "0";
}

}  // namespace

std::string AttrKey(const std::string& name, uint32_t id) { return "ATTR:" + name + ":" + std::to_string(id); }

int DpoScope::ChannelNumber(const char* name) {
  if (!name) return 0;
  const std::string upper = Upper(name);
  if (upper.size() != 3 || upper.compare(0, 2, "CH") != 0) return 0;
  const int n = upper[2] - '0';
  return n >= 1 && n <= kChannels ? n : 0;
}

namespace {

// The row, the channel and the key that holds the value; a status when refused.
int32_t Locate(const char* name, uint32_t id, const AttrRow*& row, std::string& key) {
  row = Find(id);
  if (!row) return kInvalidAttribute;
  const int channel = DpoScope::ChannelNumber(name);
  if (row->channel && channel == 0) return kUnknownChannel;
  if (!row->channel && name && *name) return kUnknownChannel;
  key = row->scpi ? ReplaceChannel(row->scpi, channel) : AttrKey(row->channel ? "CH" + std::to_string(channel) : "", id);
  return 0;
}

}  // namespace

int32_t DpoScope::SetAttribute(const char* name, uint32_t id, const AttrValue& value) {
  const AttrRow* row = nullptr;
  std::string key;
  if (int32_t status = Locate(name, id, row, key)) return status;
  if (value.type != row->type) return kTypeMismatch;
  if (row->readOnly) return kReadOnly;
  switch (row->type) {
    case AttrType::Int32: {
      const Choice* choice = nullptr;
      for (const Choice& c : row->choices)
        if (c.value == value.integer) choice = &c;
      if (!row->choices.empty() && !choice) return kInvalidValue;
      State()[key] = choice && choice->scpi && row->scpi ? choice->scpi : std::to_string(value.integer);
      break;
    }
    case AttrType::Real64: {
      if (!std::isfinite(value.real) || (row->accepts && !row->accepts(value.real))) return kInvalidValue;
      const double kept = row->coerce ? row->coerce(value.real) : value.real;
      State()[key] = RealText(row->scpi ? kept * row->scale : kept);
      break;
    }
    case AttrType::Boolean:
      State()[key] = value.integer ? "1" : "0";
      break;
    case AttrType::String:
      if (id == 1250013 && MatchKeyword(value.text, {"CH1", "CH2", "CH3", "CH4", "EXT", "LINE"}) < 0)
        return kInvalidValue;
      State()[key] = value.text;
      break;
  }
  cache_ = {};
  return 0;
}

int32_t DpoScope::GetAttribute(const char* name, uint32_t id, AttrType type, AttrValue& value) {
  const AttrRow* row = nullptr;
  std::string key;
  if (int32_t status = Locate(name, id, row, key)) return status;
  if (type != row->type) return kTypeMismatch;
  std::string deflt = row->deflt;
  if (id == 1250005 && ChannelNumber(name) == 1) deflt = "1";  // only CH1 is on after a reset
  if (row->scpi && row->type == AttrType::Real64) deflt = RealText(ParseNumber(deflt) * row->scale);
  const std::string text = id == 1150001 ? IdentityText() : SettingOr(key, deflt);
  value = AttrValue{};
  value.type = type;
  switch (type) {
    case AttrType::Int32:
      value.integer = std::atoi(text.c_str());
      for (const Choice& c : row->choices)
        if (c.scpi && Upper(text) == c.scpi) value.integer = c.value;
      break;
    case AttrType::Real64:
      value.real = ParseNumber(text) / (row->scpi ? row->scale : 1);
      break;
    case AttrType::Boolean:
      value.integer = text == "1" || Upper(text) == "ON" ? 1 : 0;
      break;
    case AttrType::String:
      value.text = text;
      break;
  }
  return 0;
}

int32_t DpoScope::SetReal(const char* name, uint32_t id, double value) {
  return SetAttribute(name, id, AttrValue{AttrType::Real64, 0, value, {}});
}
int32_t DpoScope::SetInt(const char* name, uint32_t id, int32_t value) {
  return SetAttribute(name, id, AttrValue{AttrType::Int32, value, 0, {}});
}
int32_t DpoScope::SetBool(const char* name, uint32_t id, bool value) {
  return SetAttribute(name, id, AttrValue{AttrType::Boolean, value ? 1 : 0, 0, {}});
}
int32_t DpoScope::SetString(const char* name, uint32_t id, const std::string& value) {
  return SetAttribute(name, id, AttrValue{AttrType::String, 0, 0, value});
}

double DpoScope::RealOr(const char* name, uint32_t id, double deflt) {
  AttrValue v;
  return GetAttribute(name, id, AttrType::Real64, v) == 0 ? v.real : deflt;
}

int32_t DpoScope::IntOr(const char* name, uint32_t id, int32_t deflt) {
  AttrValue v;
  return GetAttribute(name, id, AttrType::Int32, v) == 0 ? v.integer : deflt;
}

bool DpoScope::ChannelEnabled(int channel) {
  AttrValue v;
  const std::string name = "CH" + std::to_string(channel);
  return GetAttribute(name.c_str(), 1250005, AttrType::Boolean, v) == 0 && v.integer != 0;
}

}  // namespace znsim::dpo
