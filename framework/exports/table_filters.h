// Filters that pick the rows of an export table (generic.def and the family tables) that
// apply to the form being built.
#pragma once
#include "framework/form.h"

// Form column: BOTH, NEWER_ONLY (newer form only), EARLIER_ONLY.
#define ZN_FORM_BOTH(...) __VA_ARGS__
#if ZN_FORM_NEWER
#define ZN_FORM_NEWER_ONLY(...) __VA_ARGS__
#define ZN_FORM_EARLIER_ONLY(...)
#else
#define ZN_FORM_NEWER_ONLY(...)
#define ZN_FORM_EARLIER_ONLY(...) __VA_ARGS__
#endif

// Export column of the family tables: which rows have an export in this form.
#define ZN_EXPORT_EXPORT(...) __VA_ARGS__
#define ZN_EXPORT_ROUTED(...) __VA_ARGS__
#define ZN_EXPORT_ROUTED_PM(...) __VA_ARGS__
#define ZN_EXPORT_EARLIER(...) ZN_FORM_EARLIER_ONLY(__VA_ARGS__)
#define ZN_EXPORT_NONE(...)
#define ZN_IF_EXPORTED(form, exp, ...) ZN_FORM_##form(ZN_EXPORT_##exp(__VA_ARGS__))

// The meter rows that power sources and loads carry as well (the kind-routed ones).
#define ZN_ROUTED_ROUTED(...) __VA_ARGS__
#define ZN_ROUTED_ROUTED_PM(...) __VA_ARGS__
#define ZN_ROUTED_EXPORT(...)
#define ZN_ROUTED_EARLIER(...)
#define ZN_ROUTED_NONE(...)
