// The simulated DPO2000 oscilloscope behind the tkdpo2k driver stand-in: its IviScope
// attributes, its SCPI settings, cursors and hard copy, the known signal of each channel
// with its record and measurements, and the screen as a 24-bit Windows bitmap.
//
// Settings live in Instrument::State(). Keys in upper case are what the instrument
// keeps: SCPI settings under their canonical short header ("HOR:SCA", "CH1:POS",
// "CURS:VBA:POSITION1"), IviScope attributes without an SCPI twin under AttrKey().
// *RST removes them all. Lower-case keys are set by tests and kept (kScreenWidthKey ...).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/hub/hub.h"

namespace znsim::dpo {

inline constexpr const char* kModel = "dpo2000";
inline constexpr int kChannels = 4;

// Statuses the instrument's driver reports (IVI error range).
inline constexpr int32_t kInvalidAttribute = static_cast<int32_t>(0xBFFA000Cu);
inline constexpr int32_t kTypeMismatch = static_cast<int32_t>(0xBFFA000Du);
inline constexpr int32_t kReadOnly = static_cast<int32_t>(0xBFFA000Eu);
inline constexpr int32_t kInvalidValue = static_cast<int32_t>(0xBFFA0010u);
inline constexpr int32_t kUnknownChannel = static_cast<int32_t>(0xBFFA1001u);
inline constexpr int32_t kChannelNotEnabled = static_cast<int32_t>(0xBFFA2001u);
inline constexpr int32_t kInvalidMeasurement = static_cast<int32_t>(0xBFFA2002u);

// The record length, an SCPI setting tests may also set directly ("HOR:RECO").
inline constexpr const char* kRecordKey = "HOR:RECO";
// Test-set keys.
inline constexpr const char* kWaveKeyPrefix = "wave:";        // "wave:CH1" = "0.5,-1,0.00025": that record
inline constexpr const char* kScreenWidthKey = "screen_width";    // default 800
inline constexpr const char* kScreenHeightKey = "screen_height";  // default 480
inline constexpr const char* kScreenZeroSizeKey = "screen_zero_size";  // "1": biSizeImage 0
inline constexpr const char* kLinkChunkKey = "link_chunk";    // bytes per raw read; default by link
inline constexpr const char* kIdnKey = "idn";                 // replaces the identity text

inline constexpr int kDefaultRecordLength = 1000;
inline constexpr int kMaxRecordLength = 10'000'000;
inline constexpr size_t kSerialChunk = 2048;  // a serial link delivers a raw read in pieces

enum class AttrType { Int32, Real64, Boolean, String };

struct AttrValue {
  AttrType type = AttrType::Int32;
  int32_t integer = 0;  // Int32, and Boolean as 0 or 1
  double real = 0;
  std::string text;
};

// The key of an attribute without an SCPI twin: "ATTR:<name>:<id>" ("" for the instrument).
std::string AttrKey(const std::string& name, uint32_t id);

struct Signal {
  enum Shape { Sine, Square, Triangle, Sawtooth } shape;
  double frequency;
  double low, high;
  double duty;  // fraction of the period spent high (square)
};

// The known signal on each channel (1 to 4).
const Signal& SignalOf(int channel);
double SignalAt(const Signal& signal, double t);

class DpoScope : public Instrument {
 public:
  explicit DpoScope(std::string resource);
  std::string Model() const override { return kModel; }
  size_t Read(size_t max, bool stopAtTerm, char termChar, std::string& out) override;

  // IviScope attributes as the driver's attribute functions reach them. name is the
  // repeated-capability name ("CH1".."CH4" for channel attributes; null or "" for the
  // instrument). An unknown id, a value of another type, a name that does not fit the
  // attribute's scope, a read-only attribute or a value out of range is refused with
  // its status; a refused set changes nothing.
  int32_t SetAttribute(const char* name, uint32_t id, const AttrValue& value);
  int32_t GetAttribute(const char* name, uint32_t id, AttrType type, AttrValue& value);
  int32_t SetReal(const char* name, uint32_t id, double value);
  int32_t SetInt(const char* name, uint32_t id, int32_t value);
  int32_t SetBool(const char* name, uint32_t id, bool value);
  int32_t SetString(const char* name, uint32_t id, const std::string& value);
  double RealOr(const char* name, uint32_t id, double deflt);
  int32_t IntOr(const char* name, uint32_t id, int32_t deflt);

  // "CH<n>" -> n when n is a channel of the instrument, else 0.
  static int ChannelNumber(const char* name);
  bool ChannelEnabled(int channel);

  // The acquired record of a channel: the test's own points ("wave:CH<n>") or the
  // channel's signal sampled over the time per record.
  int RecordLength();
  double TimePerRecord();
  // The points stay valid until the next call on the instrument.
  int32_t Record(int channel, const std::vector<double>*& points, double& initialX, double& xIncrement);
  // An automatic measurement (IviScope measurement function) of a channel's signal.
  int32_t Measure(int channel, int32_t function, double& value);

  void AutoSetup();
  void Reset();
  std::string IdentityText();
  void QueueError(int code, const std::string& text);
  std::string NextError();  // "0,\"No error\"" when none is queued

  // The screen as sent by a hard copy: file header, information header, pixels.
  std::string ScreenBitmap();

 protected:
  std::optional<std::string> Command(const std::string& line) override;

 private:
  std::string SettingOr(const std::string& key, const std::string& deflt);
  std::vector<std::string> errors_;
  std::vector<double> own_;  // the test's own record, as last read
  // The last record sampled from a signal, kept while nothing it depends on changes.
  struct Cached {
    int channel = 0;
    int length = 0;
    double timePerRecord = 0;
    std::vector<double> points;
  } cache_;
};

// The scope of a session, or null when the session is not one of this model.
DpoScope* ScopeOf(uint32_t session);

// Registers the model with the hub (once per process; runs when the library loads).
void RegisterModel();

// Numbers as the instrument answers them: "1.0000E-3".
std::string Nr3(double value);

}  // namespace znsim::dpo
