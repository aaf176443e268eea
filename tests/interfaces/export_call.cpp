#include "export_call.h"

#include <ffi.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace iftest {

CallArgs::CallArgs(const char* codes) : codes_(codes) {
  for (const char* c = codes; *c; ++c) {
    auto slot = std::make_unique<Slot>();
    slot->code = *c;
    slot->buffer.fill(kCanary);
    slot->second.fill(kCanary);
    if (*c == 'x') std::memcpy(slot->buffer.data(), "64", 3);  // the capacity protocol
    slot->initial = slot->buffer;
    slot->integer = 3 + static_cast<int>(slots_.size());
    slot->pair = {reinterpret_cast<char*>(slot->buffer.data()), reinterpret_cast<char*>(slot->second.data())};
    switch (*c) {
      case 'o': case 'x': case 'p': slot->pointer = slot->buffer.data(); break;
      case 'b': slot->pointer = &slot->pair; break;
      // A value nobody reads may carry a pointer: a canary buffer shows a write through it.
      case 'v': slot->value = reinterpret_cast<intptr_t>(slot->buffer.data()); break;
      case 't': case 'i': case 'f': break;
      default: throw std::invalid_argument(std::string("unknown argument code ") + *c);
    }
    slots_.push_back(std::move(slot));
  }
}

bool CallArgs::Untouched() const {
  for (const auto& slot : slots_) {
    if (slot->buffer != slot->initial) return false;
    for (unsigned char byte : slot->second)
      if (byte != kCanary) return false;
    // A callee that swaps the pointers inside the pair is caught here, even if it writes to
    // neither buffer.
    if (slot->pair.voltage != reinterpret_cast<char*>(slot->buffer.data()) ||
        slot->pair.current != reinterpret_cast<char*>(slot->second.data()))
      return false;
  }
  return true;
}

std::vector<intptr_t> CallArgs::Words() const {
  std::vector<intptr_t> words;
  for (const auto& slot : slots_) {
    switch (slot->code) {
      case 't': words.push_back(reinterpret_cast<intptr_t>(slot->text)); break;
      case 'i': words.push_back(slot->integer); break;
      case 'f': {
        uint32_t bits;
        std::memcpy(&bits, &slot->real, sizeof bits);
        words.push_back(static_cast<intptr_t>(bits));
        break;
      }
      case 'v': words.push_back(slot->value); break;
      default: words.push_back(reinterpret_cast<intptr_t>(slot->pointer)); break;
    }
  }
  return words;
}

// Returns addresses inside the slots, in code order. Each slot is allocated on its own, so these
// addresses stay good when the vector of slots grows.
std::vector<void*> CallArgs::Values() {
  std::vector<void*> values;
  for (auto& slot : slots_) {
    switch (slot->code) {
      case 't': values.push_back(&slot->text); break;
      case 'i': values.push_back(&slot->integer); break;
      case 'f': values.push_back(&slot->real); break;
      case 'v': values.push_back(&slot->value); break;
      default: values.push_back(&slot->pointer); break;
    }
  }
  return values;
}

namespace {

ffi_type* TypeOf(char code) {
  switch (code) {
    case 'i': return &ffi_type_sint32;
    case 'f': return &ffi_type_float;
    // An intptr_t has no libffi type of its own, so the integer type of the same width is chosen.
    case 'v': return sizeof(intptr_t) == 8 ? &ffi_type_sint64 : &ffi_type_sint32;
    default: return &ffi_type_pointer;
  }
}

}  // namespace

int CallExport(void* fn, bool kindFirst, int kind, ZnHandle handle, CallArgs& args) {
  std::vector<ffi_type*> types;
  std::vector<void*> values;
  // The kind goes in front of the handle in both lists; types and values must stay in step, entry
  // for entry.
  if (kindFirst) {
    types.push_back(&ffi_type_sint32);
    values.push_back(&kind);
  }
  types.push_back(&ffi_type_pointer);
  values.push_back(&handle);
  for (const char* c = args.Codes(); *c; ++c) types.push_back(TypeOf(*c));
  for (void* v : args.Values()) values.push_back(v);

  ffi_cif cif;
  if (ffi_prep_cif(&cif, FFI_DEFAULT_ABI, static_cast<unsigned>(types.size()), &ffi_type_sint32, types.data()) !=
      FFI_OK)
    throw std::runtime_error("ffi_prep_cif failed");
  // libffi widens a small integer result to a full ffi_arg, so an int here could be overrun. The
  // cast below takes the low 32 bits back.
  ffi_arg result = 0;
  ffi_call(&cif, FFI_FN(fn), &result, values.data());
  return static_cast<int>(static_cast<int32_t>(result));
}

}  // namespace iftest
