/* The argument codes of the instrument-class export tables and the C types they stand
 * for, with the helpers that turn a row's code list into a parameter list. C and C++. */
#pragma once
#include <stdint.h>

/* The pair of caller text buffers that a trace read fills, voltage first. */
struct TraceBuffers {
  char* voltage;
  char* current;
};
#ifndef __cplusplus
typedef struct TraceBuffers TraceBuffers;
#endif

/* t: text read by the operation; o: caller buffer for a text answer; io: caller buffer
 * holding its capacity as decimal text on entry and the answer on return; i: 32-bit
 * integer; p: address of an integer a getter fills; v: a value no wrapper reads (wide
 * enough for a pointer); f: 32-bit float by value; tb: the trace buffer pair. */
#define ZN_T_t const char*
#define ZN_T_o char*
#define ZN_T_io char*
#define ZN_T_i int
#define ZN_T_p int*
#define ZN_T_v intptr_t
#define ZN_T_f float
#define ZN_T_tb TraceBuffers*

#define ZN_CODE_CAT_(a, b) a##b
#define ZN_CODE_CAT(a, b) ZN_CODE_CAT_(a, b)
#define ZN_CODE_COUNT_(a1, a2, a3, a4, a5, a6, a7, a8, n, ...) n
#define ZN_CODE_COUNT(...) ZN_CODE_COUNT_(__VA_ARGS__ __VA_OPT__(, ) 8, 7, 6, 5, 4, 3, 2, 1, 0)

/* Types only: (t, o) -> const char*, char* */
#define ZN_CODE_TYPES_0()
#define ZN_CODE_TYPES_1(a) ZN_T_##a
#define ZN_CODE_TYPES_2(a, b) ZN_T_##a, ZN_T_##b
#define ZN_CODE_TYPES_3(a, b, c) ZN_CODE_TYPES_2(a, b), ZN_T_##c
#define ZN_CODE_TYPES_4(a, b, c, d) ZN_CODE_TYPES_3(a, b, c), ZN_T_##d
#define ZN_CODE_TYPES_5(a, b, c, d, e) ZN_CODE_TYPES_4(a, b, c, d), ZN_T_##e
#define ZN_CODE_TYPES_6(a, b, c, d, e, f) ZN_CODE_TYPES_5(a, b, c, d, e), ZN_T_##f
#define ZN_CODE_TYPES_7(a, b, c, d, e, f, g) ZN_CODE_TYPES_6(a, b, c, d, e, f), ZN_T_##g
#define ZN_CODE_TYPES_8(a, b, c, d, e, f, g, h) ZN_CODE_TYPES_7(a, b, c, d, e, f, g), ZN_T_##h
#define ZN_CODE_TYPES(...) ZN_CODE_CAT(ZN_CODE_TYPES_, ZN_CODE_COUNT(__VA_ARGS__))(__VA_ARGS__)

/* Named parameters: (t, o) -> const char* a1, char* a2 */
#define ZN_CODE_PARAMS_0()
#define ZN_CODE_PARAMS_1(a) ZN_T_##a a1
#define ZN_CODE_PARAMS_2(a, b) ZN_CODE_PARAMS_1(a), ZN_T_##b a2
#define ZN_CODE_PARAMS_3(a, b, c) ZN_CODE_PARAMS_2(a, b), ZN_T_##c a3
#define ZN_CODE_PARAMS_4(a, b, c, d) ZN_CODE_PARAMS_3(a, b, c), ZN_T_##d a4
#define ZN_CODE_PARAMS_5(a, b, c, d, e) ZN_CODE_PARAMS_4(a, b, c, d), ZN_T_##e a5
#define ZN_CODE_PARAMS_6(a, b, c, d, e, f) ZN_CODE_PARAMS_5(a, b, c, d, e), ZN_T_##f a6
#define ZN_CODE_PARAMS_7(a, b, c, d, e, f, g) ZN_CODE_PARAMS_6(a, b, c, d, e, f), ZN_T_##g a7
#define ZN_CODE_PARAMS_8(a, b, c, d, e, f, g, h) ZN_CODE_PARAMS_7(a, b, c, d, e, f, g), ZN_T_##h a8
#define ZN_CODE_PARAMS(...) ZN_CODE_CAT(ZN_CODE_PARAMS_, ZN_CODE_COUNT(__VA_ARGS__))(__VA_ARGS__)

/* The matching argument names: (t, o) -> a1, a2 */
#define ZN_CODE_NAMES_0
#define ZN_CODE_NAMES_1 a1
#define ZN_CODE_NAMES_2 a1, a2
#define ZN_CODE_NAMES_3 a1, a2, a3
#define ZN_CODE_NAMES_4 a1, a2, a3, a4
#define ZN_CODE_NAMES_5 a1, a2, a3, a4, a5
#define ZN_CODE_NAMES_6 a1, a2, a3, a4, a5, a6
#define ZN_CODE_NAMES_7 a1, a2, a3, a4, a5, a6, a7
#define ZN_CODE_NAMES_8 a1, a2, a3, a4, a5, a6, a7, a8
#define ZN_CODE_NAMES(...) ZN_CODE_CAT(ZN_CODE_NAMES_, ZN_CODE_COUNT(__VA_ARGS__))

/* Applied to a row's code list, written `ZN_SIG_TYPES codes`: */
#define ZN_SIG_TYPES(...) (ZN_CODE_TYPES(__VA_ARGS__))
#define ZN_SIG_CALL(...) (ZN_CODE_NAMES(__VA_ARGS__))
/* the export's parameters: the object handle, then the row's */
#define ZN_SIG_HANDLE(...) (ZnHandle handle __VA_OPT__(, ) ZN_CODE_PARAMS(__VA_ARGS__))
/* the meter family's: the instrument kind, the handle, then the row's */
#define ZN_SIG_KIND_HANDLE(...) (int kind, ZnHandle handle __VA_OPT__(, ) ZN_CODE_PARAMS(__VA_ARGS__))

/* The object handle as the exports take it. */
#ifdef __cplusplus
namespace zn {
class CObject;
}
typedef zn::CObject* ZnHandle;
#else
typedef void* ZnHandle;
#endif
