// The test library's own exports, beside the families it is built with.
#pragma once
#include <cstdint>

#include "zn/arg_codes.h"

// What a recording object's operation returns.
inline constexpr int kIfReached = 777;

// Hooks (each -201 for a handle of no such object):
// ZnIf_TakeReached: the last operation a recording object reached as "class:operation"
//   into out; returns how many it reached, and forgets both.
// ZnIf_LastArgs: the arguments a recording object's last operation received, one word
//   each (a pointer's address, an integer's value, a float's bits) into out; returns how
//   many it received.
// ZnIf_LastFloat: the I/O recorder's last float operation: its first argument and the
//   bits of the float.
// ZnIf_MeterState: a meter's mapping type and its 64 bytes of thermocouple text.
// ZnIf_SetThermocouple: calls the meter's KorDMM_SetThermocouple (no export in the newer form).
// ZnIf_SetThrowing: makes a recording object's operations raise an error once reached.
// ZnIf_CallUnexported: calls one of the operations without an export by name (-202 for
//   a name it does not know).
using ZnIfTakeReachedFn = int (*)(ZnHandle, char* out, int capacity);
using ZnIfLastArgsFn = int (*)(ZnHandle, intptr_t* out, int capacity);
using ZnIfLastFloatFn = int (*)(ZnHandle, intptr_t* first, uint32_t* bits);
using ZnIfMeterStateFn = int (*)(ZnHandle, int* mapping, char* text64);
using ZnIfSetThermocoupleFn = int (*)(ZnHandle, const char* type);
using ZnIfSetThrowingFn = int (*)(ZnHandle, int on);
using ZnIfCallUnexportedFn = int (*)(ZnHandle, const char* name, char* buffer);
