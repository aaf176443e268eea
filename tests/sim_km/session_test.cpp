// Opening and closing driver sessions, the model an open picks, the interface tests,
// the I/O session, and what every entry does on a closed session.
#include <functional>

#include "sim/km_models/km_models.h"
#include "tests/sim_km/kmc_lib.h"

namespace kmctest {
namespace {

using znsim::Hub;
using znsim::kmc::kUnknownResource;

// Checks the life of a driver session: how an open chooses its model, what belongs to the session
// and what to the instrument, and how calls behave after a close. Most tests run a table of rows,
// take hub.LastSeq() before a call and read the journal from that mark, so that they see just that
// call's entries. Instrument settings are shared by sessions on the same resource, while each
// driver session has an I/O session of its own that closes with it. The last test closes the
// session first and then sends the whole entry list through it.
TEST_F(KmcTest, InitPicksTheModelFromTheOptions) {
  struct Case {
    const char* resource;
    const char* options;
    ViStatus status;
    std::string idn;  // "*IDN?" reply of the opened instrument
  };
  // Null, empty and km_power options all give the KM2100. The Model key is found among other
  // options, split by commas or semicolons and with spaces around the name, the equals sign or the
  // value. An unregistered model and a null resource fail with the same status.
  const std::vector<Case> cases = {
      {"ASRL1::INSTR", nullptr, VI_SUCCESS, "ZN,KM2100,SN000001,1.00"},
      {"TCPIP0::10.0.0.2::INSTR", "", VI_SUCCESS, "ZN,KM2100,SN000001,1.00"},
      {"TCPIP0::10.0.0.3::INSTR", "Model=km3300_power", VI_SUCCESS, "ZN,KM3300,SN000001,1.00"},
      {"USB0::1::2::3::INSTR", "Simulate=0, model = km3300_power ,Cache=1", VI_SUCCESS, "ZN,KM3300,SN000001,1.00"},
      {"GPIB0::5::INSTR", "RangeCheck=1;Model=km_power", VI_SUCCESS, "ZN,KM2100,SN000001,1.00"},
      {"COM4", "Model=echo", VI_SUCCESS, "ECHO:*IDN?"},  // any registered model
      {"COM5", "Model=km9999", kUnknownResource, ""},
      {nullptr, nullptr, kUnknownResource, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resource ? c.resource : "null");
    const uint64_t mark = hub.LastSeq();
    // A nonzero start value, so that a failed open must be seen to write 0 into the output.
    ViSession session = 0xDEAD;
    EXPECT_EQ(kmc.InitWithOptions(c.resource, 0, 0, c.options, &session), c.status);
    auto calls = hub.JournalSince(mark);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].function, "KMC_InitWithOptions");
    EXPECT_EQ(calls[0].module, "KMC.dll");
    EXPECT_EQ(calls[0].road, znsim::Road::Driver);
    EXPECT_EQ(calls[0].status, c.status);
    // Holds for failed opens too: the journal then records session 0, the same value the caller
    // gets.
    EXPECT_EQ(calls[0].session, session);
    if (c.status != VI_SUCCESS) {
      EXPECT_EQ(session, 0u);
      // There is no session to ask for its identity, so a failed row ends here.
      continue;
    }
    ASSERT_NE(session, 0u);
    EXPECT_EQ(Query("*IDN?", nullptr, session), c.idn);
  }
}

TEST_F(KmcTest, InitWithResetSendsRst) {
  // Moves the voltage away from 0; without this the "0" read after the reset would prove nothing.
  ASSERT_EQ(Write("VOLT 12"), VI_SUCCESS);
  ViSession again = 0;
  const uint64_t mark = hub.LastSeq();
  ASSERT_EQ(kmc.InitWithOptions(kResource, 1, 1, nullptr, &again), VI_SUCCESS);
  // The first entry after the mark must carry the reset command, so the open itself sent it.
  EXPECT_EQ(hub.JournalSince(mark).at(0).data, "*RST");
  EXPECT_EQ(Query("VOLT?", nullptr, again), "0");
  // Without reset the instrument keeps its settings for the next session.
  ASSERT_EQ(Write("VOLT 7", again), VI_SUCCESS);
  // A third session on the same resource, opened without reset, reads the 7 written through the
  // second one: the setting belongs to the instrument, not to the session.
  EXPECT_EQ(Query("VOLT?", nullptr, Open(kResource)), "7");
}

TEST_F(KmcTest, InterfaceTestsFollowTheResource) {
  struct Case {
    const char* resource;
    ViStatus serial, usb, gpib, lan;
  };
  // Each row has exactly one 1, so a resource counts as one interface only. Prefixes match in
  // either case, COM names are serial, and VXI0 is reported as LAN.
  const std::vector<Case> cases = {
      {"ASRL1::INSTR", 1, 0, 0, 0}, {"asrl3::instr", 1, 0, 0, 0},         {"COM3", 1, 0, 0, 0},
      {"com7", 1, 0, 0, 0},         {"TCPIP0::1.2.3.4::INSTR", 0, 0, 0, 1}, {"USB0::1::2::3::INSTR", 0, 1, 0, 0},
      {"GPIB0::5::INSTR", 0, 0, 1, 0}, {"VXI0::1::INSTR", 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resource);
    ViSession session = Open(c.resource);
    EXPECT_EQ(kmc.IsSerialSession(session), c.serial);
    EXPECT_EQ(kmc.IsUsbSession(session), c.usb);
    EXPECT_EQ(kmc.IsGpibSession(session), c.gpib);
    EXPECT_EQ(kmc.IsLanSession(session), c.lan);
  }
}

TEST_F(KmcTest, IoSessionIsOneSessionPerDriverSession) {
  const ViSession io = kmc.GetIOSession(vi);
  ASSERT_NE(io, 0u);
  EXPECT_NE(io, vi);
  // Repeated calls must return the same handle; a new one each time would lose the attributes set
  // on the earlier one.
  EXPECT_EQ(kmc.GetIOSession(vi), io);
  EXPECT_EQ(kmc.GetIOSession(vi), io);
  EXPECT_EQ(hub.ParentOf(io), vi);
  EXPECT_EQ(hub.ResourceOf(io), kResource);

  // Sharing a resource does not mean sharing an I/O session: the second driver session gets its
  // own, with itself as parent.
  const ViSession other = Open(kResource);
  const ViSession otherIo = kmc.GetIOSession(other);
  EXPECT_NE(otherIo, io);
  EXPECT_EQ(hub.ParentOf(otherIo), other);

  // The journal's status carries the session returned.
  auto calls = hub.Calls("KMC_GetIOSession");
  ASSERT_FALSE(calls.empty());
  // This entry returns a handle instead of a status, so the journal value has to be cast back
  // before it is compared.
  EXPECT_EQ(static_cast<ViSession>(calls.back().status), otherIo);

  ASSERT_EQ(kmc.close(vi), VI_SUCCESS);
  EXPECT_FALSE(hub.IsOpen(io));  // closes with its driver session
  EXPECT_EQ(kmc.GetIOSession(vi), 0u);
  // Closing the first driver session must not disturb the other one on the same resource.
  EXPECT_EQ(kmc.GetIOSession(other), otherIo);
}

TEST_F(KmcTest, AttributeFunctionsAndErrorQueryAreHarmless) {
  // Each output starts with a value that differs from the expected one, so the checks below show
  // that the getters really wrote 0, an empty string or "No error".
  ViInt32 number = 77;
  ViReal64 real = 7.5;
  ViBoolean flag = 3;
  ViSession session = 9;
  char text[8] = "xyz";
  ViInt32 code = -1;
  char message[znsim::kmc::kReplySize] = "old";
  // The setters report success but nothing is kept: 1050001 is set to "abc" here and reads back
  // empty, and 1050002 is set to 5 and reads back 0. A null channel name is accepted as well.
  EXPECT_EQ(kmc.SetAttributeViString(vi, "", 1050001, "abc"), VI_SUCCESS);
  EXPECT_EQ(kmc.SetAttributeViInt32(vi, "CH1", 1050002, 5), VI_SUCCESS);
  EXPECT_EQ(kmc.SetAttributeViReal64(vi, nullptr, 1050003, 1.5), VI_SUCCESS);
  EXPECT_EQ(kmc.SetAttributeViBoolean(vi, "", 1050004, 1), VI_SUCCESS);
  EXPECT_EQ(kmc.GetAttributeViString(vi, "", 1050001, sizeof text, text), VI_SUCCESS);
  EXPECT_EQ(kmc.GetAttributeViInt32(vi, "", 1050002, &number), VI_SUCCESS);
  EXPECT_EQ(kmc.GetAttributeViReal64(vi, "", 1050003, &real), VI_SUCCESS);
  EXPECT_EQ(kmc.GetAttributeViBoolean(vi, "", 1050004, &flag), VI_SUCCESS);
  EXPECT_EQ(kmc.GetAttributeViSession(vi, "", 1050005, &session), VI_SUCCESS);
  EXPECT_EQ(kmc.error_query(vi, &code, message), VI_SUCCESS);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(number, 0);
  EXPECT_EQ(real, 0.0);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(session, 0u);
  EXPECT_EQ(code, 0);
  EXPECT_STREQ(message, "No error");
  // Arguments are journaled as text with the attribute in hex: 1050002 is 0x100592.
  EXPECT_EQ(hub.Calls("KMC_SetAttributeViInt32").at(0).args, "channel=\"CH1\" attr=0x100592 value=5");
  EXPECT_EQ(kmc.GetAttributeViInt32(vi, "", 1, nullptr), Hub::kBadBuffer);
}

// Every entry on a session that is closed, or was never opened: the session error
// (or 0 where the result is no status), one journal entry, nothing sent.
TEST_F(KmcTest, ClosedOrUnknownSessionIsRefusedByEveryEntry) {
  // Rows that give no result expect the session error. The four interface tests and
  // KMC_GetIOSession name 0 instead, because their return value is an answer and not a status.
  struct Case {
    std::string entry;
    std::function<ViStatus(ViSession)> call;
    ViStatus result = Hub::kNoSession;
  };
  // Output targets shared by all the lambdas below, which capture them by reference; they have to
  // stay in scope for as long as cases is used.
  ViInt32 i32 = 0;
  ViInt64 i64 = 0;
  ViReal64 real = 0;
  float single = 0;
  ViBoolean flag = 0;
  ViSession session = 0;
  ViAttrState state = 0;
  char text[znsim::kmc::kReplySize] = {};
  const std::vector<Case> cases = {
      {"KMC_close", [&](ViSession s) { return kmc.close(s); }},
      {"KMC_SetAttributeViString", [&](ViSession s) { return kmc.SetAttributeViString(s, "", 1, "a"); }},
      {"KMC_GetAttributeViString", [&](ViSession s) { return kmc.GetAttributeViString(s, "", 1, 8, text); }},
      {"KMC_GetAttributeViSession", [&](ViSession s) { return kmc.GetAttributeViSession(s, "", 1, &session); }},
      {"KMC_SetAttributeViInt32", [&](ViSession s) { return kmc.SetAttributeViInt32(s, "", 1, 1); }},
      {"KMC_GetAttributeViInt32", [&](ViSession s) { return kmc.GetAttributeViInt32(s, "", 1, &i32); }},
      {"KMC_SetAttributeViReal64", [&](ViSession s) { return kmc.SetAttributeViReal64(s, "", 1, 1.0); }},
      {"KMC_GetAttributeViReal64", [&](ViSession s) { return kmc.GetAttributeViReal64(s, "", 1, &real); }},
      {"KMC_SetAttributeViBoolean", [&](ViSession s) { return kmc.SetAttributeViBoolean(s, "", 1, 1); }},
      {"KMC_GetAttributeViBoolean", [&](ViSession s) { return kmc.GetAttributeViBoolean(s, "", 1, &flag); }},
      {"KMC_error_query", [&](ViSession s) { return kmc.error_query(s, &i32, text); }},
      {"KMC_Lock", [&](ViSession s) { return kmc.Lock(s); }},
      {"KMC_Unlock", [&](ViSession s) { return kmc.Unlock(s); }},
      {"KMC_SetIOAttribute", [&](ViSession s) { return kmc.SetIOAttribute(s, VI_ATTR_TERMCHAR_EN, 0); }},
      {"KMC_GetIOAttribute", [&](ViSession s) { return kmc.GetIOAttribute(s, VI_ATTR_TERMCHAR_EN, &state); }},
      {"KMC_IsSerialSession", [&](ViSession s) { return kmc.IsSerialSession(s); }, 0},
      {"KMC_IsUsbSession", [&](ViSession s) { return kmc.IsUsbSession(s); }, 0},
      {"KMC_IsGpibSession", [&](ViSession s) { return kmc.IsGpibSession(s); }, 0},
      {"KMC_IsLanSession", [&](ViSession s) { return kmc.IsLanSession(s); }, 0},
      {"KMC_ClearIoBuffer", [&](ViSession s) { return kmc.ClearIoBuffer(s); }},
      {"KMC_GetIOSession", [&](ViSession s) { return static_cast<ViStatus>(kmc.GetIOSession(s)); }, 0},
      {"KMC_ConfigureScpiCommandTermination",
       [&](ViSession s) { return kmc.ConfigureScpiCommandTermination(s, 1, 10); }},
      {"KMC_WriteBuf", [&](ViSession s) { return kmc.WriteBuf(s, "VOLT 1", 6, &i64); }},
      {"KMC_ReadBuf", [&](ViSession s) { return kmc.ReadBuf(s, 10, text, &i64); }},
      {"KMC_ReadInstrData", [&](ViSession s) { return kmc.ReadInstrData(s, 10, text, &i32); }},
      {"KMC_WriteString", [&](ViSession s) { return kmc.WriteString(s, "VOLT 1"); }},
      {"KMC_QueryString", [&](ViSession s) { return kmc.QueryString(s, "VOLT?", text); }},
      {"KMC_QueryBool", [&](ViSession s) { return kmc.QueryBool(s, "OUTP?", &flag); }},
      {"KMC_QueryLong", [&](ViSession s) { return kmc.QueryLong(s, "STAT:QUES?", &i32); }},
      {"KMC_QuerySingle", [&](ViSession s) { return kmc.QuerySingle(s, "VOLT?", &single); }},
      {"KMC_QueryDouble", [&](ViSession s) { return kmc.QueryDouble(s, "VOLT?", &real); }},
  };
  // Keeps the table complete: 31 rows plus the open make the 32 entries, so an entry added to
  // kEntries without a row here stops the test.
  ASSERT_EQ(cases.size() + 1, kEntries.size());  // all but KMC_InitWithOptions
  // Has to come before the loop, since the first row closes vi again and expects the session error
  // for it.
  ASSERT_EQ(kmc.close(vi), VI_SUCCESS);
  // One handle that was valid and is now closed, and one number used as a handle that was never
  // opened; both must give the same results.
  for (ViSession s : {vi, ViSession{987654}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.entry + " on " + std::to_string(s));
      // Taken anew for each call, so the count of one entry below covers this call alone.
      const uint64_t mark = hub.LastSeq();
      EXPECT_EQ(c.call(s), c.result);
      auto calls = hub.JournalSince(mark);
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].function, c.entry);
      // The refused handle itself is journaled, not 0, so a trace shows which session the caller
      // used.
      EXPECT_EQ(calls[0].session, s);
      EXPECT_EQ(calls[0].status, c.result);
    }
  }
  EXPECT_FALSE(Instrument().HasOutput());
  // The write rows tried "VOLT 1"; a missing voltage key shows that neither reached the
  // instrument.
  EXPECT_EQ(Instrument().State().count("CH1:VOLT"), 0u);
}

}  // namespace
}  // namespace kmctest
