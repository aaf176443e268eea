// Compiled as C: proves the host header builds in a C translation unit.
#pragma once
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif
size_t ZnIfCTraceBuffersSize(void);
size_t ZnIfCTraceCurrentOffset(void);
int ZnIfCTextBuffer(void);
#ifdef __cplusplus
}
#endif
