// The names a shared library exports, as "nm -D --defined-only" lists them (versions cut).
#pragma once
#include <set>
#include <string>

namespace zntest {

std::set<std::string> DynamicSymbols(const std::string& path);

}  // namespace zntest
