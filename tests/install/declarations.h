// Every function a host header declares, by name, with the type of its prototype: built in
// one file against the source header and in another against the generated one, from the
// same export tables, so that the two lists can be compared.
#pragma once
#include <map>
#include <string>

namespace installtest {

using Declarations = std::map<std::string, std::string>;  // name -> type of the function

Declarations SourceHeaderDeclarations();
Declarations GeneratedHeaderDeclarations();

}  // namespace installtest
