#include "hardening/sweep_runner.h"

#include <ffi.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <cstdio>
#include <cstring>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace hardening {

namespace {

// The call under way, for the last words of a process that a call brought down.
char g_current[2048] = "no call";
std::atomic<int64_t> g_startedNs{0};

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void SayCurrent() {
  const char head[] = "\nexport sweep: the process ended during ";
  ssize_t ignored = write(2, head, sizeof head - 1);
  ignored = write(2, g_current, strnlen(g_current, sizeof g_current));
  ignored = write(2, "\n", 1);
  (void)ignored;
}

void OnSignal(int signal) {
  SayCurrent();
  ::signal(signal, SIG_DFL);
  raise(signal);
}

// Installed once: the sanitizers' death callback, fatal signals, and the watchdog.
void InstallWatch() {
  static std::once_flag once;
  std::call_once(once, [] {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(SayCurrent);
#endif
    for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) ::signal(s, OnSignal);
    std::thread([] {
      const int64_t limit = std::chrono::nanoseconds(kCallLimit).count();
      for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const int64_t started = g_startedNs.load();
        if (started != 0 && NowNs() - started > limit) {
          const char text[] = "\nexport sweep: a call ran past 5 s";
          ssize_t ignored = write(2, text, sizeof text - 1);
          (void)ignored;
          SayCurrent();
          _exit(3);
        }
      }
    }).detach();
  });
}

ffi_type* FfiType(Arg arg) {
  switch (arg) {
    case Arg::Int: return &ffi_type_sint32;
    case Arg::Value: return &ffi_type_sint64;
    case Arg::Float: return &ffi_type_float;
    case Arg::Double: return &ffi_type_double;
    case Arg::Session: return &ffi_type_uint32;
    case Arg::Flag: return &ffi_type_uint16;
    default: return &ffi_type_pointer;
  }
}

ffi_type* FfiType(Ret ret) {
  switch (ret) {
    case Ret::Int32: return &ffi_type_sint32;
    case Ret::UInt32: return &ffi_type_uint32;
    case Ret::Pointer: return &ffi_type_pointer;
    case Ret::Void: return &ffi_type_void;
    case Ret::Word: return &ffi_type_sint64;
  }
  return &ffi_type_void;
}

}  // namespace

struct Sweep::Prepared {
  SweepExport e;
  void* fn = nullptr;
  std::vector<ffi_type*> types;
  ffi_cif cif{};
};

Sweep::Sweep(std::vector<SweepExport> exports, const std::function<void*(const char*)>& symbol) {
  InstallWatch();
  for (SweepExport& e : exports) {
    auto p = std::make_unique<Prepared>();
    p->fn = symbol(e.name.c_str());
    if (!p->fn) {
      missing_.push_back(e.name);
      continue;
    }
    if (e.shape == Shape::KindHandle) p->types.push_back(&ffi_type_sint32);
    if (e.shape == Shape::Handle || e.shape == Shape::KindHandle || e.shape == Shape::Member)
      p->types.push_back(&ffi_type_pointer);
    for (Arg a : e.args) p->types.push_back(FfiType(a));
    p->e = std::move(e);
    if (ffi_prep_cif(&p->cif, FFI_DEFAULT_ABI, static_cast<unsigned>(p->types.size()), FfiType(p->e.ret),
                     p->types.data()) != FFI_OK)
      throw std::runtime_error("cannot describe " + p->e.name + " to libffi");
    prepared_.push_back(std::move(p));
  }
}

Sweep::~Sweep() = default;

void Sweep::Call(const Prepared& p, int kind, void* handle, const std::string& handleLabel,
                 const std::vector<size_t>& variants, const SweepContext& context) {
  std::vector<Slot> slots;
  slots.reserve(p.e.args.size());
  for (size_t i = 0; i < p.e.args.size(); ++i) slots.emplace_back(p.e.args[i], variants[i], context);

  std::string call = p.e.Label() + "(";
  if (p.e.shape == Shape::KindHandle) call += "kind " + std::to_string(kind) + ", ";
  if (p.e.shape != Shape::Objects && p.e.shape != Shape::Control) call += handleLabel;
  for (size_t i = 0; i < slots.size(); ++i)
    call += (i == 0 && (p.e.shape == Shape::Objects || p.e.shape == Shape::Control) ? "" : ", ") + slots[i].Label();
  call += ")";
  std::snprintf(g_current, sizeof g_current, "%s", call.c_str());

  std::vector<void*> values;
  if (p.e.shape == Shape::KindHandle) values.push_back(&kind);
  if (p.e.shape == Shape::Handle || p.e.shape == Shape::KindHandle || p.e.shape == Shape::Member)
    values.push_back(&handle);
  for (Slot& s : slots) values.push_back(s.Value());

  uint64_t result = 0;
  const int64_t started = NowNs();
  g_startedNs.store(started);
  ffi_call(const_cast<ffi_cif*>(&p.cif), FFI_FN(p.fn), &result, values.data());
  g_startedNs.store(0);
  const int64_t took = NowNs() - started;
  ++calls_;

  auto note = [&](const std::string& what) {
    auto [it, fresh] = faults_.try_emplace(p.e.Label() + ": " + what, call, 0);
    ++it->second.second;
  };
  if (took > std::chrono::nanoseconds(kCallLimit).count()) note("took longer than 5 s");
  for (const Slot& s : slots)
    if (std::string problem = s.Check(); !problem.empty()) note(problem);
}

void Sweep::RunExport(const Prepared& p, const Target& target, const SweepContext& context) {
  const std::vector<size_t> ordinary(p.e.args.size(), 0);
  void* handle = target.handle();
  if (p.e.cross) {
    std::vector<size_t> variants = ordinary;
    for (;;) {
      Call(p, target.kind, handle, target.label, variants, context);
      size_t i = 0;
      while (i < variants.size() && ++variants[i] == VariantCount(p.e.args[i], context)) variants[i++] = 0;
      if (i == variants.size()) return;
    }
  }
  Call(p, target.kind, handle, target.label, ordinary, context);
  for (size_t i = 0; i < p.e.args.size(); ++i) {
    const size_t count = VariantCount(p.e.args[i], context);
    for (size_t v = 1; v < count; ++v) {
      std::vector<size_t> variants = ordinary;
      variants[i] = v;
      Call(p, target.kind, handle, target.label, variants, context);
    }
  }
  if (p.e.shape == Shape::KindHandle)
    for (int kind : SweepKinds())
      if (kind != target.kind) Call(p, kind, handle, target.label, ordinary, context);
}

void Sweep::Run(const Target& target, SweepContext context, const std::function<void()>& afterExport) {
  for (const auto& p : prepared_) {
    if (p->e.shape == Shape::Objects || p->e.shape == Shape::Control) continue;
    context.self = target.handle();
    RunExport(*p, target, context);
    if (p->e.changesObject && target.renew) target.renew();
    if (afterExport) afterExport();
  }
}

void Sweep::RunFree(const SweepContext& context) {
  const Target none{"", [] { return static_cast<void*>(nullptr); }, {}, 0};
  for (const auto& p : prepared_)
    if (p->e.shape == Shape::Objects || p->e.shape == Shape::Control) RunExport(*p, none, context);
}

std::vector<std::string> Sweep::Faults() const {
  std::vector<std::string> out;
  for (const auto& [what, first] : faults_)
    out.push_back(what + " (" + std::to_string(first.second) + " calls, first " + first.first + ")");
  return out;
}

}  // namespace hardening
