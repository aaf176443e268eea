// The IviScope attribute functions, on the simulated instrument's attributes; 1050322
// gives the driver session's VISA session.
#include <cstring>

#include "sim/tkdpo2k_driver/driver_call.h"

using namespace znsim;
using namespace znsim::tkdpo2k;

// A null value is journaled as null and refused inside the call, so a planned fault or a closed
// session is reported ahead of it.
extern "C" ViStatus tkdpo2k_SetAttributeViString(ViSession vi, const char* name, ViAttr attr, const char* value) {
  return OnScope("tkdpo2k_SetAttributeViString", vi, NameArgs(name, attr) + " value=" + Quoted(value),
                   [&](dpo::DpoScope& s, JournalEntry&) { return value ? s.SetString(name, attr, value) : kNullPointer; });
}

// IVI rules: at most size - 1 characters and a NUL; a size of 0 asks for the size needed.
extern "C" ViStatus tkdpo2k_GetAttributeViString(ViSession vi, const char* name, ViAttr attr, ViInt32 size,
                                                 char* value) {
  // A positive result is the buffer size needed, not an error; Done keeps only negative statuses
  // as the last error.
  return OnScope("tkdpo2k_GetAttributeViString", vi, NameArgs(name, attr) + " size=" + std::to_string(size),
                   [&](dpo::DpoScope& s, JournalEntry& e) -> int32_t {
                     // A null value is accepted when size is 0 or less, since nothing is written
                     // then.
                     if (size > 0 && !value) return kNullPointer;
                     dpo::AttrValue got;
                     if (int32_t status = s.GetAttribute(name, attr, dpo::AttrType::String, got)) return status;
                     // The journal gets the whole text, even when the caller's buffer receives a
                     // cut one or only the size is asked for.
                     e.reply = got.text;
                     // For the text CH1 this returns 4: three characters and the NUL.
                     if (size <= 0) return static_cast<int32_t>(got.text.size() + 1);
                     // With size 3 and the text CH1, n is min(3, 2) = 2, so the caller gets CH and
                     // a NUL. The text is cut without a warning status.
                     const size_t n = std::min(got.text.size(), static_cast<size_t>(size - 1));
                     std::memcpy(value, got.text.data(), n);
                     value[n] = '\0';
                     return 0;
                   });
}

extern "C" ViStatus tkdpo2k_GetAttributeViSession(ViSession vi, const char* name, ViAttr attr, ViSession* value) {
  return OnScope("tkdpo2k_GetAttributeViSession", vi, NameArgs(name, attr),
                   [&](dpo::DpoScope&, JournalEntry& e) -> int32_t {
                     if (!value) return kNullPointer;
                     // This getter answers one attribute by itself and does not ask the
                     // instrument, so any other id is refused here.
                     if (attr != kIoSessionAttr) return dpo::kInvalidAttribute;
                     // The attribute belongs to the session as a whole: a null or empty name
                     // passes, a channel name is refused.
                     if (name && *name) return dpo::kUnknownChannel;
                     *value = VisaSessionOf(vi);
                     // The first successful call may open the VISA session; later calls return the
                     // same number as long as that one stays open.
                     e.reply = std::to_string(*value);
                     return 0;
                   });
}

extern "C" ViStatus tkdpo2k_SetAttributeViInt32(ViSession vi, const char* name, ViAttr attr, ViInt32 value) {
  return OnScope("tkdpo2k_SetAttributeViInt32", vi, NameArgs(name, attr) + " value=" + std::to_string(value),
                   [&](dpo::DpoScope& s, JournalEntry&) { return s.SetInt(name, attr, value); });
}

// The typed getters share one pattern: test the pointer, read into a local AttrValue of the
// requested type, and write the caller's variable only on status 0.
extern "C" ViStatus tkdpo2k_GetAttributeViInt32(ViSession vi, const char* name, ViAttr attr, ViInt32* value) {
  return OnScope("tkdpo2k_GetAttributeViInt32", vi, NameArgs(name, attr), [&](dpo::DpoScope& s, JournalEntry& e) -> int32_t {
    if (!value) return kNullPointer;
    dpo::AttrValue got;
    // Any nonzero status returns here, before *value is touched and before a reply is journaled.
    if (int32_t status = s.GetAttribute(name, attr, dpo::AttrType::Int32, got)) return status;
    *value = got.integer;
    e.reply = std::to_string(*value);
    return 0;
  });
}

// The value is journaled through Real, so the entry holds the shortest text that reads back as the
// same double.
extern "C" ViStatus tkdpo2k_SetAttributeViReal64(ViSession vi, const char* name, ViAttr attr, ViReal64 value) {
  return OnScope("tkdpo2k_SetAttributeViReal64", vi, NameArgs(name, attr) + " value=" + Real(value),
                   [&](dpo::DpoScope& s, JournalEntry&) { return s.SetReal(name, attr, value); });
}

extern "C" ViStatus tkdpo2k_GetAttributeViReal64(ViSession vi, const char* name, ViAttr attr, ViReal64* value) {
  return OnScope("tkdpo2k_GetAttributeViReal64", vi, NameArgs(name, attr), [&](dpo::DpoScope& s, JournalEntry& e) -> int32_t {
    if (!value) return kNullPointer;
    dpo::AttrValue got;
    // Asking for Real64 is what makes got.real the field to read below; the Int32 and Boolean
    // getters read got.integer.
    if (int32_t status = s.GetAttribute(name, attr, dpo::AttrType::Real64, got)) return status;
    *value = got.real;
    e.reply = Real(*value);
    return 0;
  });
}

extern "C" ViStatus tkdpo2k_SetAttributeViBoolean(ViSession vi, const char* name, ViAttr attr, ViBoolean value) {
  // The journal keeps the number as given: 5 is logged as value=5, while the instrument receives
  // true.
  return OnScope("tkdpo2k_SetAttributeViBoolean", vi, NameArgs(name, attr) + " value=" + std::to_string(value),
                   [&](dpo::DpoScope& s, JournalEntry&) {
                     // As an IVI driver takes a boolean: any nonzero value is VI_TRUE.
                     return s.SetBool(name, attr, value != 0);
                   });
}

extern "C" ViStatus tkdpo2k_GetAttributeViBoolean(ViSession vi, const char* name, ViAttr attr, ViBoolean* value) {
  return OnScope("tkdpo2k_GetAttributeViBoolean", vi, NameArgs(name, attr), [&](dpo::DpoScope& s, JournalEntry& e) -> int32_t {
    if (!value) return kNullPointer;
    dpo::AttrValue got;
    // A boolean comes back in the integer field of AttrValue, hence the cast from got.integer
    // below.
    if (int32_t status = s.GetAttribute(name, attr, dpo::AttrType::Boolean, got)) return status;
    *value = static_cast<ViBoolean>(got.integer);
    e.reply = std::to_string(*value);
    return 0;
  });
}
