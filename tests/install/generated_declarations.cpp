// Built against the generated header only: the build folder's host_include comes first on
// the include path and nothing of the source tree's include/ is reached.
#include <zn_wrapper.h>

#include <typeinfo>

#include "install/declarations.h"

namespace installtest {

Declarations GeneratedHeaderDeclarations() {
  return {
#include "install/declaration_rows.h"
  };
}

}  // namespace installtest
