// A small deliverable for zn-host's own tests: two objects (kinds 1 and 4) that keep a
// type text, a channel, a session and a last status, and a few exports that show how
// each kind of argument and result arrives.
#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "platform/cobject.h"
#include "sim/hub/hub.h"
#include "zn/object_map.h"
#include "zn/types.h"

#define TESTLIB_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr int32_t kNotReady = -201;

class TestObject : public zn::CObject {
 public:
  explicit TestObject(const wchar_t* type) : type(type ? type : L"") {}
  std::wstring type;
  std::wstring channel;
  uint32_t session = 0;
  int32_t lastStatus = 0;
};

// Every object made lives until the library is unloaded.
struct Container {
  std::vector<std::unique_ptr<TestObject>> all;
} g_objects;

TestObject* Cast(zn::CObject* handle) { return handle ? dynamic_cast<TestObject*>(handle) : nullptr; }

std::string Latin1(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += static_cast<unsigned>(c) < 0x100 ? static_cast<char>(c) : '?';
  return out;
}

}  // namespace

TESTLIB_EXPORT int GetAllWrapperObjects(const wchar_t* type, const wchar_t*, WrapperObjectMap* map) {
  if (!map) return kNotReady;
  map->clear();
  for (int kind : {zn::KindPowerSource, zn::KindMeter}) {
    g_objects.all.push_back(std::make_unique<TestObject>(type));
    (*map)[kind] = g_objects.all.back().get();
  }
  return 0;
}

TESTLIB_EXPORT void SetType(zn::CObject* h, const wchar_t* type) {
  if (auto* o = Cast(h)) o->type = type ? type : L"";
}

TESTLIB_EXPORT void SetChannel(zn::CObject* h, const wchar_t* channel) {
  if (auto* o = Cast(h)) o->channel = channel ? channel : L"";
}

TESTLIB_EXPORT void SetSession(zn::CObject* h, uint32_t session) {
  if (auto* o = Cast(h)) o->session = session;
}

TESTLIB_EXPORT uint32_t GetSession(zn::CObject* h) {
  auto* o = Cast(h);
  return o ? o->session : 0;
}

// A made-up module handle, the same for every object.
TESTLIB_EXPORT void* GetDriverHandle(zn::CObject* h) {
  return Cast(h) ? reinterpret_cast<void*>(uintptr_t{0x5A00}) : nullptr;
}

TESTLIB_EXPORT int GetLastStatus(zn::CObject* h) {
  auto* o = Cast(h);
  return o ? o->lastStatus : 0;
}

TESTLIB_EXPORT int32_t ZnGetInstrInfo(zn::CObject* h, char* info) {
  auto* o = Cast(h);
  if (!o || !info) return kNotReady;
  std::strcpy(info, ("TESTLIB," + Latin1(o->type)).c_str());
  return 0;
}

// Attribute 543 sets the last status to the value.
TESTLIB_EXPORT int ZnSetAttribute(zn::CObject* h, int id, void* value) {
  auto* o = Cast(h);
  if (!o) return 0;
  if (id != 543) return -1;
  o->lastStatus = static_cast<int32_t>(reinterpret_cast<intptr_t>(value));
  return 0;
}

TESTLIB_EXPORT int32_t ZnGetProductType(zn::CObject* h, int* type) {
  if (!Cast(h) || !type) return kNotReady;
  *type = 42;
  return 0;
}

TESTLIB_EXPORT int32_t TestLib_Scale(zn::CObject* h, double d, float f) {
  if (!Cast(h)) return kNotReady;
  return static_cast<int32_t>(d * f);
}

// The float as it arrived: widened, and its bit pattern.
TESTLIB_EXPORT double TestLib_Widen(zn::CObject* h, float f, double* widened, uint32_t* bits) {
  if (!Cast(h)) return kNotReady;
  if (widened) *widened = f;
  if (bits) std::memcpy(bits, &f, sizeof f);
  return f;
}

// Writes exactly count bytes of 'F', no terminator: a deliberate overrun when count
// exceeds the buffer.
TESTLIB_EXPORT int32_t TestLib_Fill(zn::CObject* h, char* buf, int count) {
  if (!Cast(h) || !buf || count < 0) return kNotReady;
  std::memset(buf, 'F', static_cast<size_t>(count));
  return count;
}

TESTLIB_EXPORT int32_t TestLib_GetChannel(zn::CObject* h, wchar_t* buf, int capacity) {
  auto* o = Cast(h);
  if (!o || !buf || capacity <= 0) return kNotReady;
  const size_t n = std::min(o->channel.size(), static_cast<size_t>(capacity) - 1);
  std::wmemcpy(buf, o->channel.data(), n);
  buf[n] = L'\0';
  return static_cast<int32_t>(n);
}

// The module folder the host gave the hub.
TESTLIB_EXPORT int32_t TestLib_ModuleDir(zn::CObject* h, char* buf, int capacity) {
  if (!Cast(h) || !buf || capacity <= 0) return kNotReady;
  const std::string dir = Latin1(znsim::Hub::Get().ModuleDir());
  const size_t n = std::min(dir.size(), static_cast<size_t>(capacity) - 1);
  std::memcpy(buf, dir.data(), n);
  buf[n] = '\0';
  return static_cast<int32_t>(n);
}

// One journal entry with the given bytes and status; a fault planned for
// "TestLib_Record" replaces the status.
TESTLIB_EXPORT int32_t TestLib_Record(zn::CObject* h, const char* data, int status) {
  if (!Cast(h)) return kNotReady;
  auto& hub = znsim::Hub::Get();
  const int asked = status;
  if (auto fault = hub.TakeFault("TestLib_Record"); fault && fault->status) status = *fault->status;
  znsim::JournalEntry e;
  e.road = znsim::Road::Model;
  e.module = "zn_host_testlib.so";
  e.function = "TestLib_Record";
  e.args = "asked=" + std::to_string(asked);
  e.data = data ? data : "";
  e.length = static_cast<int64_t>(e.data.size());
  e.status = status;
  hub.Record(std::move(e));
  return status;
}

// The test clock in ms, -1 when it is off.
TESTLIB_EXPORT int32_t TestLib_ClockMs(zn::CObject* h) {
  if (!Cast(h)) return kNotReady;
  auto& hub = znsim::Hub::Get();
  return hub.TestClockOn() ? static_cast<int32_t>(hub.NowNs() / 1'000'000) : -1;
}

// 1 when a "ZnSharedData.dll" is already in the process, as the host's preload makes it.
TESTLIB_EXPORT int32_t TestLib_SharedLoaded(zn::CObject* h) {
  if (!Cast(h)) return kNotReady;
  void* module = dlopen("ZnSharedData.dll", RTLD_NOW | RTLD_NOLOAD);
  if (!module) return 0;
  dlclose(module);
  return 1;
}
