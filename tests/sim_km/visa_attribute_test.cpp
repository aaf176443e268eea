// VISA attributes of the I/O session: values by resource and default, exactly the
// size of their VISA type written, what may be set, and the driver's way to them.
#include <cstring>

#include "tests/sim_km/kmc_lib.h"

namespace kmctest {
namespace {

// Checks attribute access on I/O sessions at byte level, and that the driver's own attribute
// entries act on the same values. Reads go into a buffer filled with this byte, Written trims what
// is left of it at the end, and LittleEndian builds the bytes to compare with. The later tests set
// a value and read it back, which shows both accepted changes and refused ones that leave the old
// value in place. Attributes belong to one I/O session, so a new session starts from the defaults.
constexpr unsigned char kCanary = 0xAA;

// viGetAttribute into a canary-filled buffer; returns the bytes it wrote.
std::vector<unsigned char> Written(ViSession io, ViAttr attr, ViStatus& status) {
  // Much larger than the 4 bytes of the widest attribute read here, so a write that is too wide
  // shows up as extra bytes instead of overrunning the array.
  unsigned char buffer[16];
  std::memset(buffer, kCanary, sizeof buffer);
  status = viGetAttribute(io, attr, buffer);
  // Counts back from the end over bytes that still hold the canary: a 2-byte attribute leaves 14
  // of them, so n goes from 16 to 2. A value whose last byte is itself 0xAA would come out too
  // short, so expected values must not end in it.
  size_t n = sizeof buffer;
  while (n > 0 && buffer[n - 1] == kCanary) --n;
  return std::vector<unsigned char>(buffer, buffer + n);
}

// The bytes an integer of this size has in memory on a little-endian host: 2000 in 4 bytes gives
// D0 07 00 00. Size 0 gives an empty vector, which matches a refused read that wrote nothing.
std::vector<unsigned char> LittleEndian(uint64_t value, size_t size) {
  std::vector<unsigned char> bytes;
  for (size_t i = 0; i < size; ++i) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
  return bytes;
}

TEST_F(KmcTest, AttributesHaveTheirTypesSizeAndDefault) {
  struct Case {
    const char* resource;
    ViAttr attr;
    ViStatus status;
    size_t size;  // bytes written
    uint64_t value;
  };
  const std::vector<Case> cases = {
      {"ASRL1::INSTR", VI_ATTR_INTF_TYPE, VI_SUCCESS, 2, VI_INTF_ASRL},
      {"COM3", VI_ATTR_INTF_TYPE, VI_SUCCESS, 2, VI_INTF_ASRL},
      {"com5", VI_ATTR_INTF_TYPE, VI_SUCCESS, 2, VI_INTF_ASRL},
      {"TCPIP0::1.2.3.4::INSTR", VI_ATTR_INTF_TYPE, VI_SUCCESS, 2, VI_INTF_TCPIP},
      {"USB0::1::2::3::INSTR", VI_ATTR_INTF_TYPE, VI_SUCCESS, 2, VI_INTF_USB},
      {"GPIB0::5::INSTR", VI_ATTR_INTF_TYPE, VI_SUCCESS, 2, VI_INTF_GPIB},
      {"TCPIP0::1.2.3.4::INSTR", VI_ATTR_TERMCHAR, VI_SUCCESS, 1, '\n'},
      {"TCPIP0::1.2.3.4::INSTR", VI_ATTR_TERMCHAR_EN, VI_SUCCESS, 2, VI_TRUE},
      {"TCPIP0::1.2.3.4::INSTR", VI_ATTR_TMO_VALUE, VI_SUCCESS, 4, 2000},
      {"ASRL1::INSTR", VI_ATTR_ASRL_END_IN, VI_SUCCESS, 2, VI_ASRL_END_TERMCHAR},
      {"TCPIP0::1.2.3.4::INSTR", VI_ATTR_ASRL_END_IN, VI_ERROR_NSUP_ATTR, 0, 0},  // serial only
      {"ASRL1::INSTR", 0x3FFF0999u, VI_ERROR_NSUP_ATTR, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.resource) + " attr " + std::to_string(c.attr));
    const ViSession io = kmc.GetIOSession(Open(c.resource));
    ViStatus status = 0;
    EXPECT_EQ(Written(io, c.attr, status), LittleEndian(c.value, c.size));
    EXPECT_EQ(status, c.status);
    // The journal's length is the number of bytes written, and 0 when the attribute is not
    // supported.
    EXPECT_EQ(hub.Journal().back().length, static_cast<int64_t>(c.size));
  }
}

TEST_F(KmcTest, SettingAttributes) {
  struct Case {
    const char* resource;
    ViAttr attr;
    ViAttrState value;
    ViStatus status;
    uint64_t after;  // read back
  };
  // A refused row expects the default in its last column. 0x100 does not fit the one-byte
  // termination character, which therefore stays a line feed, and 2 is no boolean, so the enable
  // flag stays 1.
  const std::vector<Case> cases = {
      {"TCPIP0::h::INSTR", VI_ATTR_TERMCHAR_EN, 0, VI_SUCCESS, 0},
      {"TCPIP0::h::INSTR", VI_ATTR_TERMCHAR_EN, 2, VI_ERROR_NSUP_ATTR_STATE, 1},
      {"TCPIP0::h::INSTR", VI_ATTR_TERMCHAR, ';', VI_SUCCESS, ';'},
      {"TCPIP0::h::INSTR", VI_ATTR_TERMCHAR, 0x100, VI_ERROR_NSUP_ATTR_STATE, '\n'},
      {"TCPIP0::h::INSTR", VI_ATTR_INTF_TYPE, VI_INTF_ASRL, VI_ERROR_ATTR_READONLY, VI_INTF_TCPIP},
      {"ASRL2::INSTR", VI_ATTR_ASRL_END_IN, VI_ASRL_END_NONE, VI_SUCCESS, VI_ASRL_END_NONE},
      {"ASRL2::INSTR", VI_ATTR_ASRL_END_IN, 4, VI_ERROR_NSUP_ATTR_STATE, VI_ASRL_END_TERMCHAR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.resource) + " attr " + std::to_string(c.attr) + " = " + std::to_string(c.value));
    // Each row starts from a reset hub and a newly opened session. The second row therefore reads
    // back the default 1 and not the 0 set by the first.
    hub.Reset();
    const ViSession io = kmc.GetIOSession(Open(c.resource));
    EXPECT_EQ(viSetAttribute(io, c.attr, c.value), c.status);
    // Must start at 0: viGetAttribute fills only 1 or 2 of these 8 bytes, and the comparison takes
    // them all.
    uint64_t value = 0;
    ASSERT_EQ(viGetAttribute(io, c.attr, &value), VI_SUCCESS);
    EXPECT_EQ(value, c.after);
  }
  const ViSession lan = kmc.GetIOSession(Open("TCPIP0::h::INSTR"));
  EXPECT_EQ(viSetAttribute(lan, VI_ATTR_ASRL_END_IN, VI_ASRL_END_NONE), VI_ERROR_NSUP_ATTR);
  // A refused set is journaled with its arguments too.
  EXPECT_EQ(hub.Journal().back().args, "attr=0x3FFF00B3 value=0");
}

TEST_F(KmcTest, DriverReachesTheIoSessionsAttributes) {
  const ViSession io = kmc.GetIOSession(vi);
  ViAttrState state = 0;
  // Sets through the driver and reads through VISA; the termination character below goes the
  // opposite way. Together they show that both roads reach one stored value.
  ASSERT_EQ(kmc.SetIOAttribute(vi, VI_ATTR_TERMCHAR_EN, 0), VI_SUCCESS);
  ViBoolean enabled = 7;
  ASSERT_EQ(viGetAttribute(io, VI_ATTR_TERMCHAR_EN, &enabled), VI_SUCCESS);
  EXPECT_EQ(enabled, 0);
  ASSERT_EQ(viSetAttribute(io, VI_ATTR_TERMCHAR, '$'), VI_SUCCESS);
  ASSERT_EQ(kmc.GetIOAttribute(vi, VI_ATTR_TERMCHAR, &state), VI_SUCCESS);
  EXPECT_EQ(state, uint64_t{'$'});
  EXPECT_EQ(kmc.SetIOAttribute(vi, VI_ATTR_ASRL_END_IN, 0), VI_ERROR_NSUP_ATTR);  // a LAN session

  struct Case {
    int32_t enable, termChar;
    ViStatus status;
    uint64_t enabledAfter, charAfter;
  };
  // The rows run in order on one session and build on each other. Any nonzero enable becomes 1, as
  // with 5. The last row's 300 is refused, so the character is still the 13 from the row before.
  const std::vector<Case> cases = {
      {1, 10, VI_SUCCESS, 1, 10},
      {0, ';', VI_SUCCESS, 0, ';'},
      {5, 13, VI_SUCCESS, 1, 13},
      {1, 300, VI_ERROR_NSUP_ATTR_STATE, 1, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.enable) + "," + std::to_string(c.termChar));
    EXPECT_EQ(kmc.ConfigureScpiCommandTermination(vi, c.enable, c.termChar), c.status);
    ASSERT_EQ(kmc.GetIOAttribute(vi, VI_ATTR_TERMCHAR_EN, &state), VI_SUCCESS);
    EXPECT_EQ(state, c.enabledAfter);
    ASSERT_EQ(kmc.GetIOAttribute(vi, VI_ATTR_TERMCHAR, &state), VI_SUCCESS);
    EXPECT_EQ(state, c.charAfter);
  }

  // Another driver session's I/O session keeps its own attributes.
  const ViSession otherIo = kmc.GetIOSession(Open(kResource));
  // Writes a single byte into the 8-byte state. Comparing the whole variable works because the
  // loop's last value, 13, left the upper bytes at 0.
  ASSERT_EQ(viGetAttribute(otherIo, VI_ATTR_TERMCHAR, &state), VI_SUCCESS);
  EXPECT_EQ(state, uint64_t{'\n'});
}

}  // namespace
}  // namespace kmctest
