/* The request of ZnControl: a function name and four arguments, passed through. */
#pragma once
#include <stdint.h>

struct ZnControlArgs {
  const char* name;
  intptr_t arg1;
  intptr_t arg2;
  intptr_t arg3;
  intptr_t arg4;
};
