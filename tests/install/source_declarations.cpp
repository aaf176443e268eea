#include "zn_wrapper.h"

#include <typeinfo>

#include "install/declarations.h"

namespace installtest {

Declarations SourceHeaderDeclarations() {
  return {
#include "install/declaration_rows.h"
  };
}

}  // namespace installtest
