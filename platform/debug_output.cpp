#include "platform/debug_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/hooks.h"
#include "platform/text.h"

namespace zn {
namespace {

std::mutex g_fileMutex;

// The file is opened for every line so that a test can move or remove it freely.
void AppendToCaptureFile(const std::wstring& line) {
  const char* path = std::getenv("ZN_DEBUG_OUTPUT");
  if (!path || !*path) return;
  const std::string utf8 = Utf8FromWide(line);
  // One lock spans open to close, so a line needing several writes is not mixed with another
  // thread's.
  std::lock_guard<std::mutex> lock(g_fileMutex);
  const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) return;
  const char* p = utf8.data();
  size_t left = utf8.size();
  while (left > 0) {
    const ssize_t n = write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  close(fd);
}

void Emit(const std::wstring& line) {
  if (const hooks::HubHooks* hub = hooks::Hub(); hub && hub->debug) hub->debug(line.c_str());
  AppendToCaptureFile(line);
}

}  // namespace

void OutputDebugStringW(const wchar_t* text) {
  if (text) Emit(text);
}

void OutputDebugStringA(const char* text) {
  if (text) Emit(WideFromAnsi(text));
}

bool DebugOutputWanted() {
  const char* path = std::getenv("ZN_DEBUG_OUTPUT");
  if (path && *path) return true;
  const hooks::HubHooks* hub = hooks::Hub();
  return hub && hub->debug && (!hub->debugWanted || hub->debugWanted() != 0);
}

}  // namespace zn
