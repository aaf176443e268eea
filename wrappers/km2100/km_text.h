// Name comparisons of the KM wrappers (without regard to letter case) and the readiness
// rule every operation starts with.
#pragma once
#include <initializer_list>

#include "platform/shell_strings.h"

namespace zn::km {

inline bool EqualsNoCase(const char* text, const char* word) { return text && StrCmpIA(text, word) == 0; }

inline bool AnyNoCase(const char* text, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (EqualsNoCase(text, w)) return true;
  return false;
}

}  // namespace zn::km

// Without a driver module and a session: -201, the last status unchanged.
#define ZN_READY_OR_REFUSE \
  if (!Ready()) return StatusNotReady
