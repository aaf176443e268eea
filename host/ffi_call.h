// Calls an export through libffi with the argument types its signature gives.
#pragma once
#include <string>

#include "host/call_args.h"
#include "host/signatures.h"

namespace zn::host {

// Calls fn and returns its result as printed: a decimal for i32 and u32, "void",
// "null" or 0x<hex> for ptr, the shortest round-trip text for f64.
bool CallExport(void* fn, const Signature& sig, CallArgs& args, std::string& result, std::string& error);

}  // namespace zn::host
