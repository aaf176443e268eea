// What a VISA session is on the hub: its interface type (from the resource), its
// attributes with their standard sizes and defaults, and reads that end the way the
// session's termination attributes say. Shared by libvisa.so and the KMC driver, so
// that the driver's raw reads behave like viRead on its I/O session.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "sim/hub/hub.h"

namespace znsim::visa {

// VI_INTF_* by the resource's prefix, case-insensitive: ASRL or COM serial, GPIB, USB;
// every other resource counts as TCPIP.
uint16_t InterfaceType(const std::string& resource);
bool IsSerialResource(const std::string& resource);

// An attribute as viGetAttribute writes it: size in bytes is its VISA type's size.
// VI_ERROR_NSUP_ATTR for an attribute the session does not have, VI_ERROR_INV_OBJECT
// for a closed session.
int32_t GetAttribute(uint32_t session, uint32_t attr, uint64_t& value, size_t& size);
// VI_ERROR_ATTR_READONLY, VI_ERROR_NSUP_ATTR or VI_ERROR_NSUP_ATTR_STATE when refused.
int32_t SetAttribute(uint32_t session, uint32_t attr, uint64_t value);

// A read of at most count bytes: it stops after the termination character when
// VI_ATTR_TERMCHAR_EN is on or (serial) VI_ATTR_ASRL_END_IN is VI_ASRL_END_TERMCHAR.
// Status: VI_SUCCESS_TERM_CHAR, VI_SUCCESS_MAX_CNT (count bytes, no terminator),
// VI_SUCCESS (less, nothing more pending), VI_ERROR_TMO (nothing pending) or
// VI_ERROR_INV_OBJECT. A fault's short read caps the bytes taken.
int32_t ReadTerminated(uint32_t session, size_t count, std::string& out, const Fault* fault = nullptr);
// The same without any termination: up to count bytes of whatever is pending.
int32_t ReadRaw(uint32_t session, size_t count, std::string& out, const Fault* fault = nullptr);

// Discards whatever the session's instrument has queued for reading.
int32_t DiscardInput(uint32_t session);

}  // namespace znsim::visa
