/*
 * Reports TraceBuffers' layout and ZN_TEXT_BUFFER as a C compiler sees them.
 */
#include "header_c_check.h"

#include "zn_wrapper.h"

size_t ZnIfCTraceBuffersSize(void) { return sizeof(TraceBuffers); }
size_t ZnIfCTraceCurrentOffset(void) { return offsetof(TraceBuffers, current); }
int ZnIfCTextBuffer(void) { return ZN_TEXT_BUFFER; }
