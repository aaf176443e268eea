// A model DLL reached through ZnControl: its two functions journal their arguments and
// return a value computed from them. Built per model name (MODEL_FILE, FIRST_NAME,
// SECOND_NAME), and without the second function (MODEL_OMIT_SECOND).
#include <cstdint>
#include <string>

#include "sim/hub/call.h"

#define MODEL_API extern "C" __attribute__((visibility("default")))
#define MODEL_STR2(x) #x
#define MODEL_STR(x) MODEL_STR2(x)

namespace {

int32_t Journal(const char* function, uint32_t vi, std::string args, int32_t result) {
  znsim::JournalEntry e = znsim::CallEntry(znsim::Road::Model, MODEL_FILE, function, vi);
  e.args = std::move(args);
  return znsim::Finish(e, result);
}

}  // namespace

MODEL_API int32_t FIRST_NAME(uint32_t vi, intptr_t a, intptr_t b) {
  return Journal(MODEL_STR(FIRST_NAME), vi, std::to_string(a) + "," + std::to_string(b),
                 static_cast<int32_t>(a - b + vi));
}

#ifndef MODEL_OMIT_SECOND
MODEL_API int32_t SECOND_NAME(uint32_t vi, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  return Journal(MODEL_STR(SECOND_NAME), vi,
                 std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + "," + std::to_string(d),
                 static_cast<int32_t>(a * 1000 + b * 100 + c * 10 + d));
}
#endif
