// The forwarding pattern of every export: a null handle, a handle this library did not
// create, or one of another family gives the family's fail value and calls nothing; no
// exception ever leaves an export.
#pragma once
#include "framework/exports/table_filters.h"
#include "framework/form.h"
#include "framework/object_registry.h"
#include "platform/cobject.h"
#include "zn/arg_codes.h"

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

// A family export: the handle, then the row's arguments, passed to the operation of the
// same name of Base.
#define ZN_FORWARD_EXPORT(Base, name, fail, codes)                                          \
  ZN_API int name ZN_SIG_HANDLE codes {                                                     \
    return ::zn::ZN_FORM_NS::Forward<Base>(handle, fail,                                    \
                                           [&](Base& o) { return o.name ZN_SIG_CALL codes; }); \
  }
// The same for a meter export that does not read the kind before the handle.
#define ZN_FORWARD_EXPORT_KIND_IGNORED(Base, name, fail, codes)                             \
  ZN_API int name ZN_SIG_KIND_HANDLE codes {                                                \
    (void)kind;                                                                             \
    return ::zn::ZN_FORM_NS::Forward<Base>(handle, fail,                                    \
                                           [&](Base& o) { return o.name ZN_SIG_CALL codes; }); \
  }
