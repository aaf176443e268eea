// The framework is one source built twice: the newer form (KM libraries) and the earlier
// form (general and oscilloscope libraries), each in its own namespace so that an object
// of one form can never pass for an object of the other.
#pragma once

#ifndef ZN_FORM_NEWER
#error "build the framework with ZN_FORM_NEWER=1 (newer form) or ZN_FORM_NEWER=0 (earlier form)"
#endif

#if ZN_FORM_NEWER
#define ZN_FORM_NS newer
#else
#define ZN_FORM_NS earlier
#endif

#define ZN_FORM_BEGIN \
  namespace zn {      \
  namespace ZN_FORM_NS {
#define ZN_FORM_END \
  }                 \
  }
