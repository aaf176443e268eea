// VISA reads and writes on the driver's I/O session: where a read ends, what it
// returns, and the driver's raw reads that end the same way.
#include "tests/sim_km/kmc_lib.h"

namespace kmctest {
namespace {

// Checks where reads end and what writes, clears and flushes do to an instrument's pending output.
// The rows of this type are used twice, through viRead on the I/O session and through KMC_ReadBuf
// on the driver session, and must give the same bytes and status both ways. Each run sets the
// attributes, queues the output, reads once and then looks at the last journal entry. The
// remaining tests cover reads that ignore termination, a sized binary block, exact writes, buffer
// masks and closed sessions.
struct ReadCase {
  std::string name;
  const char* resource;
  std::vector<std::pair<ViAttr, ViAttrState>> attrs;  // set on the I/O session first
  std::string pending;
  ViUInt32 count;
  std::string taken;
  ViStatus status;
};

// The first line feed is the second byte, so a read that stops at the termination character takes
// 2 of the 5 bytes.
const std::string kPayload("\x01\x0A\x02\x0A\x03", 5);  // binary data holding line feeds

// A read ends at the termination character, at the count or when the output runs out, and the
// status says which. When the character is also the last byte allowed, as in "ab\n" with count 3,
// the termination status wins. A serial session has two switches, and either one alone still ends
// the read at the character; both must be off for binary data. A count of 0 succeeds even with
// output waiting.
const std::vector<ReadCase> kReadCases = {
    {"stops after the term char", "TCPIP0::h::INSTR", {}, "ab\ncd\n", 100, "ab\n", VI_SUCCESS_TERM_CHAR},
    {"term char on the last byte", "TCPIP0::h::INSTR", {}, "ab\ncd\n", 3, "ab\n", VI_SUCCESS_TERM_CHAR},
    {"count reached first", "TCPIP0::h::INSTR", {}, "abc\n", 2, "ab", VI_SUCCESS_MAX_CNT},
    {"other term char", "TCPIP0::h::INSTR", {{VI_ATTR_TERMCHAR, ';'}}, "a;b\n", 100, "a;", VI_SUCCESS_TERM_CHAR},
    {"term char off reads through", "TCPIP0::h::INSTR", {{VI_ATTR_TERMCHAR_EN, 0}}, kPayload, 100, kPayload,
     VI_SUCCESS},
    {"term char off, count reached", "TCPIP0::h::INSTR", {{VI_ATTR_TERMCHAR_EN, 0}}, kPayload, 3, kPayload.substr(0, 3),
     VI_SUCCESS_MAX_CNT},
    {"serial ends at the term char by default", "ASRL1::INSTR", {{VI_ATTR_TERMCHAR_EN, 0}}, kPayload, 100,
     kPayload.substr(0, 2), VI_SUCCESS_TERM_CHAR},
    {"serial with both off reads through", "ASRL1::INSTR",
     {{VI_ATTR_TERMCHAR_EN, 0}, {VI_ATTR_ASRL_END_IN, VI_ASRL_END_NONE}}, kPayload, 100, kPayload, VI_SUCCESS},
    {"serial end off, term char on", "COM2", {{VI_ATTR_ASRL_END_IN, VI_ASRL_END_NONE}}, kPayload, 100,
     kPayload.substr(0, 2), VI_SUCCESS_TERM_CHAR},
    {"nothing pending", "TCPIP0::h::INSTR", {}, "", 100, "", VI_ERROR_TMO},
    {"count zero", "TCPIP0::h::INSTR", {}, "ab\n", 0, "", VI_SUCCESS},
};

TEST_F(KmcTest, ViReadEndsByTheSessionsTermination) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.name);
    // Rows share resources and some leave output unread, such as "cd\n" in the first, so each one
    // starts from a reset hub.
    hub.Reset();
    ViSession session = Open(c.resource);
    ViSession io = kmc.GetIOSession(session);
    for (auto [attr, value] : c.attrs) ASSERT_EQ(viSetAttribute(io, attr, value), VI_SUCCESS);
    Instrument(c.resource).QueueOutput(c.pending);
    unsigned char buffer[128] = {};
    // Preset so that the timeout and the zero count must be seen to write 0 here.
    ViUInt32 got = 999;
    EXPECT_EQ(viRead(io, buffer, c.count, &got), c.status);
    // Built from the count and not from a terminator, because the data is binary and viRead
    // reports its length separately.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), got), c.taken);
    auto entry = hub.Journal().back();
    EXPECT_EQ(entry.function, "viRead");
    EXPECT_EQ(entry.module, "libvisa.so");
    EXPECT_EQ(entry.road, znsim::Road::Visa);
    EXPECT_EQ(entry.session, io);
    EXPECT_EQ(entry.data, c.taken);
    EXPECT_EQ(entry.length, static_cast<int64_t>(c.taken.size()));
    EXPECT_EQ(entry.status, c.status);
  }
}

// The same rows through KMC_ReadBuf: the attributes set on the I/O session decide
// where the driver's block reads end too.
TEST_F(KmcTest, DriverReadBufEndsLikeViRead) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.name);
    hub.Reset();
    ViSession session = Open(c.resource);
    // Goes through the driver session, which passes the attribute on to its I/O session; the
    // handle itself is not needed here.
    for (auto [attr, value] : c.attrs) ASSERT_EQ(kmc.SetIOAttribute(session, attr, value), VI_SUCCESS);
    Instrument(c.resource).QueueOutput(c.pending);
    char buffer[128] = {};
    ViInt64 got = -1;
    // The driver hands on the VISA status unchanged, including the success codes for the
    // termination character and the full count.
    EXPECT_EQ(kmc.ReadBuf(session, c.count, buffer, &got), c.status);
    // Relies on ReadBuf always setting the count in these rows, also on a timeout; a leftover -1
    // would turn into a huge length.
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(got)), c.taken);
    auto entry = hub.Journal().back();
    EXPECT_EQ(entry.function, "KMC_ReadBuf");
    EXPECT_EQ(entry.session, session);
    EXPECT_EQ(entry.data, c.taken);
  }
}

// The data log comes in one read, line feeds between its records included, whatever
// the termination attributes say.
TEST_F(KmcTest, ReadInstrDataTakesWhateverIsPending) {
  const std::string log = "1.5,2.5,3.75;\r\n ;4,5\n";
  struct Case {
    std::string pending;
    ViInt32 count;
    std::string taken;
    ViStatus status;
  };
  // The termination character is at its default here, yet the first row takes both lines in one
  // read. Only the count cuts a read short: 5 gives "1.5,2" and the full-count status.
  const std::vector<Case> cases = {
      {log, 50000, log, VI_SUCCESS},
      {log, 5, log.substr(0, 5), VI_SUCCESS_MAX_CNT},
      {log + "next\n", 50000, log + "next\n", VI_SUCCESS},
      {"", 50000, "", VI_ERROR_TMO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pending);
    // The row with count 5 leaves the rest of the log pending, which would otherwise come ahead of
    // the next row's data.
    Instrument().ClearOutput();
    Instrument().QueueOutput(c.pending);
    std::string buffer(50000, '\0');  // the capacity the call claims
    ViInt32 got = -1;
    EXPECT_EQ(kmc.ReadInstrData(vi, c.count, buffer.data(), &got), c.status);
    EXPECT_EQ(buffer.substr(0, static_cast<size_t>(got)), c.taken);
    EXPECT_EQ(hub.Journal().back().data, c.taken);
  }
}

// The energy-log read of a serial session: termination off, then header, length and
// payload by their sizes, then termination back on.
TEST_F(KmcTest, BlockReadOnSerialNeedsTerminationOff) {
  // The explicit length is needed because the data begins with a zero byte, where a plain literal
  // would end. The fifth byte is 0x0A, which is why the read with termination on returns 5 bytes.
  const std::string payload("\x00\x00\x80\x3F\x0A\x00\x00\x40\x00\x00\x40\x40\x00\x00\x0A\x40", 16);
  struct Case {
    bool terminationOff;
    std::string lastRead;
    ViStatus lastStatus;
  };
  const std::vector<Case> cases = {
      {true, payload + "\n", VI_SUCCESS_MAX_CNT},
      {false, payload.substr(0, 5), VI_SUCCESS_TERM_CHAR},  // cut at the first 0x0A
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terminationOff);
    hub.Reset();
    ViSession session = Open("ASRL3::INSTR");
    // The reply is a block header followed by the data: '#', then 2 for the number of length
    // digits, then 16 for the number of bytes.
    hub.ScriptReply("ASRL3::INSTR", "FETC:ELOG:ARR:DATA?", "#216" + payload);
    if (c.terminationOff) {
      // Both attributes have to change: on a serial session either one left on would still cut the
      // payload at its first 0x0A.
      ASSERT_EQ(kmc.SetIOAttribute(session, VI_ATTR_ASRL_END_IN, VI_ASRL_END_NONE), VI_SUCCESS);
      ASSERT_EQ(kmc.SetIOAttribute(session, VI_ATTR_TERMCHAR_EN, 0), VI_SUCCESS);
    }
    ASSERT_EQ(kmc.WriteString(session, "FETC:ELOG:ARR:DATA?"), VI_SUCCESS);
    char header[256] = {};
    ViInt64 got = 0;
    EXPECT_EQ(kmc.ReadBuf(session, 2, header, &got), VI_SUCCESS_MAX_CNT);
    EXPECT_EQ(std::string(header, 2), "#2");
    // The digit just read is the size of the next read: '2' - '0' is 2, which fetches "16". The
    // argument is evaluated before the call, so reading into the same buffer is fine.
    EXPECT_EQ(kmc.ReadBuf(session, header[1] - '0', header, &got), VI_SUCCESS_MAX_CNT);
    EXPECT_EQ(std::string(header, 2), "16");
    std::string data(18, '\0');
    // Asks for the 16 payload bytes plus the closing line feed. With termination off the count is
    // what ends the read, hence the full-count status; the line feed is taken too, so it does not
    // stay behind for a later read.
    EXPECT_EQ(kmc.ReadBuf(session, 17, data.data(), &got), c.lastStatus);
    EXPECT_EQ(data.substr(0, static_cast<size_t>(got)), c.lastRead);
  }
}

TEST_F(KmcTest, ViWriteSendsTheExactBytes) {
  const ViSession io = kmc.GetIOSession(vi);
  // Two commands of 7 bytes each in one write; the journal must show them as a single entry of 14
  // bytes with both line feeds kept.
  const std::string bytes("VOLT 3\nCURR 1\n", 14);
  ViUInt32 written = 0;
  EXPECT_EQ(viWrite(io, reinterpret_cast<ViConstBuf>(bytes.data()), 14, &written), VI_SUCCESS);
  EXPECT_EQ(written, 14u);
  auto entry = hub.Journal().back();
  EXPECT_EQ(entry.function, "viWrite");
  EXPECT_EQ(entry.data, bytes);
  EXPECT_EQ(entry.length, 14);
  EXPECT_EQ(Query("MEAS:POW?"), "1.5");  // both lines reached the instrument
  EXPECT_EQ(viWrite(io, nullptr, 3, &written), VI_ERROR_USER_BUF);
  // The count still held 14 from the first write, so this shows that the refused call sets it to
  // 0.
  EXPECT_EQ(written, 0u);
}

TEST_F(KmcTest, ClearAndFlushDropPendingOutputByMask) {
  struct Case {
    std::string call;
    ViUInt16 mask;  // for viFlush
    bool drops;
  };
  // Pending output is dropped when the mask holds a read or input flag, with or without discard.
  // Masks with only write or output flags succeed as well but leave it alone. For the first two
  // rows the mask is not used.
  const std::vector<Case> cases = {
      {"viClear", 0, true},
      {"KMC_ClearIoBuffer", 0, true},
      {"viFlush", VI_IO_IN_BUF | VI_IO_OUT_BUF_DISCARD, true},  // 0x90, the wrappers' mask
      {"viFlush", VI_READ_BUF, true},
      {"viFlush", VI_READ_BUF_DISCARD, true},
      {"viFlush", VI_IO_IN_BUF, true},
      {"viFlush", VI_IO_IN_BUF_DISCARD, true},
      {"viFlush", VI_WRITE_BUF, false},
      {"viFlush", VI_WRITE_BUF_DISCARD, false},
      {"viFlush", VI_IO_OUT_BUF, false},
      {"viFlush", VI_IO_OUT_BUF | VI_IO_OUT_BUF_DISCARD, false},
  };
  const ViSession io = kmc.GetIOSession(vi);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call + " " + std::to_string(c.mask));
    // Rows that drop nothing leave their "stale\n" behind, which would mix with the next row's
    // output.
    Instrument().ClearOutput();
    Instrument().QueueOutput("stale\n");
    // Any name other than the two compared here goes to viFlush, so a new row for another call
    // needs its own branch.
    ViStatus status = c.call == "viClear"             ? viClear(io)
                      : c.call == "KMC_ClearIoBuffer" ? kmc.ClearIoBuffer(vi)
                                                      : viFlush(io, c.mask);
    EXPECT_EQ(status, VI_SUCCESS);
    EXPECT_EQ(Instrument().HasOutput(), !c.drops);
    EXPECT_EQ(hub.Journal().back().function, c.call);
  }
  EXPECT_EQ(hub.Calls("viFlush").at(0).args, "mask=0x90");
}

TEST_F(KmcTest, VisaCallsOnAClosedSessionFail) {
  // Has to be fetched before the close, because a closed driver session gives 0 instead of a
  // handle.
  const ViSession io = kmc.GetIOSession(vi);
  ASSERT_EQ(kmc.close(vi), VI_SUCCESS);
  unsigned char buffer[8];
  ViUInt32 n = 0;
  ViUInt16 type = 0;
  ViInt32 value = 0;
  // The first handle was closed along with its driver session and the second was never opened;
  // VISA calls answer both with the same invalid-object error, not with the driver's session
  // error.
  for (ViSession s : {io, ViSession{424242}}) {
    EXPECT_EQ(viRead(s, buffer, 8, &n), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viWrite(s, buffer, 1, &n), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viClear(s), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viFlush(s, VI_READ_BUF), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viGetAttribute(s, VI_ATTR_INTF_TYPE, &type), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viSetAttribute(s, VI_ATTR_TERMCHAR_EN, 0), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viQueryf(s, "VOLT?\n", "%d", &value), VI_ERROR_INV_OBJECT);
  }
}

}  // namespace
}  // namespace kmctest
