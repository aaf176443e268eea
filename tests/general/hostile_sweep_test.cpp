// Every family export of the library on every object of a device whose file gives every
// operation an entry that uses all its arguments, with hostile inputs: null texts and
// buffers, 100,000-character texts, texts holding conversions, bulk buffers with bogus
// capacities, null and foreign handles, every kind code. Nothing may crash, nothing may
// be written past a buffer, and a handle that is no object of the family changes nothing.
#include <ffi.h>

#include <climits>
#include <cstring>
#include <set>

#include "general/general_fixture.h"
#include "interfaces/export_rows.h"
#include "general/class_tables.h"

namespace gentest {
namespace {

constexpr size_t kStore = 8192;
constexpr size_t kAnswer = 256;
constexpr char kGuard = 'G';

struct Variant {
  const char* what;
  const char* text;      // every text argument; null passes null
  bool nullBuffers;      // answers, bulk buffers, trace pairs and int pointers null
  const char* capacity;  // what every bulk buffer declares
};

const std::string& LongText() {
  static const std::string text(100000, 'L');
  return text;
}

std::vector<Variant> Variants() {
  return {
      {"plain", "1", false, "300"},
      {"nulls", nullptr, true, "300"},
      {"long texts", LongText().c_str(), false, "300"},
      {"texts with conversions", "%n%s%x", false, "300"},
      {"empty capacity", "1", false, ""},
      {"letters as capacity", "1", false, "abc"},
      {"negative capacity", "1", false, "-1"},
      {"zero capacity", "1", false, "0"},
      {"capacity 1", "1", false, "1"},
      {"capacity 7", "1", false, "7"},
      {"huge capacity", "1", false, "99999999999"},
  };
}

// One argument's storage, guarded past what it may hold.
struct Slot {
  char code = 't';
  std::vector<char> bytes = std::vector<char>(kStore, kGuard);
  std::vector<char> second = std::vector<char>(kStore, kGuard);
  size_t holds = 0;
  TraceBuffers pair{};
  int integer = 3;
  float real = 0.5f;
  intptr_t value = 0;
  void* pointer = nullptr;
  const char* text = nullptr;
  std::vector<char> initial;

  static size_t Holds(const char* capacity) {
    const long long n = std::strtoll(capacity, nullptr, 10);
    if (n >= static_cast<long long>(kStore) || n < 0 || std::strlen(capacity) > 10) return kStore;
    return std::max<size_t>(static_cast<size_t>(n), std::strlen(capacity) + 1);
  }
  void Prepare(char c, const Variant& v) {
    code = c;
    text = v.text;
    switch (c) {
      case 'o':
        std::memcpy(bytes.data(), "untouched", 10);
        holds = kAnswer;
        pointer = v.nullBuffers ? nullptr : bytes.data();
        break;
      case 'x':
        std::memcpy(bytes.data(), v.capacity, std::strlen(v.capacity) + 1);
        holds = Holds(v.capacity);
        pointer = v.nullBuffers ? nullptr : bytes.data();
        break;
      case 'b':
        std::memcpy(bytes.data(), v.capacity, std::strlen(v.capacity) + 1);
        std::memcpy(second.data(), v.capacity, std::strlen(v.capacity) + 1);
        holds = Holds(v.capacity);
        pair = {bytes.data(), second.data()};
        pointer = v.nullBuffers ? nullptr : &pair;
        break;
      case 'p': pointer = v.nullBuffers ? nullptr : &integer; break;
      case 'v': value = v.nullBuffers ? 0 : reinterpret_cast<intptr_t>(bytes.data()); break;
      default: break;
    }
    initial = bytes;
  }
  void* Value() {
    switch (code) {
      case 't': return &text;
      case 'i': return &integer;
      case 'f': return &real;
      case 'v': return &value;
      default: return &pointer;
    }
  }
  bool Overrun() const {
    for (size_t i = holds; i < kStore; ++i)
      if (bytes[i] != kGuard || ((code == 'b') && second[i] != kGuard)) return true;
    return false;
  }
  bool Untouched() const { return bytes == initial && (code != 'b' || pair.voltage == bytes.data()); }
};

int CallFfi(void* fn, bool kindFirst, int kind, CObject* handle, std::vector<Slot>& slots) {
  std::vector<ffi_type*> types;
  std::vector<void*> values;
  if (kindFirst) {
    types.push_back(&ffi_type_sint32);
    values.push_back(&kind);
  }
  types.push_back(&ffi_type_pointer);
  values.push_back(&handle);
  for (Slot& s : slots) {
    types.push_back(s.code == 'i' ? &ffi_type_sint32 : s.code == 'f' ? &ffi_type_float
                    : s.code == 'v' ? &ffi_type_sint64 : &ffi_type_pointer);
    values.push_back(s.Value());
  }
  ffi_cif cif;
  if (ffi_prep_cif(&cif, FFI_DEFAULT_ABI, static_cast<unsigned>(types.size()), &ffi_type_sint32, types.data()) != FFI_OK)
    throw std::runtime_error("ffi_prep_cif failed");
  ffi_arg result = 0;
  ffi_call(&cif, FFI_FN(fn), &result, values.data());
  return static_cast<int>(static_cast<int32_t>(result));
}

// Each row's key with a write entry using all its arguments, or a query entry that
// consumes them and asks for the instrument's long trace.
std::string Sections() {
  std::string writes, queries;
  std::set<std::string> seen;
  for (const auto* table : {&kDmmTable, &kLoadTable, &kPowerTable})
    for (const TableRow& r : *table) {
      const std::string key = r.name;
      if (!seen.insert(key).second) continue;
      std::string args, consume;
      for (int w = 0; w < r.writes; ++w) {
        args += " %s";
        consume += "%.0s";
      }
      writes += "<Cmd Entry=\"" + key + "\" WriteFmt=\"" + key + args + "\" WFmtTypes=\"\"/>";
      queries += "<Cmd Entry=\"" + key + "\" WriteFmt=\"TRAC:DATA?" + consume + "\" WFmtTypes=\"\" ReadFmt=\"%s\" RFmtTypes=\"\"/>";
    }
  return "<Congfiguration>" + writes + "</Congfiguration><Query>" + queries + "</Query>";
}

class HostileSweep : public GeneralTest {};

TEST_F(HostileSweep, EveryFamilyExportOnEveryObject) {
  std::string classes;
  for (const char* name : {"DMM", "Load", "Power", "IO", "Signal", "PM", "DSO", "Analyzer"})
    classes += ClassXml(name, Sections());
  WriteDevice("Dev", DeviceXml("Dev", classes));
  const WrapperObjectMap map = Objects(L"Dev");
  ASSERT_EQ(map.size(), 8u);
  for (int kind : {1, 2, 4}) Open(map.at(kind));
  // The instrument's trace reply is longer than the read buffer.
  znsim::Hub::Get().FindInstrument(kLan)->State()["trace"] = std::string(3000, 'T');
  CObject foreign;
  std::vector<std::pair<std::string, CObject*>> handles = {{"null", nullptr}, {"foreign", &foreign}};
  for (const auto& [kind, object] : map) handles.push_back({"kind " + std::to_string(kind), object});

  size_t calls = 0;
  for (const iftest::Family& family : iftest::FamiliesOf(iftest::Form::Earlier)) {
    for (const iftest::ExportRow& row : family.rows) {
      if (!iftest::InForm(row, iftest::Form::Earlier)) continue;
      void* fn = lib_->Symbol(row.name);
      ASSERT_NE(fn, nullptr) << row.name;
      const std::vector<int> kinds = family.kindFirst ? std::vector<int>{0, 1, 2, 4, 6, 99} : std::vector<int>{0};
      for (const auto& [label, handle] : handles)
        for (int kind : kinds)
          for (const Variant& v : Variants()) {
            std::vector<Slot> slots(std::strlen(row.codes));
            for (size_t i = 0; i < slots.size(); ++i) slots[i].Prepare(row.codes[i], v);
            const int result = CallFfi(fn, family.kindFirst, kind, handle, slots);
            ++calls;
            for (const Slot& s : slots) ASSERT_FALSE(s.Overrun()) << row.name << " " << label << " " << v.what;
            if (!handle || handle == &foreign) {
              EXPECT_EQ(result, row.fail) << row.name << " " << label;
              for (const Slot& s : slots) EXPECT_TRUE(s.Untouched()) << row.name << " " << label;
            }
          }
    }
  }
  // The sweep reached the instrument: commands written and replies read.
  size_t writes = 0, reads = 0;
  for (const znsim::JournalEntry& e : znsim::Hub::Get().JournalSince(mark_)) {
    writes += e.function == "KMC_WriteString";
    reads += e.function == "KMC_ReadInstrData";
  }
  EXPECT_GT(calls, 50000u);
  EXPECT_GT(writes, 1000u);
  EXPECT_GT(reads, 1000u);
}

TEST_F(HostileSweep, GenericExportsWithHostileTexts) {
  WriteDevice("Dev", DeviceXml("Dev", ClassXml("DMM", Sections()) + ClassXml("Power", Sections()) +
                                          ClassXml("Load", Sections()) + ClassXml("IO", "")));
  const WrapperObjectMap map = Objects(L"Dev");
  const std::wstring longWide(100000, L'W');
  const wchar_t* wideTexts[] = {nullptr, L"", longWide.c_str(), L"%n%s%x", L"CH\u4e2d"};
  const char* texts[] = {nullptr, "", LongText().c_str(), "%n%s%x"};
  using Init = int32_t (*)(CObject*, const wchar_t*, unsigned short, unsigned short, const wchar_t*, const wchar_t*);
  for (const auto& [kind, object] : map) {
    SCOPED_TRACE(kind);
    for (const wchar_t* w : wideTexts) {
      Export<void (*)(CObject*, const wchar_t*)>("SetType")(object, w);
      Export<void (*)(CObject*, const wchar_t*)>("SetChannel")(object, w);
      Export<int (*)(CObject*, const wchar_t*)>("SetMappingType")(object, w);
      Export<int (*)(CObject*, const wchar_t*)>("LoadDriver")(object, w);
      Export<Init>("ZnInitWithOptions")(object, w, 1, 1, w, w);
    }
    if (kind == 1 || kind == 2 || kind == 4) Open(object);
    for (const char* t : texts) {
      Export<int (*)(CObject*, const char*)>("LoadExtendedLib")(object, t);
      Export<int (*)(CObject*, const char*, intptr_t)>("ZnSwitchChannel")(object, t, 0);
    }
    char buffer[kAnswer + 64];
    std::memset(buffer, kGuard, sizeof buffer);
    buffer[0] = '\0';
    for (char* b : {static_cast<char*>(nullptr), buffer}) {
      Export<int32_t (*)(CObject*, char*)>("ZnGetInstrInfo")(object, b);
      Export<int32_t (*)(CObject*, char*)>("ZnGetInstrFuncMode")(object, b);
    }
    for (size_t i = kAnswer; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], kGuard);
    EXPECT_EQ(Export<int32_t (*)(CObject*, int*)>("ZnGetProductType")(object, nullptr), kind == 3 ? 500 : 0);
    for (int id : {0, 543, 600, 602, 603, 604, 608, 612, 1200, 1201, 1202, -1})
      Export<int (*)(CObject*, int, void*)>("ZnSetAttribute")(object, id, nullptr);
    Export<int (*)(CObject*, int, void*)>("ZnSetAttribute")(object, 603, object);
    Export<int32_t (*)(CObject*)>("ZnPreConfig")(object);
    Export<int32_t (*)(CObject*)>("ZnClose")(object);
  }
}

}  // namespace
}  // namespace gentest
