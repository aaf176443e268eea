// Runs zn-host as a child process and captures what it prints.
#pragma once
#include <string>
#include <vector>

namespace zn::host::test {

struct HostRun {
  int exitCode = -1;  // 128 + signal when the host was killed by one
  std::string out;
  std::string err;
};

// Runs zn-host with args; input is its standard input; env adds NAME=value entries.
HostRun RunHost(const std::vector<std::string>& args, const std::string& input = "",
                const std::vector<std::string>& env = {});

// The lines of text (without their '\n').
std::vector<std::string> Lines(const std::string& text);
std::string ReadFile(const std::string& path);

// Build paths passed in by CMake.
inline const char* HostExe() { return ZN_HOST_EXE; }
inline const char* TestLib() { return ZN_HOST_TESTLIB; }
inline std::string Script(const std::string& name) { return std::string(ZN_HOST_SCRIPTS) + "/" + name; }

}  // namespace zn::host::test
