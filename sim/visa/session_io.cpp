/*
 * Gives hub sessions their VISA behavior: typed attributes, and reads whose outcome is told as a
 * VISA status. A constant table drives the attributes: Lookup checks the session and finds the
 * row, Value supplies the current setting, and GetAttribute and SetAttribute add the size or the
 * checks on a new value. ReadTerminated takes its stop rule from the same settings and shares Read
 * with ReadRaw, which never stops early at a character. No state is kept here, so a changed
 * attribute counts from the next read on.
 */
#include "sim/visa/session_io.h"

#include <array>
#include <cctype>
#include <string_view>

#include "platform/visa.h"

namespace znsim::visa {

namespace {

// Only text is folded to upper case, so prefix must be given in capitals: "gpib0" matches "GPIB",
// but nothing with letters matches "gpib".
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// The attributes a session has. Values live in the hub's session attributes; one that
// was never set reads as its default.
struct AttributeRow {
  uint32_t id;
  size_t size;      // bytes viGetAttribute writes
  uint64_t deflt;
  uint64_t max;     // largest value viSetAttribute takes
  // On a session that is not serial, such an attribute is reported as unsupported, just like one
  // without a row.
  bool serialOnly;
  // Tested before max, so the limit of a read-only row has no effect.
  bool readOnly;
};

constexpr std::array<AttributeRow, 5> kAttributes = {{
    {VI_ATTR_INTF_TYPE, sizeof(ViUInt16), 0, 0xFFFF, false, true},  // default from the resource
    {VI_ATTR_TERMCHAR, sizeof(ViUInt8), '\n', 0xFF, false, false},
    {VI_ATTR_TERMCHAR_EN, sizeof(ViBoolean), VI_TRUE, VI_TRUE, false, false},
    {VI_ATTR_TMO_VALUE, sizeof(ViUInt32), 2000, 0xFFFFFFFF, false, false},
    {VI_ATTR_ASRL_END_IN, sizeof(ViUInt16), VI_ASRL_END_TERMCHAR, VI_ASRL_END_BREAK, true, false},
}};

const AttributeRow* FindRow(uint32_t attr) {
  for (const AttributeRow& row : kAttributes)
    if (row.id == attr) return &row;
  return nullptr;
}

// The row when the open session has the attribute; status otherwise.
int32_t Lookup(uint32_t session, uint32_t attr, const AttributeRow*& row) {
  Hub& hub = Hub::Get();
  // First, so that the resource is asked for only when the session is open.
  if (!hub.IsOpen(session)) return VI_ERROR_INV_OBJECT;
  row = FindRow(attr);
  if (!row || (row->serialOnly && !IsSerialResource(hub.ResourceOf(session)))) return VI_ERROR_NSUP_ATTR;
  return VI_SUCCESS;
}

uint64_t Value(uint32_t session, const AttributeRow& row) {
  if (row.id == VI_ATTR_INTF_TYPE) return InterfaceType(Hub::Get().ResourceOf(session));
  return Hub::Get().SessionAttr(session, row.id, row.deflt);
}

int32_t Read(uint32_t session, size_t count, bool stop, char term, std::string& out, const Fault* fault) {
  int32_t status = Hub::Get().ReadFrom(session, count, stop, term, out, fault);
  // Only the hub's own timeout code needs translating; other non-zero statuses pass through
  // unchanged.
  if (status != 0) return status == Hub::kTimeout ? VI_ERROR_TMO : status;
  // Tested before the count: "ABC\n" read with a count of 4 is both full and terminated, and
  // VI_SUCCESS_TERM_CHAR wins.
  if (stop && !out.empty() && out.back() == term) return VI_SUCCESS_TERM_CHAR;
  return out.size() == count ? VI_SUCCESS_MAX_CNT : VI_SUCCESS;
}

}  // namespace

uint16_t InterfaceType(const std::string& resource) {
  if (IsSerialResource(resource)) return VI_INTF_ASRL;
  if (StartsWithNoCase(resource, "GPIB")) return VI_INTF_GPIB;
  if (StartsWithNoCase(resource, "USB")) return VI_INTF_USB;
  return VI_INTF_TCPIP;
}

bool IsSerialResource(const std::string& resource) {
  return StartsWithNoCase(resource, "ASRL") || StartsWithNoCase(resource, "COM");
}

int32_t GetAttribute(uint32_t session, uint32_t attr, uint64_t& value, size_t& size) {
  const AttributeRow* row = nullptr;
  if (int32_t status = Lookup(session, attr, row); status != VI_SUCCESS) return status;
  value = Value(session, *row);
  size = row->size;
  return VI_SUCCESS;
}

int32_t SetAttribute(uint32_t session, uint32_t attr, uint64_t value) {
  const AttributeRow* row = nullptr;
  if (int32_t status = Lookup(session, attr, row); status != VI_SUCCESS) return status;
  if (row->readOnly) return VI_ERROR_ATTR_READONLY;
  // The value is unsigned, so an upper limit is enough; VI_ATTR_TERMCHAR_EN accepts just 0 and 1.
  if (value > row->max) return VI_ERROR_NSUP_ATTR_STATE;
  Hub::Get().SetSessionAttr(session, attr, value);
  return VI_SUCCESS;
}

int32_t ReadTerminated(uint32_t session, size_t count, std::string& out, const Fault* fault) {
  out.clear();
  Hub& hub = Hub::Get();
  if (!hub.IsOpen(session)) return VI_ERROR_INV_OBJECT;
  // Asking for nothing succeeds before the hub is read, so an empty queue causes no timeout.
  if (count == 0) return VI_SUCCESS;
  const bool serial = IsSerialResource(hub.ResourceOf(session));
  // FindRow's result is used without a null check, here and below, which relies on these three
  // attributes keeping their rows in kAttributes.
  const char term = static_cast<char>(Value(session, *FindRow(VI_ATTR_TERMCHAR)));
  // On a serial session, turning VI_ATTR_TERMCHAR_EN off is not enough to read past the
  // terminator: VI_ATTR_ASRL_END_IN defaults to VI_ASRL_END_TERMCHAR and has to be changed too.
  const bool stop = Value(session, *FindRow(VI_ATTR_TERMCHAR_EN)) != 0 ||
                    (serial && Value(session, *FindRow(VI_ATTR_ASRL_END_IN)) == VI_ASRL_END_TERMCHAR);
  return Read(session, count, stop, term, out, fault);
}

int32_t ReadRaw(uint32_t session, size_t count, std::string& out, const Fault* fault) {
  out.clear();
  if (!Hub::Get().IsOpen(session)) return VI_ERROR_INV_OBJECT;
  if (count == 0) return VI_SUCCESS;
  return Read(session, count, false, '\0', out, fault);
}

int32_t DiscardInput(uint32_t session) {
  Instrument* instrument = Hub::Get().InstrumentOf(session);
  if (!instrument) return VI_ERROR_INV_OBJECT;
  instrument->ClearOutput();
  return VI_SUCCESS;
}

}  // namespace znsim::visa
