// The objects this library created. A handle from the host is trusted only when it is
// one of them; anything else is treated as a null handle.
#pragma once
#include "framework/form.h"
#include "platform/cobject.h"

ZN_FORM_BEGIN

// The registry lives from the library's start to its stop.
void OpenLibraryRegistry();
void CloseLibraryRegistry();

// The object when this library created it and has not deleted it, else null.
CObject* LibraryObject(const void* handle);
void RegisterLibraryObject(CObject* object);
void UnregisterLibraryObject(CObject* object);

ZN_FORM_END
