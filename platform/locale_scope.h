// Private to the platform layer: the C locale, and a guard that makes it the calling
// thread's locale for a scope.
#pragma once
#include <locale.h>

namespace zn {

locale_t CLocaleHandle();  // created once, never freed

class CLocaleScope {
 public:
  CLocaleScope() : previous_(uselocale(CLocaleHandle())) {}
  ~CLocaleScope() { uselocale(previous_); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t previous_;
};

}  // namespace zn
