// The instrument's SCPI commands as data: each row a header pattern and what its
// command and query forms do. A row without handlers is a setting of its kind.
#include <cmath>
#include <functional>
#include <vector>

#include "sim/dpo_scope/dpo_scope.h"
#include "sim/dpo_scope/scpi_text.h"

namespace znsim::dpo {

namespace {

struct Row {
  enum class Kind { Number, Integer, Keyword, Bool, Action };
  const char* pattern;  // canonical header, suffix numbers as '#'
  Kind kind;
  std::string deflt = {};
  std::vector<const char*> keywords = {};  // Keyword: the forms taken, kept as long forms
  std::function<std::string(DpoScope&, const ScpiLine&)> query = {};  // computed answer
  std::function<void(DpoScope&, const ScpiLine&)> command = {};
  int maxSuffix = kChannels;  // suffix numbers run from 1 to this
};

using K = Row::Kind;

double Number(DpoScope& s, const std::string& key, double deflt);

// The value of the cursor's source waveform at a vertical bar.
std::string BarValue(DpoScope& s, const ScpiLine& line) {
  const std::string source = s.State().count("CURS:SEL:SOU") ? s.State()["CURS:SEL:SOU"] : "CH1";
  const int channel = DpoScope::ChannelNumber(source.c_str());
  const double t = Number(s, "CURS:VBA:POS" + std::to_string(line.suffixes.at(0)), line.suffixes[0] == 1 ? -2e-3 : 2e-3);
  return Nr3(channel ? SignalAt(SignalOf(channel), t) : 0.0);
}

double Number(DpoScope& s, const std::string& key, double deflt) {
  auto it = s.State().find(key);
  return it == s.State().end() ? deflt : ParseNumber(it->second);
}

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {"*IDN", K::Action, {}, {}, [](DpoScope& s, const ScpiLine&) { return s.IdentityText(); }},
      {"*RST", K::Action, {}, {}, {}, [](DpoScope& s, const ScpiLine&) { s.Reset(); }},
      {"*CLS", K::Action, {}, {}, {}, [](DpoScope& s, const ScpiLine&) {
         while (s.NextError() != "0,\"No error\"") {
         }
       }},
      {"*OPC", K::Action, {}, {}, [](DpoScope&, const ScpiLine&) { return std::string("1"); }},
      {"*ESR", K::Action, {}, {}, [](DpoScope&, const ScpiLine&) { return std::string("0"); }},
      {"ALLE", K::Action, {}, {}, [](DpoScope& s, const ScpiLine&) { return s.NextError(); }},
      {"EVM", K::Action, {}, {}, [](DpoScope& s, const ScpiLine&) { return s.NextError(); }},
      {"HEAD", K::Bool, "0"},
      {"VERB", K::Bool, "1"},
      {"AUTOS", K::Action, {}, {}, {}, [](DpoScope& s, const ScpiLine&) { s.AutoSetup(); }},
      {"LOC", K::Keyword, "NONE", {"ALL", "NONe", "1", "0"}},
      {"HOR:SCA", K::Number, "1E-3"},
      {"HOR:DEL:TIM", K::Number, "0"},
      {"HOR:RECO", K::Integer, "1000"},
      {"CH#:SCA", K::Number, "1"},
      {"CH#:POS", K::Number, "0"},
      {"CH#:OFFS", K::Number, "0"},
      {"CH#:INV", K::Bool, "0"},
      {"CH#:COUP", K::Keyword, "DC", {"AC", "DC", "GND"}},
      {"CH#:BAN", K::Number, "2E8"},
      {"SEL:CH#", K::Bool, "0"},
      {"ACQ:STATE", K::Keyword, "1", {"1", "0", "ON", "OFF", "RUN", "STOP"}},
      {"ACQ:MOD", K::Keyword, "SAMPLE", {"SAMple", "PEAKdetect", "HIRes", "AVErage"}},
      {"ACQ:NUMAV", K::Integer, "16"},
      {"CURS:FUNC", K::Keyword, "OFF", {"OFF", "SCREEN", "WAVEform"}},
      {"CURS:MOD", K::Keyword, "INDEPENDENT", {"INDependent", "TRACk"}},
      {"CURS:SEL:SOU", K::Keyword, "CH1", {"CH1", "CH2", "CH3", "CH4", "MATH"}},
      {"CURS:VBA:UNI", K::Keyword, "SECONDS", {"SEConds", "HERtz"}},
      {"CURS:HBA:UNI", K::Keyword, "BASE", {"BASe", "PERcent"}},
      {"CURS:VBA:POS#", K::Number, {}, {}, {}, {}, 2},
      {"CURS:HBA:POS#", K::Number, {}, {}, {}, {}, 2},
      {"CURS:VBA:HPOS#", K::Action, {}, {}, BarValue, {}, 2},
      {"CURS:VBA:DELT", K::Action, {}, {},
       [](DpoScope& s, const ScpiLine&) {
         return Nr3(std::fabs(Number(s, "CURS:VBA:POS2", 2e-3) - Number(s, "CURS:VBA:POS1", -2e-3)));
       }},
      {"CURS:HBA:DELT", K::Action, {}, {},
       [](DpoScope& s, const ScpiLine&) {
         return Nr3(std::fabs(Number(s, "CURS:HBA:POS1", 1) - Number(s, "CURS:HBA:POS2", -1)));
       }},
      {"SAV:IMAG:FILEF", K::Keyword, "PNG", {"PNG", "BMP", "TIFf"}},
      {"HARDC:LAY", K::Keyword, "LANDSCAPE", {"PORTRait", "LANdscape"}},
      {"HARDC", K::Action, {}, {}, {},
       [](DpoScope& s, const ScpiLine& line) {
         if (MatchKeyword(line.args, {"STARt"}) != 0) {
           s.QueueError(-224, "Illegal parameter value");
           return;
         }
         // The hard copy goes to the interface in the format chosen; this instrument
         // renders its screen as a bitmap only.
         if (s.State().count("SAV:IMAG:FILEF") && s.State()["SAV:IMAG:FILEF"] == "BMP")
           s.QueueOutput(s.ScreenBitmap());
         else
           s.QueueError(-221, "Settings conflict; hard copy format not available");
       }},
  };
  return rows;
}

const Row* Find(const ScpiLine& line) {
  for (const Row& row : Rows())
    if (line.pattern == row.pattern) return &row;
  return nullptr;
}

// Cursor bar positions differ per bar.
std::string DefaultOf(const Row& row, const ScpiLine& line) {
  const std::string pattern = row.pattern;
  if (pattern == "CURS:VBA:POS#") return line.suffixes[0] == 1 ? "-2E-3" : "2E-3";
  if (pattern == "CURS:HBA:POS#") return line.suffixes[0] == 1 ? "1" : "-1";
  if (pattern == "SEL:CH#") return line.suffixes[0] == 1 ? "1" : "0";
  return row.deflt;
}

}  // namespace

std::optional<std::string> DpoScope::Command(const std::string& text) {
  const ScpiLine line = ParseScpiLine(text);
  if (line.header.empty()) return std::nullopt;
  if (!line.query) cache_ = {};  // a setting may change the record
  const Row* row = Find(line);
  bool suffixesOk = true;
  if (row)
    for (int n : line.suffixes) suffixesOk = suffixesOk && n >= 1 && n <= row->maxSuffix;
  if (!row || !suffixesOk) {
    QueueError(-113, "Undefined header; " + line.header);
    return line.query ? std::optional<std::string>("0") : std::nullopt;
  }
  if (line.query) {
    if (row->query) return row->query(*this, line);
    if (row->kind == K::Action) {
      QueueError(-113, "Undefined header; " + line.header);
      return std::string("0");
    }
    const std::string value = SettingOr(line.header, DefaultOf(*row, line));
    if (row->kind == K::Number) return Nr3(ParseNumber(value));
    if (row->kind == K::Integer) return std::to_string(std::lround(ParseNumber(value)));
    return value;
  }
  if (row->command) {
    row->command(*this, line);
    return std::nullopt;
  }
  switch (row->kind) {
    case K::Number:
    case K::Integer: {
      bool ok = false;
      ParseNumber(line.args, &ok);
      if (!ok) {
        QueueError(-224, "Illegal parameter value");
        return std::nullopt;
      }
      State()[line.header] = line.args;
      break;
    }
    case K::Bool: {
      const int match = MatchKeyword(line.args, {"ON", "OFF", "1", "0"});
      if (match < 0) {
        QueueError(-224, "Illegal parameter value");
        return std::nullopt;
      }
      State()[line.header] = match == 0 || match == 2 ? "1" : "0";
      break;
    }
    case K::Keyword: {
      const int match = MatchKeyword(line.args, row->keywords);
      if (match < 0) {
        QueueError(-224, "Illegal parameter value");
        return std::nullopt;
      }
      std::string kept = LongForm(row->keywords[match]);
      // The state words are kept as the numbers the instrument answers with.
      if (std::string(row->pattern) == "ACQ:STATE") kept = kept == "1" || kept == "ON" || kept == "RUN" ? "1" : "0";
      if (std::string(row->pattern) == "LOC") kept = kept == "ALL" || kept == "1" ? "ALL" : "NONE";
      State()[line.header] = kept;
      break;
    }
    case K::Action:
      QueueError(-113, "Undefined header; " + line.header);
      break;
  }
  return std::nullopt;
}

}  // namespace znsim::dpo
