// A SCPI instrument built from command tables: each row names a canonical header and
// says what its command and query forms do. A row without handlers is a setting: the
// command stores its argument (per channel unless global), the query answers what was
// stored or the row's default. Commands without a row are stored the same way; queries
// without a row or stored value answer "0", so a caller's parsing still runs.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "sim/hub/hub.h"
#include "sim/km_models/scpi_header.h"

namespace znsim::km {

class ScpiInstrument;
using Args = std::vector<std::string>;

struct CommandRow {
  enum class Kind { Text, Bool };  // Bool stores ON/OFF and 1/0 as "1"/"0"
  enum class Scope { Channel, Global };

  std::string header;
  std::string deflt = "0";
  Kind kind = Kind::Text;
  Scope scope = Scope::Channel;
  bool indexed = false;  // the first argument is part of the key (list step, I/O line)
  std::function<std::string(ScpiInstrument&, const Args&)> query = {};  // computed answer
  std::function<void(ScpiInstrument&, const Args&)> command = {};  // an action, nothing stored
};
using CommandTable = std::vector<CommandRow>;

// What differs between the models of one family: texts and numbers.
struct ModelInfo {
  std::string name;         // registered model name
  std::string product;      // "KM2100"
  std::string maker = "ZN";
  std::string serial = "SN000001";
  std::string firmware = "1.00";
  std::string productType;  // answer of "PROD:TYPE?"
  int channels = 2;
};

class ScpiInstrument : public Instrument {
 public:
  ScpiInstrument(std::string resource, ModelInfo info, std::vector<const CommandTable*> tables);
  std::string Model() const override { return info_.name; }
  const ModelInfo& Info() const { return info_; }

  int Channel() const { return channel_; }
  bool SelectChannel(int channel);  // false (and an error queued) when out of range
  // A setting of the selected channel (or global), as the query form would answer it.
  std::string Setting(const std::string& header, const std::string& index = "");
  double NumberSetting(const std::string& header);  // 0 when it is not a number
  std::string StateOr(const std::string& key, const std::string& deflt);
  void QueueError(int code, const std::string& text);
  std::string NextError();  // "0,\"No error\"" when none is queued
  void Reset();             // *RST: settings removed, channel 1
  void ClearStatus() { errors_.clear(); }

 protected:
  std::optional<std::string> Command(const std::string& line) override;

 private:
  const CommandRow* Find(const std::string& header) const;
  std::string Key(const CommandRow* row, const std::string& header, const std::string& index) const;
  std::optional<std::string> Run(const ScpiCommand& command);

  ModelInfo info_;
  std::vector<const CommandTable*> tables_;
  int channel_ = 1;
  std::deque<std::string> errors_;
};

// Numbers as replies carry them: shortest round-trip text, C locale ("12.5", "0.625").
std::string FormatNumber(double value);
double ParseNumber(const std::string& text);  // leading number, C locale; 0 when none

}  // namespace znsim::km
