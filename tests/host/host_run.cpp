/*
 * Runs the host as a child process and returns its exit code and all it wrote. RunHost puts the
 * three standard streams on temporary files, not pipes, so a child with much output cannot block
 * on a parent that is only waiting for it.
 */
#include "host_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace zn::host::test {
namespace {

// A temporary file, removed when this goes away.
struct TempFile {
  std::string path;
  int fd = -1;
  TempFile() {
    // A writable array, because mkstemp replaces the X characters in place.
    char name[] = "/tmp/zn-host-test-XXXXXX";
    fd = mkstemp(name);
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    path = name;
  }
  ~TempFile() {
    if (fd >= 0) close(fd);
    unlink(path.c_str());
  }
};

}  // namespace

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A final newline adds no empty entry: "a\nb\n" gives two lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

HostRun RunHost(const std::vector<std::string>& args, const std::string& input, const std::vector<std::string>& env) {
  TempFile in, out, err;
  if (write(in.fd, input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
    throw std::runtime_error("cannot write the host's input");
  }
  // The child shares this file offset; without the rewind it would start at the end and read
  // nothing.
  lseek(in.fd, 0, SEEK_SET);

  std::vector<std::string> argStore{HostExe()};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The added entries replace inherited ones of the same name.
  std::vector<std::string> envStore(env.begin(), env.end());
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    // The "=" is compared too, so an added "AB=1" replaces "AB=2" but not "ABC=2".
    for (const auto& added : env) replaced |= added.compare(0, name.size() + 1, name + "=") == 0;
    if (!replaced) envStore.push_back(entry);
  }
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.fd, 0);
  posix_spawn_file_actions_adddup2(&actions, out.fd, 1);
  posix_spawn_file_actions_adddup2(&actions, err.fd, 2);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start zn-host");
  int status = 0;
  waitpid(pid, &status, 0);

  HostRun run;
  // Death by a signal gives 128 plus its number, 139 for signal 11, which cannot be mistaken for
  // the host's codes 1 to 3.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = ReadFile(out.path);
  run.err = ReadFile(err.path);
  return run;
}

}  // namespace zn::host::test
