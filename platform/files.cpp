#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/text.h"

namespace zn {
namespace {

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// One folder of the chain: fine when it is there already or could be made.
bool EnsureFolder(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  if (mkdir(path.c_str(), 0777) == 0) return true;
  return errno == EEXIST && IsDirectory(path);  // made by someone else meanwhile
}

BOOL MakeFolders(std::wstring_view wide) {
  std::string path = Utf8FromWide(wide);
  for (char& c : path)
    if (c == '\\') c = '/';
  // Only text before a separator becomes a folder: "/a//b/c.txt" tries "/a", then "/a//b", and
  // leaves "c.txt" alone. A path without separators creates nothing and still gives TRUE.
  for (size_t sep = path.find('/'); sep != std::string::npos; sep = path.find('/', sep + 1)) {
    if (sep == 0 || path[sep - 1] == '/') continue;  // the root, or an empty component
    if (!EnsureFolder(path.substr(0, sep))) return FALSE;
  }
  return TRUE;
}

}  // namespace

bool FileExists(const wchar_t* path) {
  return path && access(Utf8FromWide(path).c_str(), F_OK) == 0;
}

bool FileExists(const std::wstring& path) { return FileExists(path.c_str()); }

BOOL MakeSureDirectoryPathExists(const wchar_t* path) { return path ? MakeFolders(path) : FALSE; }

BOOL MakeSureDirectoryPathExists(const char* path) {
  return path ? MakeFolders(WideFromAnsi(path)) : FALSE;
}

bool ReadWholeFile(const std::wstring& path, std::string& bytes) {
  const int fd = open(Utf8FromWide(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string data;
  char chunk[65536];
  bool ok = true;
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n > 0) {
      data.append(chunk, static_cast<size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      ok = false;
      break;
    }
  }
  close(fd);
  // The caller's string is replaced only after a complete read, so a failure leaves its old
  // contents.
  if (ok) bytes = std::move(data);
  return ok;
}

bool ReadFileUpTo(const std::wstring& path, size_t maxBytes, std::string& bytes) {
  const int fd = open(Utf8FromWide(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  std::string data;
  char chunk[65536];
  bool ok = true;
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n > 0) {
      if (static_cast<size_t>(n) > maxBytes - data.size()) {
        ok = false;
        break;
      }
      data.append(chunk, static_cast<size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      ok = false;
      break;
    }
  }
  close(fd);
  if (ok) bytes = std::move(data);
  return ok;
}

bool WriteWholeFile(const std::wstring& path, const void* data, size_t size) {
  // Null data is accepted with size 0, which creates an empty file or empties an existing one.
  if (!data && size > 0) return false;
  const int fd = open(Utf8FromWide(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const char* p = static_cast<const char*>(data);
  bool ok = true;
  while (size > 0) {
    const ssize_t n = write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += n;
    size -= static_cast<size_t>(n);
  }
  // Some file systems report a delayed write error only at close, so its result counts too.
  if (close(fd) != 0) ok = false;
  return ok;
}

OutputFile::~OutputFile() { Close(); }

bool OutputFile::Open(const std::wstring& path) {
  Close();
  fd_ = open(Utf8FromWide(path).c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  return fd_ >= 0;
}

size_t OutputFile::Write(const void* data, size_t size) {
  if (fd_ < 0 || (!data && size > 0)) return 0;
  const char* p = static_cast<const char*>(data);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = write(fd_, p + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

bool OutputFile::Rewind() { return fd_ >= 0 && lseek(fd_, 0, SEEK_SET) == 0; }

void OutputFile::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace zn
