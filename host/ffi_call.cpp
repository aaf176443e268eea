/*
 * Calls a function whose C type is known only at run time. CallExport translates the signature
 * into libffi type descriptors, pairs them with the addresses from CallArgs, makes the call and
 * turns the raw result into text. The arguments must have been parsed successfully against the
 * same signature beforehand.
 */
#include "host/ffi_call.h"

#include <ffi.h>

#include <cinttypes>
#include <cstdio>
#include <vector>

#include "host/text_codec.h"

namespace zn::host {
namespace {

ffi_type* FfiParam(ParamType t) {
  switch (t) {
    case ParamType::Kind:
    case ParamType::I32: return &ffi_type_sint32;
    case ParamType::U32: return &ffi_type_uint32;
    case ParamType::U16: return &ffi_type_uint16;
    case ParamType::I64: return &ffi_type_sint64;
    case ParamType::F64: return &ffi_type_double;
    case ParamType::F32: return &ffi_type_float;
    // Covers handles, texts, buffers and out-pointers, the same types that CallArgs passes from
    // Arg::pointer. A new scalar type needs its own case, or it would be described as a pointer.
    default: return &ffi_type_pointer;
  }
}

ffi_type* FfiRet(RetType t) {
  switch (t) {
    case RetType::I32: return &ffi_type_sint32;
    case RetType::U32: return &ffi_type_uint32;
    case RetType::Void: return &ffi_type_void;
    case RetType::Ptr: return &ffi_type_pointer;
    case RetType::F64: return &ffi_type_double;
  }
  return &ffi_type_void;
}

}  // namespace

bool CallExport(void* fn, const Signature& sig, CallArgs& args, std::string& result, std::string& error) {
  std::vector<ffi_type*> types;
  for (ParamType p : sig.params) types.push_back(FfiParam(p));
  std::vector<void*> values = args.ValueAddresses();
  // libffi takes no count for the value array, so a shorter one would be read past its end.
  if (values.size() != types.size()) {
    error = "internal: argument count mismatch";
    return false;
  }
  ffi_cif cif;
  if (ffi_prep_cif(&cif, FFI_DEFAULT_ABI, static_cast<unsigned>(types.size()), FfiRet(sig.ret),
                   types.empty() ? nullptr : types.data()) != FFI_OK) {
    error = "libffi cannot prepare the call";
    return false;
  }
  // Integral results narrower than a register come back widened to ffi_arg.
  union {
    ffi_arg integral;
    void* pointer;
    double real;
  } rvalue{};
  ffi_call(&cif, FFI_FN(fn), &rvalue, values.empty() ? nullptr : values.data());
  char text[32];
  switch (sig.ret) {
    case RetType::I32:
      // The cast keeps the low 32 bits and restores the sign: 0xFFFFFFFF prints as -1 here and as
      // 4294967295 for U32.
      result = std::to_string(static_cast<int32_t>(rvalue.integral));
      break;
    case RetType::U32:
      result = std::to_string(static_cast<uint32_t>(rvalue.integral));
      break;
    case RetType::Void:
      result = "void";
      break;
    case RetType::Ptr:
      if (rvalue.pointer == nullptr) {
        result = "null";
      } else {
        std::snprintf(text, sizeof text, "0x%" PRIxPTR, reinterpret_cast<uintptr_t>(rvalue.pointer));
        result = text;
      }
      break;
    case RetType::F64:
      result = FormatDouble(rvalue.real);
      break;
  }
  return true;
}

}  // namespace zn::host
