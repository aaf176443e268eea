/*
 * Gives each test a newly loaded library in front of a simulated hub, and turns the hub's journal
 * into strings and entries to compare. SetUp prepares the module folder before it loads the
 * library and makes the objects; Open then readies one object. Both end by moving the mark, and
 * the journal readers return only what came after it. TracePair fills caller buffers with a known
 * byte so that stray writes show.
 */
#include "km1800/km1800_fixture.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

namespace km1800test {

namespace {

// Not zero, so that clearing past the allowed room shows up as well as copied text.
constexpr char kCanary = '\x5A';

// Returns what follows the first "key=" up to the next space or the end: "length=5 x=1" gives 5
// for length. An absent key gives an empty text. The search respects case, which keeps length from
// matching inside queryLength.
std::string Arg(const std::string& args, const std::string& key) {
  const size_t at = args.find(key + "=");
  if (at == std::string::npos) return "";
  const size_t start = at + key.size() + 1;
  return args.substr(start, args.find(' ', start) - start);
}

// An empty result means the entry is no traffic, and Traffic leaves it out. A write of VOLT? with
// length 5 at lock depth 1 becomes "W(5) VOLT? @1".
std::string Word(const znsim::JournalEntry& e) {
  std::string word;
  const std::string& f = e.function;
  if (f == "znWrite") {
    const std::string length = Arg(e.args, "length");
    word = (length == "0" ? std::string("W ") : "W(" + length + ") ") + e.data;
  } else if (f == "znRead") {
    word = "R(" + Arg(e.args, "queryLength") + "," + Arg(e.args, "capacity") + ") " + e.data;
  } else if (f.rfind("KM1800PI_", 0) == 0) {
    word = "D " + f + (e.args.empty() ? "" : " " + e.args) + (e.data.empty() ? "" : " = " + e.data);
  } else if (f.rfind("vi", 0) == 0) {
    word = "V " + f + (f == "viFlush" ? " " + e.args : "") + (f == "viWrite" ? " " + e.data : "");
  } else if (f.rfind("Ivi_", 0) == 0) {
    word = "I " + f;
  } else if (f == "GetFacSN" || f == "GetFacMac" || f == "GetChanFacSN" || f == "GetChanId") {
    word = "S " + f;
  } else {
    // Returns at once, because a lock depth added below would make the word non-empty.
    return "";
  }
  if (e.lockDepth > 0) word += " @" + std::to_string(e.lockDepth);
  return word;
}

}  // namespace

std::string DriverVariant(const std::string& variant) { return std::string(ZN_KM1800PI_VARIANTS_DIR) + "/" + variant; }

// The handle is dropped without dlclose, so the engine stays loaded. If the lambda throws,
// call_once does not count the attempt and the next call tries again.
void PreloadEngine() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (!dlopen((std::string(ZN_IVI_DIR) + "/ivi.dll").c_str(), RTLD_NOW | RTLD_LOCAL))
      throw std::runtime_error(std::string("cannot preload the IVI engine: ") + dlerror());
  });
}

void Km1800Test::SetUp() {
  static std::once_flag preload;
  std::call_once(preload, [] { zntest::PreloadShared(ZN_SHARED_DIR); });
#ifndef ZN_KM1800_NO_PRELOAD
  // The engine search test needs a process that has not loaded an engine, so a build can leave
  // this call out.
  PreloadEngine();
#endif
  znsim::Hub::Get().Reset();
  folder_ = std::make_unique<zntest::ModuleFolder>();
  UseDriver();
  znsim::Hub::Get().SetModuleDir(folder_->WidePath());
  lib_ = std::make_unique<zntest::Library>(LibraryPath());
  objects_ = lib_->Objects(L" KM1800 ", L" KM1800PI ");
  Mark();
}

void Km1800Test::TearDown() {
  lib_.reset();
  folder_.reset();
  znsim::Hub::Get().Reset();
}

// The old link must go before the new one takes its name; on the first call there is none, and
// remove just returns false. Call this before Open, which loads the driver.
void Km1800Test::UseDriver(const std::string& folder) {
  const auto target = folder_->Path() / "IVIDrivers" / "KM1800PI.dll";
  std::filesystem::remove(target);
  folder_->Link(folder + "/KM1800PI.dll", "IVIDrivers");
}

void Km1800Test::WriteSettings(const std::string& ini) { folder_->WriteFile("config/zn4400_fixed.ini", ini); }

// A failed ASSERT returns from Open only: the calling test runs on, with the mark unmoved.
void Km1800Test::Open(int kind, const char* resource, const wchar_t* options, const wchar_t* channel) {
  Export<void (*)(CObject*, const wchar_t*)>("SetChannel")(Object(kind), channel);
  ASSERT_EQ(Export<int (*)(CObject*, const wchar_t*)>("LoadDriver")(Object(kind), L"KM1800PI"), 1);
  const std::wstring wide(resource, resource + std::char_traits<char>::length(resource));
  using Init = int32_t (*)(CObject*, const wchar_t*, unsigned short, unsigned short, const wchar_t*, const wchar_t*);
  ASSERT_EQ(Export<Init>("ZnInitWithOptions")(Object(kind), wide.c_str(), 0, 0, options, L""), 0);
  Mark();
}

znsim::Instrument& Km1800Test::Instrument(const char* resource) {
  znsim::Instrument* in = znsim::Hub::Get().FindInstrument(resource);
  if (!in) throw std::runtime_error("no instrument");
  return *in;
}

uint32_t Km1800Test::Session(int kind) const { return Export<uint32_t (*)(CObject*)>("GetSession")(Object(kind)); }

int Km1800Test::LastStatus(int kind) const { return Export<int (*)(CObject*)>("GetLastStatus")(Object(kind)); }

int Km1800Test::SetAttribute(int kind, int id, void* value) const {
  return Export<int (*)(CObject*, int, void*)>("ZnSetAttribute")(Object(kind), id, value);
}

Strings Km1800Test::Traffic() const {
  Strings out;
  for (const auto& e : znsim::Hub::Get().JournalSince(mark_))
    if (std::string word = Word(e); !word.empty()) out.push_back(std::move(word));
  return out;
}

Strings Km1800Test::DebugLines() const {
  Strings out;
  for (const auto& e : znsim::Hub::Get().JournalSince(mark_))
    if (e.road == znsim::Road::Debug) out.push_back(e.data);
  return out;
}

std::vector<znsim::JournalEntry> Km1800Test::Calls(std::initializer_list<std::string_view> functions) const {
  return znsim::Hub::Get().CallsSince(mark_, functions);
}

void Km1800Test::Fail(const char* function, int32_t status, int nth) {
  znsim::Hub::Get().PlanFault(znsim::Fault::Failing(function, status, nth));
}

// The length field of an Ivi_IOSession entry holds the I/O session the engine gave. The first such
// entry is the measure for the VISA calls, so one must exist.
void Km1800Test::ExpectRawExchangeSessions(int kind) const {
  const auto io = Calls({"Ivi_IOSession"});
  ASSERT_FALSE(io.empty());
  for (const auto& e : Calls()) {
    if (e.function.rfind("Ivi_", 0) == 0) {
      EXPECT_EQ(e.session, Session(kind)) << e.function;
      if (e.function != "Ivi_IOSession") {
        EXPECT_EQ(e.args, "callerHasLock=null") << e.function;
      }
    } else if (e.function.rfind("vi", 0) == 0) {
      EXPECT_EQ(static_cast<int64_t>(e.session), io[0].length) << e.function;
    }
  }
}

// The switch key is texts times ten plus outs: one text and one answer give 11. A shape without a
// case throws, since a call through the wrong function type would be undefined.
int Km1800Test::Call(int kind, const std::string& op, const std::vector<const char*>& texts, int outs,
                     char (*answers)[256]) const {
  CObject* o = Object(kind);
  const char* name = op.c_str();
  if (op.rfind("KorDMM_", 0) == 0) {
    switch (texts.size() * 10 + outs) {
      case 0: return Export<int (*)(int, CObject*)>(name)(kind, o);
      case 1: return Export<int (*)(int, CObject*, char*)>(name)(kind, o, answers[0]);
      case 10: return Export<int (*)(int, CObject*, const char*)>(name)(kind, o, texts[0]);
      case 11: return Export<int (*)(int, CObject*, const char*, char*)>(name)(kind, o, texts[0], answers[0]);
      case 20: return Export<int (*)(int, CObject*, const char*, const char*)>(name)(kind, o, texts[0], texts[1]);
    }
    throw std::runtime_error("no call shape for " + op);
  }
  // These take a value that is not among the texts, so they must be caught by name before the
  // counts choose a shape.
  static const char* const kValueOps[] = {"KorPow_SetListStart", "KorPow_SetListEdit", "KorPow_SetListEnd",
                                          "KorPow_GetProtTriggered"};
  for (const char* valueOp : kValueOps)
    if (op == valueOp) return Export<int (*)(CObject*, intptr_t)>(name)(o, 0);
  switch (texts.size() * 10 + outs) {
    case 0: return Export<int (*)(CObject*)>(name)(o);
    case 1: return Export<int (*)(CObject*, char*)>(name)(o, answers[0]);
    case 2: return Export<int (*)(CObject*, char*, char*)>(name)(o, answers[0], answers[1]);
    case 10: return Export<int (*)(CObject*, const char*)>(name)(o, texts[0]);
    case 11: return Export<int (*)(CObject*, const char*, char*)>(name)(o, texts[0], answers[0]);
    case 20: return Export<int (*)(CObject*, const char*, const char*)>(name)(o, texts[0], texts[1]);
  }
  throw std::runtime_error("no call shape for " + op);
}

namespace {
// A buffer at least as large as it declares (the library clears what it declares), with
// canaries after that.
size_t RoomFor(const std::string& capacity, size_t size) {
  // atoll gives 0 for a text such as "a", which keeps size. A declared 5000 with size 4096 gives
  // 5064 bytes, so 64 canaries follow the declared room.
  const long long declared = std::atoll(capacity.c_str());
  return declared > 0 ? std::max(size, static_cast<size_t>(declared) + 64) : size;
}
}  // namespace

// Each buffer must be longer than its text, as the terminator goes right after it. The pointers in
// buffers lead into this object's vectors, so a copy of the pair would still point at the
// original.
TracePair::TracePair(const std::string& voltCapacity, const std::string& currCapacity, size_t size)
    : volt(RoomFor(voltCapacity, size), kCanary), curr(RoomFor(currCapacity, size), kCanary) {
  std::copy(voltCapacity.begin(), voltCapacity.end(), volt.begin());
  volt[voltCapacity.size()] = '\0';
  std::copy(currCapacity.begin(), currCapacity.end(), curr.begin());
  curr[currCapacity.size()] = '\0';
  buffers.voltage = volt.data();
  buffers.current = curr.data();
}

// For the capacity "a" the room is 2, the text and its terminator, so bytes 2 to 4095 must still
// hold the canary. Room at or past the end checks nothing and gives true.
bool TracePair::Untouched(size_t voltRoom, size_t currRoom) const {
  for (size_t i = voltRoom; i < volt.size(); ++i)
    if (volt[i] != kCanary) return false;
  for (size_t i = currRoom; i < curr.size(); ++i)
    if (curr[i] != kCanary) return false;
  return true;
}

}  // namespace km1800test
