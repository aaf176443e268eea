// File-system tests and folder creation. Paths are wide; they are opened as UTF-8.
#pragma once
#include <string>
#include <vector>
#include "platform/win_types.h"

namespace zn {

// True when a file or folder exists at path (the C run-time's access test, mode 0).
bool FileExists(const wchar_t* path);
bool FileExists(const std::wstring& path);

// Creates every folder of the path up to its last separator, parents first (a path
// that ends in a file name creates the folders that would hold it). TRUE on success,
// also when the folders already exist.
BOOL MakeSureDirectoryPathExists(const wchar_t* path);
BOOL MakeSureDirectoryPathExists(const char* path);

// Whole-file read and write, for the bulk paths; false on failure.
bool ReadWholeFile(const std::wstring& path, std::string& bytes);
bool WriteWholeFile(const std::wstring& path, const void* data, size_t size);
// A whole-file read that gives up (false) once the file holds more than maxBytes; it
// never reads further than that, and never waits on a pipe without a writer.
bool ReadFileUpTo(const std::wstring& path, size_t maxBytes, std::string& bytes);

// A file written piece by piece from its start, as "wb+" opens it (created or emptied,
// binary); closed when the object goes.
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  bool Open(const std::wstring& path);
  // The bytes written: fewer than size is a failed write.
  size_t Write(const void* data, size_t size);
  bool Rewind();  // the next write goes to the start
  void Close();

 private:
  int fd_ = -1;
};

}  // namespace zn
