/*
 * Loads the full KMC driver once, resolves its entries by name and keeps them in a table of typed
 * pointers shared by the tests. KmcTest resets the hub, opens a session through that table and
 * then talks to the simulated instrument with Query and Write. Instrument and Calls look at the
 * other side, reading the hub directly to show what the driver calls did.
 */
#include "tests/sim_km/kmc_lib.h"

#include <dlfcn.h>

#include <stdexcept>

namespace kmctest {

const std::vector<std::string> kEntries = {
    "KMC_InitWithOptions",      "KMC_close",
    "KMC_SetAttributeViString", "KMC_GetAttributeViString",
    "KMC_GetAttributeViSession", "KMC_SetAttributeViInt32",
    "KMC_GetAttributeViInt32",  "KMC_SetAttributeViReal64",
    "KMC_GetAttributeViReal64", "KMC_SetAttributeViBoolean",
    "KMC_GetAttributeViBoolean", "KMC_error_query",
    "KMC_Lock",                 "KMC_Unlock",
    "KMC_SetIOAttribute",       "KMC_GetIOAttribute",
    "KMC_IsSerialSession",      "KMC_IsUsbSession",
    "KMC_IsGpibSession",        "KMC_IsLanSession",
    "KMC_ClearIoBuffer",        "KMC_GetIOSession",
    "KMC_ConfigureScpiCommandTermination", "KMC_WriteBuf",
    "KMC_ReadBuf",              "KMC_ReadInstrData",
    "KMC_WriteString",          "KMC_QueryString",
    "KMC_QueryBool",            "KMC_QueryLong",
    "KMC_QuerySingle",          "KMC_QueryDouble",
};

std::string DriverPath() { return ZN_KMC_DIR "/KMC.dll"; }
std::string VariantPath(const std::string& name) { return ZN_KMC_VARIANTS_DIR "/" + name + "/KMC.dll"; }

namespace {

template <typename F>
void Bind(void* handle, const char* name, F& fn) {
  // dlsym returns an untyped pointer; F is deduced from the table's field, so the cast gives it
  // the signature declared in the driver's header.
  fn = reinterpret_cast<F>(dlsym(handle, name));
  if (!fn) throw std::runtime_error(std::string("KMC.dll lacks ") + name);
}

KmcLib Load() {
  KmcLib lib;
  lib.handle = dlopen(DriverPath().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib.handle) throw std::runtime_error(dlerror());
// Builds both names from one word: KMC_BIND(Lock) looks up "KMC_Lock" and stores it in lib.Lock.
#define KMC_BIND(name) Bind(lib.handle, "KMC_" #name, lib.name)
  KMC_BIND(InitWithOptions);
  KMC_BIND(close);
  KMC_BIND(SetAttributeViString);
  KMC_BIND(GetAttributeViString);
  KMC_BIND(GetAttributeViSession);
  KMC_BIND(SetAttributeViInt32);
  KMC_BIND(GetAttributeViInt32);
  KMC_BIND(SetAttributeViReal64);
  KMC_BIND(GetAttributeViReal64);
  KMC_BIND(SetAttributeViBoolean);
  KMC_BIND(GetAttributeViBoolean);
  KMC_BIND(error_query);
  KMC_BIND(Lock);
  KMC_BIND(Unlock);
  KMC_BIND(SetIOAttribute);
  KMC_BIND(GetIOAttribute);
  KMC_BIND(IsSerialSession);
  KMC_BIND(IsUsbSession);
  KMC_BIND(IsGpibSession);
  KMC_BIND(IsLanSession);
  KMC_BIND(ClearIoBuffer);
  KMC_BIND(GetIOSession);
  KMC_BIND(ConfigureScpiCommandTermination);
  KMC_BIND(WriteBuf);
  KMC_BIND(ReadBuf);
  KMC_BIND(ReadInstrData);
  KMC_BIND(WriteString);
  KMC_BIND(QueryString);
  KMC_BIND(QueryBool);
  KMC_BIND(QueryLong);
  KMC_BIND(QuerySingle);
  KMC_BIND(QueryDouble);
#undef KMC_BIND
  return lib;
}

}  // namespace

const KmcLib& Lib() {
  // Initialised on first use, once even when several threads get here together.
  static const KmcLib lib = Load();
  return lib;
}

std::vector<std::string> Calls(uint64_t since) {
  std::vector<std::string> out;
  for (const znsim::JournalEntry& e : znsim::Hub::Get().JournalSince(since))
    out.push_back(e.function + " " + std::to_string(e.status));
  return out;
}

void KmcTest::SetUp() {
  // The hub is one object for the process, so it must be reset before the session is opened; the
  // other order would put the new session at the mercy of the reset.
  hub.Reset();
  vi = Open(kResource);
  ASSERT_NE(vi, 0u);
}

ViSession KmcTest::Open(const std::string& resource, const char* options) {
  ViSession session = 0;
  // A failure is recorded without stopping the test, and the caller then gets whatever the driver
  // left in session, which starts at 0.
  EXPECT_EQ(kmc.InitWithOptions(resource.c_str(), 0, 0, options, &session), VI_SUCCESS) << resource;
  return session;
}

std::string KmcTest::Query(const std::string& query, ViStatus* status, ViSession session) {
  char reply[znsim::kmc::kReplySize] = {};
  ViStatus st = kmc.QueryString(session ? session : vi, query.c_str(), reply);
  // Success is demanded only when the caller did not ask for the status; passing a pointer lets a
  // test expect an error.
  if (status) *status = st;
  else EXPECT_EQ(st, VI_SUCCESS) << query;
  return reply;
}

ViStatus KmcTest::Write(const std::string& command, ViSession session) {
  return kmc.WriteString(session ? session : vi, command.c_str());
}

znsim::Instrument& KmcTest::Instrument(const std::string& resource) {
  znsim::Instrument* instrument = hub.FindInstrument(resource);
  // Throws because a reference cannot stand for a missing instrument; the exception fails the
  // running test.
  if (!instrument) throw std::runtime_error("no instrument on " + resource);
  return *instrument;
}

}  // namespace kmctest
