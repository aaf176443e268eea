// The body of a Declarations list (the includer has <typeinfo>): included after a host
// header, it names every function the export tables give an export (rows without one are
// skipped) with its type.

#define ZN_DECL(fn) {#fn, typeid(fn).name()},
#define ZN_DECL_EXPORT(name) ZN_DECL(name)
#define ZN_DECL_ROUTED(name) ZN_DECL(name)
#define ZN_DECL_ROUTED_PM(name) ZN_DECL(name)
#define ZN_DECL_EARLIER(name) ZN_DECL(name)
#define ZN_DECL_NONE(name)
#define ZN_GENERIC(form, name, R, fail, params, args) ZN_DECL(name)
#define ZN_GENERIC_VOID(form, name, params, args) ZN_DECL(name)
#define ZN_OP(form, exp, name, def, fail, codes) ZN_DECL_##exp(name)
#define ZN_OP_BODY ZN_OP
#include "framework/exports/generic.def"
#include "framework/exports/pow.def"
#include "framework/exports/load.def"
#include "framework/exports/dmm.def"
#include "framework/exports/io.def"
#include "framework/exports/sig.def"
#include "framework/exports/ana.def"
#include "framework/exports/pm.def"
#include "framework/exports/dso.def"
ZN_DECL(GetAllWrapperObjects)
ZN_DECL(ZnControl)
#undef ZN_OP
#undef ZN_OP_BODY
#undef ZN_GENERIC
#undef ZN_GENERIC_VOID
#undef ZN_DECL_EXPORT
#undef ZN_DECL_ROUTED
#undef ZN_DECL_ROUTED_PM
#undef ZN_DECL_EARLIER
#undef ZN_DECL_NONE
#undef ZN_DECL
