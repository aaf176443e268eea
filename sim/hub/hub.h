// The simulation hub: one process-wide store shared by every stand-in. It holds the
// simulated instruments by resource, their sessions and session locks, the journal of
// every call on every road, scripted replies, fault plans, the test clock and the
// settings of the "ZnSharedData.dll" stand-in. Tests drive it through this API.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace znsim {

// UTF-8 for journal texts; characters that cannot be encoded become U+FFFD.
std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);

enum class Road { Driver, Visa, Shared, Ivi, Model, Extension, Debug, Platform };
const char* RoadName(Road road);

struct JournalEntry {
  uint64_t seq = 0;
  Road road = Road::Shared;
  std::string module;    // the stand-in that took the call: "ZnSharedData.dll", "libvisa.so", ...
  std::string function;  // "znWrite", "viRead", "KMC_WriteString", ...
  uint32_t session = 0;  // 0 when the call has none
  std::string args;      // the other arguments, rendered as text
  std::string data;      // exact bytes written or read (UTF-8 for wide texts)
  std::string reply;     // bytes read back by a call that also wrote (a query)
  int64_t length = 0;    // length argument or count transferred
  int32_t status = 0;
  int lockDepth = 0;     // lock depth of the session when the call was made
};

// One status for a call, in place of what the call would do.
struct Fault {
  std::string function;                // function name as journaled
  int nth = 1;                         // n-th call from now (1 = the next); 0 = every call
  std::optional<int32_t> status;       // status returned instead
  std::optional<size_t> shortRead;     // a read returns at most this many bytes
  uint32_t session = 0;                // 0: any session

  // The n-th call of function from now returns status.
  static Fault Failing(std::string function, int32_t status, int nth = 1) {
    Fault f;
    f.function = std::move(function);
    f.nth = nth;
    f.status = status;
    return f;
  }
};

// A simulated instrument: receives writes, produces output for reads.
class Instrument {
 public:
  explicit Instrument(std::string resource);
  virtual ~Instrument();
  const std::string& Resource() const { return resource_; }
  virtual std::string Model() const = 0;

  // One write of exact bytes. The default splits it into lines at '\n' and passes each
  // (without "\r\n") to Command; a reply is queued for reading with a '\n' appended.
  virtual int32_t Write(std::string_view bytes);
  // Takes up to max bytes of the queued output. With stopAtTerm, a read ends after the
  // first termChar. Returns the number of bytes taken.
  virtual size_t Read(size_t max, bool stopAtTerm, char termChar, std::string& out);
  bool HasOutput() const { return output_.size() > head_; }
  void QueueOutput(std::string_view bytes) { output_.append(bytes); }
  void ClearOutput() {
    output_.clear();
    head_ = 0;
  }

  // Settings kept by the instrument, for tests to read back (key -> value text).
  std::map<std::string, std::string>& State() { return state_; }

 protected:
  // A command line without its terminator; returns the reply of a query.
  virtual std::optional<std::string> Command(const std::string& line) = 0;

 private:
  std::string resource_;
  std::string output_;
  size_t head_ = 0;  // output_ before this offset was read already (large replies are read in chunks)
  std::map<std::string, std::string> state_;
};

// Answers every query with a fixed reply and remembers the commands: the default model.
class EchoInstrument : public Instrument {
 public:
  using Instrument::Instrument;
  std::string Model() const override { return "echo"; }

 protected:
  std::optional<std::string> Command(const std::string& line) override;
};

using InstrumentFactory = std::function<std::unique_ptr<Instrument>(const std::string& resource)>;

struct LogLine {
  int level = 0;
  std::wstring source;
  std::wstring text;
};

class Hub {
 public:
  static Hub& Get();

  // Back to a fresh state: no instruments, sessions, journal, replies, faults; real clock.
  // Registered models stay; session ids and journal seqs go on growing, so stale ones
  // stay invalid.
  void Reset();

  // --- journal ---
  uint64_t Record(JournalEntry entry);  // fills seq (and lockDepth when session is set)
  std::vector<JournalEntry> Journal() const;
  std::vector<JournalEntry> JournalSince(uint64_t seq) const;  // entries with a seq > seq
  std::vector<JournalEntry> Calls(std::string_view function) const;
  // The entries after seq of any of the functions (of every function for an empty list).
  std::vector<JournalEntry> CallsSince(uint64_t seq, std::initializer_list<std::string_view> functions) const;
  uint64_t LastSeq() const;
  void ClearJournal();

  // --- instruments and sessions ---
  void RegisterModel(const std::string& model, InstrumentFactory factory);
  // Installs an instrument under its resource, replacing any earlier one.
  Instrument& AddInstrument(std::unique_ptr<Instrument> instrument);
  Instrument* FindInstrument(const std::string& resource);
  // Opens a session on the resource; the instrument is created from the model when
  // there is none. Returns 0 when the model is unknown or a fault refuses the open.
  uint32_t OpenSession(const std::string& resource, const std::string& model = "echo");
  // A further session on the instrument of an open one (a driver's I/O session).
  uint32_t OpenSubSession(uint32_t parent);
  bool CloseSession(uint32_t session);
  bool IsOpen(uint32_t session) const;
  Instrument* InstrumentOf(uint32_t session);  // null for a closed or unknown session
  // Runs visit on the session's instrument while the hub is held, so that a stand-in
  // may read or change it from any thread. False (nothing run) for a closed session.
  bool Visit(uint32_t session, const std::function<void(Instrument&)>& visit);
  std::string ResourceOf(uint32_t session) const;
  uint32_t ParentOf(uint32_t session) const;  // the session itself when it has no parent

  // Session attributes (VISA and driver attributes alike), 0 when never set.
  void SetSessionAttr(uint32_t session, uint32_t attr, uint64_t value);
  uint64_t SessionAttr(uint32_t session, uint32_t attr, uint64_t deflt = 0) const;

  // --- recursive session locks; the lock belongs to the session's root ---
  // Lock waits while another thread holds it (not from inside an instrument's Command:
  // the hub's own mutex would stay held). False for a closed or unknown session, also
  // when the session closes during the wait.
  bool Lock(uint32_t session);
  bool Unlock(uint32_t session);  // false when the calling thread does not hold it
  int LockDepth(uint32_t session) const;

  // --- writes and reads through the instrument, with scripted replies applied ---
  // Returns the instrument's status, or kNoSession for a closed session.
  int32_t WriteTo(uint32_t session, std::string_view bytes);
  // Replaces out with what was taken: 0, kTimeout when nothing was pending, or
  // kNoSession. A fault the caller took for this call caps the read at its shortRead.
  int32_t ReadFrom(uint32_t session, size_t max, bool stopAtTerm, char termChar, std::string& out,
                   const Fault* fault = nullptr);

  // A scripted reply: when a written line equals command, reply is queued in place of
  // the instrument's answer (with '\n' appended unless raw). times 0 means always.
  void ScriptReply(const std::string& resource, const std::string& command, const std::string& reply,
                   int times = 1, bool raw = false);

  // --- faults ---
  void PlanFault(Fault fault);
  // Counts a call of function (on session) and returns the fault planned for it.
  std::optional<Fault> TakeFault(std::string_view function, uint32_t session = 0);
  void ClearFaults();

  // --- the ZnSharedData.dll stand-in ---
  void SetModuleDir(std::wstring folder);  // empty: GetCurrModulDir fails
  std::wstring ModuleDir() const;
  void RecordLog(int level, const wchar_t* source, const wchar_t* text);
  std::vector<LogLine> Logs() const;
  void ClearLogs();
  void SetRandomSeed(uint64_t seed);
  void QueueRandom(double value);  // the next draw returns it (clamped into the range)
  int32_t RandomLong(int32_t low, int32_t high);
  double RandomDouble(double low, double high);
  // Factory data by session root: key is "FacSN", "FacMac", "ChanFacSN" or "ChanId".
  void SetFactoryText(uint32_t session, const std::string& key, const std::string& text);
  std::optional<std::string> FactoryText(uint32_t session, const std::string& key) const;

  // --- test clock and debug output ---
  void UseTestClock(bool on, int64_t startNs = 1'000'000'000);
  bool TestClockOn() const;
  int64_t NowNs() const;
  void AdvanceNs(int64_t ns);
  void RecordDebug(std::wstring_view line);
  std::vector<std::wstring> DebugLines() const;
  // Debug lines are captured unless this is switched off (as if no debugger listened);
  // Reset switches it on again.
  void CaptureDebug(bool on);
  bool CapturesDebug() const;

  static constexpr int32_t kNoSession = static_cast<int32_t>(0xBFFF000Eu);  // invalid session
  static constexpr int32_t kTimeout = static_cast<int32_t>(0xBFFF0015u);    // nothing to read
  static constexpr int32_t kBadBuffer = static_cast<int32_t>(0xBFFF0071u);  // null or empty buffer

 private:
  Hub() = default;
  struct State;
  State& S() const;
  mutable std::recursive_mutex mu_;
};

}  // namespace znsim

// Hooks the platform layer of any library in the process looks up in this library
// while it is loaded; each returns 1 when the hub took the call.
extern "C" {
int znsim_hook_now_ns(int64_t* ns);
int znsim_hook_sleep_ms(uint32_t ms);
void znsim_hook_debug(const wchar_t* line);
int znsim_hook_debug_wanted(void);  // 1 while debug lines are captured
}
