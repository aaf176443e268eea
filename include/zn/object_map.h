// The host's map from instrument kind to object handle, filled by GetAllWrapperObjects.
#pragma once
#include <map>
#include "platform/cobject.h"

using CObject = zn::CObject;
using WrapperObjectMap = std::map<int, CObject*>;
