// The forwarding pattern of every export: a null handle, a handle this library did not
// create, or one of another family gives the family's fail value and calls nothing; no
// exception ever leaves an export.
#pragma once
#include "framework/form.h"
#include "framework/object_registry.h"
#include "platform/cobject.h"

#define ZN_API extern "C" __attribute__((visibility("default")))

ZN_FORM_BEGIN

template <typename Base>
Base* CastHandle(const void* handle) {
  return dynamic_cast<Base*>(LibraryObject(handle));
}

template <typename Base, typename R, typename Call>
R Forward(const void* handle, R fail, Call&& call) noexcept {
  try {
    Base* object = CastHandle<Base>(handle);
    return object ? call(*object) : fail;
  } catch (...) {
    return fail;
  }
}

template <typename Base, typename Call>
void ForwardVoid(const void* handle, Call&& call) noexcept {
  try {
    if (Base* object = CastHandle<Base>(handle)) call(*object);
  } catch (...) {
  }
}

ZN_FORM_END

// Form filters for the export tables: BOTH, NEWER (newer form only), EARLIER.
#define ZN_FORM_BOTH(...) __VA_ARGS__
#if ZN_FORM_NEWER
#define ZN_FORM_NEWER_ONLY(...) __VA_ARGS__
#define ZN_FORM_EARLIER_ONLY(...)
#else
#define ZN_FORM_NEWER_ONLY(...)
#define ZN_FORM_EARLIER_ONLY(...) __VA_ARGS__
#endif
